// gU, gu, g~ and ~: the case of a range, or of characters from the cursor, mapped one character
// at a time in the user's locale.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <cstdint>

namespace tavik {

namespace {

WideChar mapCase(Platform& platform, WideChar ch, CaseMode mode) {
    switch (mode) {
    case CaseMode::Upper:
        return platform.charUpper(ch);
    case CaseMode::Lower:
        return platform.charLower(ch);
    case CaseMode::Toggle:
        if (platform.isCharUpper(ch)) {
            return platform.charLower(ch);
        }
        return platform.isCharLower(ch) ? platform.charUpper(ch) : ch;
    }
    return ch;
}

CommandOutcome caseCommand(CommandContext& context, CaseMode mode) {
    context.count = 0;
    if (!context.hasRange) {
        return CommandOutcome::Done;
    }
    const MotionRange& range = context.range;
    TextDocument doc = commandDocument(context);
    const bool wrap = winWordWrap(context);
    if (failed(markChange(context, range.start, range.end)) ||
        failed(caseRange(doc, range, mode, context.services.platform, wrap))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, rangeTopLeft(doc, range, wrap));
    requestMode(context, Mode::Normal);
    return CommandOutcome::Done;
}

} // namespace

Status mapRange(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                const std::function<WideChar(WideChar)>& map) {
    const BlockColumns block =
        range.kind == RangeKind::Blockwise ? blockColumns(doc, range, winWordWrap) : BlockColumns{};
    for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
        const LinePart part = linePart(doc, range, block, line);
        // Each replacement reloads the line, so the text is read once beforehand.
        const WideString text(doc.lineText(line));
        for (int32_t col = part.from; col < part.to; ++col) {
            const WideChar ch = text.data()[col];
            const WideChar mapped = map(ch);
            if (mapped == ch) {
                continue;
            }
            LineCol after;
            if (auto s = doc.replaceChar(LineCol{line, col}, mapped, after); failed(s)) {
                return s;
            }
        }
    }
    return kOk;
}

Status caseRange(const TextDocument& doc, const MotionRange& range, CaseMode mode,
                 Platform& platform, bool winWordWrap) {
    return mapRange(doc, range, winWordWrap,
                    [&platform, mode](WideChar ch) { return mapCase(platform, ch, mode); });
}

CommandOutcome upperCaseCommand(CommandContext& context) {
    return caseCommand(context, CaseMode::Upper);
}

CommandOutcome lowerCaseCommand(CommandContext& context) {
    return caseCommand(context, CaseMode::Lower);
}

CommandOutcome toggleCaseCommand(CommandContext& context) {
    if (context.hasRange) {
        return caseCommand(context, CaseMode::Toggle);
    }
    CursorChars chars;
    if (!charsAtCursor(context, chars)) {
        return CommandOutcome::Done;
    }
    if (failed(caseRange(commandDocument(context),
                         MotionRange{chars.start, chars.end, RangeKind::Characterwise},
                         CaseMode::Toggle, context.services.platform, winWordWrap(context))) ||
        failed(markChange(context, chars.start, chars.end))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, chars.end);
    return CommandOutcome::Done;
}

} // namespace tavik
