// The keys of :normal, run at once in NORMAL mode while the ex line that asked waits, with the
// keys queued behind that line set aside until they are done.
#include "CommandEngine.h"
#include "document/WindowEditor.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace tavik {

bool CommandEngine::keysUnfinished(const WindowEditor& editor) const {
    return mode_ != Mode::Normal || !parser_.isIdle() || questionAsked(editor);
}

bool CommandEngine::runNormalKeys(TextSpan keys, bool remap, KeyContext& context) {
    const bool nested = normalDepth_ > 0;
    if (normalDepth_ >= kMaxNormalDepth ||
        (nested && keys.length > kMaxMacroKeys - std::min(macroKeysFed_, kMaxMacroKeys))) {
        return false;
    }
    const uint32_t outerFed = macroKeysFed_;
    const uint32_t outerExpansions = mappingExpansions_;
    if (nested) {
        macroKeysFed_ += keys.length;
    } else {
        // As typed: the run's macros and mappings have the bound of a typed key.
        macroKeysFed_ = 0;
        mappingExpansions_ = 0;
    }
    std::deque<PendingKey> outer;
    outer.swap(pendingKeys_);
    const bool outerKeyFed = context.keyFed;
    ++normalDepth_;
    // The ":" typed in VISUAL mode ended the selection.
    mode_ = Mode::Normal;
    parser_.resetParser(false);
    // The keys are taken as they are written: no key notation, as in vim.
    for (uint32_t i = 0; i < keys.length; ++i) {
        pendingKeys_.push_back(PendingKey{KeyStroke{keys[i], KeyKind::Char, 0}, remap, true});
    }
    (void)runQueuedKeys(context, true);
    if (keysUnfinished(*context.editor)) {
        pendingKeys_.push_back(PendingKey{KeyStroke{kEsc, KeyKind::Char, 0}, false, true});
        (void)runQueuedKeys(context, true);
    }
    --normalDepth_;
    pendingKeys_ = std::move(outer);
    context.keyFed = outerKeyFed;
    if (!nested) {
        macroKeysFed_ = outerFed;
        mappingExpansions_ = outerExpansions;
    }
    return true;
}

} // namespace tavik
