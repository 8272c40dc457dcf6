// q and @: recording typed keys into a register, and feeding a register back as keys.
#include "CommandHandlers.h"
#include "engine/CommandEngine.h"
#include "engine/KeyNotation.h"

#include <string>

namespace tavik {

namespace {

constexpr WideChar kEnter = 13;

/// The keys of a register's text. A line break is one Enter, whichever of carriage return,
/// line feed or both ends the line: the register keeps carriage return and line feed between
/// lines, and replaying both would move two lines per line break.
GrowArray<KeyStroke> registerKeys(const Register& reg) {
    const TextSpan from = reg.text.span();
    std::u16string text;
    text.reserve(from.length);
    for (uint32_t i = 0; i < from.length; ++i) {
        if (from[i] == u'\r' && i + 1 < from.length && from[i + 1] == u'\n') {
            ++i;
        }
        text.push_back(from[i] == u'\n' ? kEnter : from[i]);
    }
    return parseKeyNotation(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

} // namespace

void recordCommand(CommandContext& context) {
    context.count = 0;
    CommandEngine& engine = context.engine;
    if (engine.recording()) {
        engine.stopRecording();
        return;
    }
    const WideChar name = context.args.charArg;
    engine.startRecording(name < 128 ? static_cast<uint8_t>(name) : kNoRegister);
}

void executeRegisterCommand(CommandContext& context) {
    const auto times = static_cast<uint32_t>(context.count > 0 ? context.count : 1);
    context.count = 0;
    CommandEngine& engine = context.engine;
    uint8_t& last = engine.viewState().lastExecutedRegister;
    const WideChar typed = context.args.charArg;
    // "@@" runs the register of the previous "@"; a character from 128 up names no register.
    const WideChar name = typed == u'@' ? last : typed;
    const Register* reg = name == 0 || name >= 128
                              ? nullptr
                              : engine.registers().readRegister(static_cast<char>(name));
    if (reg == nullptr) {
        engine.beep();
        return;
    }
    if (!engine.pushMacroKeys(registerKeys(*reg), times)) {
        engine.beep();
        return;
    }
    last = static_cast<uint8_t>(name);
}

} // namespace tavik
