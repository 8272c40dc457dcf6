// q and @: recording typed keys into a register, and feeding a register back as keys.
#include "CommandHandlers.h"
#include "InsertedText.h"
#include "vocabulary/KeyNotation.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tavik {

namespace {

constexpr WideChar kEnter = 13;

/// The keys of a register's text. A line break is one Enter, whichever of carriage return,
/// line feed or both ends the line: the register keeps carriage return and line feed between
/// lines, and replaying both would move two lines per line break. The last ex line (exLine)
/// runs again as a ":" line.
GrowArray<KeyStroke> registerKeys(const Register& reg, bool exLine) {
    const TextSpan from = reg.text.span();
    std::u16string text;
    text.reserve(from.length + 2);
    if (exLine) {
        text.push_back(u':');
    }
    for (uint32_t i = 0; i < from.length; ++i) {
        if (from[i] == u'\r' && i + 1 < from.length && from[i + 1] == u'\n') {
            ++i;
        }
        text.push_back(from[i] == u'\n' ? kEnter : from[i]);
    }
    if (exLine) {
        text.push_back(kEnter);
    }
    return parseKeyNotation(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

} // namespace

CommandOutcome recordCommand(CommandContext& context) {
    context.count = 0;
    if (context.services.recording) {
        context.record = RecordRequest::Stop;
        return CommandOutcome::Done;
    }
    const WideChar name = context.args.charArg;
    context.record = RecordRequest::Start;
    context.recordRegister = name < 128 ? static_cast<uint8_t>(name) : kNoRegister;
    return CommandOutcome::Done;
}

CommandOutcome executeRegisterCommand(CommandContext& context) {
    const auto times = static_cast<uint32_t>(context.count > 0 ? context.count : 1);
    context.count = 0;
    uint8_t& last = context.services.view.lastExecutedRegister;
    const WideChar typed = context.args.charArg;
    // "@@" runs the register of the previous "@"; a character from 128 up names no register.
    const WideChar name = typed == u'@' ? last : typed;
    const Register* reg = name == 0 || name >= 128
                              ? nullptr
                              : context.services.registers.readRegister(static_cast<char>(name));
    if (reg == nullptr) {
        return CommandOutcome::CannotAct;
    }
    // The last insertion runs as it was typed, its special keys as the keys they stand for.
    GrowArray<KeyStroke> keys =
        name == u'.' ? insertedKeys(reg->text.span()) : registerKeys(*reg, name == u':');
    // Beyond what the drain may still feed, nothing is queued at all.
    if (uint64_t{keys.count()} * times > context.services.macroKeysLeft) {
        return CommandOutcome::CannotAct;
    }
    context.macroKeys = std::move(keys);
    context.macroTimes = times;
    last = static_cast<uint8_t>(name);
    return CommandOutcome::Done;
}

} // namespace tavik
