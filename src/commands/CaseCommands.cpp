// gU, gu, g~ and ~: the case of a range, or of characters from the cursor, in the user's
// locale: by the host's Case where it agrees, else by replacing runs of characters.
#include "ChangeOperations.h"
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "RangeParts.h"
#include "document/HostCase.h"
#include "document/WindowEditor.h"
#include "foundation/WideString.h"
#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

namespace {

// One unit in, one unit out, so a mapping never changes a line's length. Toggle leaves a character
// that is neither upper nor lower case, such as a digit, as it is.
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

// The -1 after the switch is the value that turns the host's Case off in mapRange.
int32_t hostCaseOf(CaseMode mode) {
    switch (mode) {
    case CaseMode::Upper:
        return kCaseUpper;
    case CaseMode::Lower:
        return kCaseLower;
    case CaseMode::Toggle:
        return kCaseToggle;
    }
    return -1;
}

/// A stretch the host's Case changes, or a run of replaced characters.
struct ChangePiece {
    LineCol from;
    // Exclusive, and set for a host stretch only: a run's length follows from its text.
    LineCol to;
    bool host = false;
    std::u16string text;
};

CommandOutcome caseCommand(CommandContext& context, CaseMode mode) {
    // The range stands for the whole command, so no repetitions may remain for the executor.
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

// Collects the changes as pieces in text order, then applies them. At most one of the host stretch
// and the replacement run is open at a time: starting either closes the other, which keeps the
// pieces ordered and apart.
Status mapRange(const TextDocument& doc, const MotionRange& range, bool winWordWrap,
                const std::function<WideChar(WideChar)>& map, int32_t hostCase) {
    const BlockColumns block =
        range.kind == RangeKind::Blockwise ? blockColumns(doc, range, winWordWrap) : BlockColumns{};
    Platform& platform = doc.editor().platform();
    // The whole range is looked at before the first edit, so that its lines are read in bulk.
    std::vector<ChangePiece> pieces;
    // The open stretch, which may span several lines. It also takes in characters that are already
    // right, and closeHost drops it when nothing in it would change: upper-casing "ABC" makes no
    // edit.
    ChangePiece host{{}, {}, true, {}};
    bool hostOpen = false;
    bool hostChanges = false;
    const auto closeHost = [&] {
        if (hostOpen && hostChanges) {
            pieces.push_back(host);
        }
        hostOpen = false;
        hostChanges = false;
    };
    for (uint32_t line = range.start.line; line <= range.end.line; ++line) {
        const LinePart part = linePart(doc, range, block, line);
        const TextSpan text = doc.lineText(line);
        // A stretch may run over a line break only when this line is covered from column 0; in a
        // block, text outside the columns lies between one line's part and the next.
        if (range.kind == RangeKind::Blockwise || part.from != 0) {
            closeHost();
        }
        ChangePiece run{{}, {}, false, {}};
        for (int32_t col = part.from; col < part.to; ++col) {
            const WideChar ch = text[static_cast<uint32_t>(col)];
            const WideChar mapped = map(ch);
            // The host must give exactly what map gives, for unchanged characters too, because its
            // call covers the whole stretch. Where the two differ, map wins and the character is
            // left to a run.
            if (hostCase >= 0 && hostCaseOf(platform, ch, hostCase) == mapped) {
                if (!run.text.empty()) {
                    pieces.push_back(std::move(run));
                    // A moved-from string has no guaranteed content, and the tests for an open run
                    // rely on it being empty.
                    run.text.clear();
                }
                if (!hostOpen) {
                    host.from = LineCol{line, col};
                    hostOpen = true;
                }
                host.to = LineCol{line, col + 1};
                hostChanges = hostChanges || mapped != ch;
                continue;
            }
            closeHost();
            // The host would alter this character but map keeps it, so it belongs to neither kind
            // of piece and ends both.
            if (mapped == ch) {
                if (!run.text.empty()) {
                    pieces.push_back(std::move(run));
                    run.text.clear();
                }
                continue;
            }
            if (run.text.empty()) {
                run.from = LineCol{line, col};
            }
            run.text.push_back(mapped);
        }
        if (!run.text.empty()) {
            pieces.push_back(std::move(run));
        }
        if (part.to < doc.lineLength(line)) {
            closeHost();
        }
    }
    closeHost();
    // Positions found earlier still hold, since a run is replaced by text of its own length. After
    // a failure the pieces already applied stay changed.
    for (const ChangePiece& piece : pieces) {
        const Status s =
            piece.host
                ? doc.setCase(piece.from, piece.to, hostCase)
                : doc.replaceSpan(piece.from, TextSpan(piece.text.data(),
                                                       static_cast<uint32_t>(piece.text.size())));
        if (failed(s)) {
            return s;
        }
    }
    return kOk;
}

// Gives mapRange both the character mapping and the matching host case, so the host is used just
// where it agrees with the platform's mapping.
Status caseRange(const TextDocument& doc, const MotionRange& range, CaseMode mode,
                 Platform& platform, bool winWordWrap) {
    return mapRange(
        doc, range, winWordWrap,
        [&platform, mode](WideChar ch) { return mapCase(platform, ch, mode); }, hostCaseOf(mode));
}

CommandOutcome upperCaseCommand(CommandContext& context) {
    return caseCommand(context, CaseMode::Upper);
}

CommandOutcome lowerCaseCommand(CommandContext& context) {
    return caseCommand(context, CaseMode::Lower);
}

// Without a range, a count of 3 at the start of "aBcd" gives "AbCd" and puts the cursor at column
// 3, on the d. At the line's end nothing changes and the outcome is still Done.
CommandOutcome toggleCaseCommand(CommandContext& context) {
    if (context.hasRange) {
        return caseCommand(context, CaseMode::Toggle);
    }
    CursorChars chars;
    if (!charsAtCursor(context, chars)) {
        return CommandOutcome::Done;
    }
    // The marks are placed only once the edit has succeeded.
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
