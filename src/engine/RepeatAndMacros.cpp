// Doing again what was done: the command "." runs, keys recorded into a register as key
// notation, and a register's keys fed back to the queue within a bound that ends runaway
// macros.
#include "CommandEngine.h"
#include "vocabulary/KeyNotation.h"

#include <string>

namespace tavik {

ParsedCommand CommandEngine::repeatedCommand(int32_t count) const {
    ParsedCommand copy = lastCommand_;
    // The parser already multiplied the counts of "2d3w" into the motion's: the new count
    // replaces that product.
    if (count != 0) {
        (copy.motionId != MotionId::None ? copy.motionCount : copy.commandCount) = count;
    }
    return copy;
}

void CommandEngine::startRecording(uint8_t name) {
    recording_ = true;
    recordRegister_ = name;
    recordedKeys_.clear();
}

void CommandEngine::stopRecording() {
    std::u16string text;
    WideString notation;
    for (KeyStroke key : recordedKeys_) {
        notation.clear();
        renderKey(notation, key);
        text.append(notation.data() == nullptr ? u"" : notation.data(), notation.length());
    }
    const uint32_t slot =
        registers_.beginWrite(static_cast<char>(recordRegister_), RangeKind::Characterwise);
    registers_.appendText(slot, TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    registers_.commitWrite(slot);
    recording_ = false;
}

bool CommandEngine::pushMacroKeys(const GrowArray<KeyStroke>& keys, uint32_t times, bool remap) {
    if (keys.empty()) {
        return true;
    }
    const uint64_t total = uint64_t{keys.count()} * times;
    if (total > kMaxMacroKeys - macroKeysFed_) {
        return false;
    }
    macroKeysFed_ += static_cast<uint32_t>(total);
    for (uint32_t i = 0; i < times; ++i) {
        pushKeysFront(keys, remap);
    }
    return true;
}

void CommandEngine::dropFedKeys() {
    while (!pendingKeys_.empty() && pendingKeys_.front().fed) {
        pendingKeys_.pop_front();
    }
}

} // namespace tavik
