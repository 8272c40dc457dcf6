// The mapping layer of the key queue: the class the engine's state is in, matching the queue's
// head, expanding a match bounded against mappings that feed themselves, and INSERT mappings
// while the host types, whose keys are held until the mapping is decided.
#include "CommandEngine.h"
#include "document/WindowEditor.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNotation.h"

#include <algorithm>
#include <vector>

namespace tavik {

namespace {

/// The keys the host types as text, as opposed to its editing and moving keys.
bool typesText(KeyStroke key) {
    if (key.kind != KeyKind::Char || (key.modifiers & (kCtrl | kAlt)) != 0) {
        return false;
    }
    if (key.code == kTab) {
        return (key.modifiers & kShift) == 0;
    }
    return key.code == kEnter || (key.code >= 32 && key.code != kDel);
}

} // namespace

uint32_t CommandEngine::currentMappingClass() const {
    if (mode_ == Mode::Insert) {
        // The register name after Ctrl-R is not mapped.
        return insert_.state().awaitingRegister ? 0 : kMapInsert;
    }
    if (parser_.commandLineOpen()) {
        return kMapCommandLine;
    }
    if (parser_.needsChar()) {
        return kMapCharArgument;
    }
    if (!parser_.atCommandKey()) {
        return 0;
    }
    if (mode_ == Mode::Visual) {
        return kMapVisual;
    }
    // A count typed after the operator still waits for the motion.
    return parser_.operatorPending() ? kMapOperator : kMapNormal;
}

MappingOutcome CommandEngine::lookupMapping(bool timedOut) {
    MappingStore& store = view_.mappings;
    if (store.empty()) {
        return MappingOutcome::NoMapping;
    }
    MappingMatch match;
    if (const uint32_t c = currentMappingClass(); c != 0) {
        uint32_t longest = 0;
        for (const Mapping& mapping : store.mappings()) {
            longest = std::max(longest, mapping.lhs.count());
        }
        // No mapping looks further than its keys: a long macro is not copied for each key.
        const auto count = static_cast<uint32_t>(std::min<size_t>(pendingKeys_.size(), longest));
        std::vector<QueuedKey> keys;
        keys.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            keys.push_back(QueuedKey{pendingKeys_[i].key, pendingKeys_[i].remapAllowed});
        }
        match = store.matchMapping(keys.data(), count, c, timedOut, *platform_);
    }
    switch (match.kind) {
    case MatchKind::None:
        store.clearInUse();
        return MappingOutcome::NoMapping;
    case MatchKind::Waiting:
        return MappingOutcome::Waiting;
    case MatchKind::Matched:
        expandMapping(match.index);
        return MappingOutcome::Matched;
    }
    return MappingOutcome::NoMapping;
}

void CommandEngine::expandMapping(uint32_t index) {
    MappingStore& store = view_.mappings;
    const Mapping& mapping = store.mappings()[index];
    for (uint32_t i = 0; i < mapping.lhs.count(); ++i) {
        pendingKeys_.pop_front();
    }
    GrowArray<KeyStroke> keys;
    if (!mapping.rhs.empty()) {
        keys = parseKeyNotation(mapping.rhs.span());
    }
    // A mapping that keeps producing itself, directly or through others, would hold the
    // host's thread for ever: it ends with a beep, dropping what it queued.
    if (++mappingExpansions_ > kMaxMappingExpansions ||
        keys.count() > kMaxMacroKeys - std::min(macroKeysFed_, kMaxMacroKeys)) {
        store.clearInUse();
        beep();
        return;
    }
    macroKeysFed_ += keys.count();
    const bool remap = mapping.remap && options_.optionValue(OptionId::Remap);
    store.markInUse(index);
    pushKeysFront(keys, remap);
}

bool CommandEngine::holdsForMapping(KeyStroke key) const {
    return currentMappingClass() == kMapInsert &&
           (!pendingKeys_.empty() || view_.mappings.mayBegin(key, kMapInsert, *platform_));
}

void CommandEngine::hostTypesHeldKey(KeyStroke key, KeyContext& context) {
    if (!typesText(key)) {
        // The host's editing and moving keys have the engine's own equivalents.
        insertKey(key, context);
        return;
    }
    WindowEditor& editor = *context.editor;
    noteHostKey(editor, key);
    const WideChar ch = key.code == kEnter ? u'\r' : static_cast<WideChar>(key.code);
    HostRef<HostSelection> selection;
    if (failed(editor.selection(selection)) || failed(selection->typeText(TextSpan(&ch, 1)))) {
        beep();
    }
    followHostSelection(editor, key, false);
}

} // namespace tavik
