// :sort: the range's lines read once, ordered stably on a key (the line, what follows a
// pattern's match or the match itself, or the first decimal number in it), and written back
// in one edit over the lines that moved, or not at all when none did.
#include "ExChars.h"
#include "ExCommands.h"
#include "Substitute.h"

#include "document/WindowEditor.h"
#include "motions/Motion.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tavik {

namespace {

constexpr WideChar kLineBreak = u'\n';

struct SortRequest {
    bool ignoreCase = false;
    bool numeric = false;
    bool unique = false;
    /// The key is the match itself rather than what follows it.
    bool onMatch = false;
    bool hasPattern = false;
    CompiledPattern pattern;
    CaseRule rule = CaseRule::MatchCase;
};

/// One line of the range: where its text and its key stand in the read text.
struct SortLine {
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t keyStart = 0;
    uint32_t keyLength = 0;
    bool hasNumber = false;
    int64_t number = 0;
};

/// Flags in any order, blanks between them, and at most one pattern between delimiters of any
/// character that is not a letter; a double quote begins a comment.
ExError readRequest(ExServices& ex, TextSpan argument, SortRequest& out) {
    for (uint32_t i = 0; i < argument.length; ++i) {
        const WideChar ch = argument[i];
        if (isExBlank(ch)) {
            continue;
        }
        if (ch == u'"') {
            break;
        }
        if (ch == u'i') {
            out.ignoreCase = true;
        } else if (ch == u'n') {
            out.numeric = true;
        } else if (ch == u'u') {
            out.unique = true;
        } else if (ch == u'r') {
            out.onMatch = true;
        } else if (!out.hasPattern && !isExLetter(ch)) {
            const TextSpan text = argument.subspan(i + 1, argument.length);
            uint32_t next = 0;
            bool reused = false;
            if (const ExError error = readDelimitedPattern(ex, text, ch, out.pattern, next, reused);
                error != ExError::None) {
                return error;
            }
            if (next == 0 || text[next - 1] != ch) {
                return ExError::MissingDelimiter;
            }
            out.hasPattern = true;
            i += next;
        } else {
            return ExError::InvalidArgument;
        }
    }
    return ExError::None;
}

/// The first decimal number of the key, with a minus sign right before it; values past the
/// 64-bit range stop at its ends, as vim's do.
void readNumber(const std::u16string& text, SortLine& line) {
    const uint32_t end = line.keyStart + line.keyLength;
    uint32_t i = line.keyStart;
    while (i < end && !isExDigit(text[i])) {
        ++i;
    }
    if (i == end) {
        return;
    }
    const bool negative = i > line.keyStart && text[i - 1] == u'-';
    constexpr uint64_t kLimit = std::numeric_limits<int64_t>::max();
    uint64_t value = 0;
    for (; i < end && isExDigit(text[i]); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - u'0');
        value = value > kLimit / 10 ? kLimit + 1 : std::min(value * 10 + digit, kLimit + 1);
    }
    line.hasNumber = true;
    if (negative) {
        line.number =
            value > kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
    } else {
        line.number = static_cast<int64_t>(std::min(value, kLimit));
    }
}

/// The key of line n (1-based in the document): the whole line without a pattern; with one, an
/// empty key where it does not match.
void findKey(const SortRequest& request, const LineMatcher& matcher, TextDocument doc, uint32_t n,
             SortLine& line) {
    line.keyStart = line.start;
    line.keyLength = line.length;
    if (!request.hasPattern) {
        return;
    }
    MatchResult match;
    if (!matcher.find(doc, n, 0, match)) {
        line.keyLength = 0;
        return;
    }
    const auto row = static_cast<int32_t>(n) - 1;
    const uint32_t startCol = static_cast<uint32_t>(match.match.start.byteCol / 2);
    // A match that runs on into the next line ends the key at this line's end.
    const uint32_t endCol = match.match.end.line == row
                                ? static_cast<uint32_t>(match.match.end.byteCol / 2)
                                : line.length;
    if (request.onMatch) {
        line.keyStart = line.start + startCol;
        line.keyLength = endCol - startCol;
    } else {
        line.keyStart = line.start + endCol;
        line.keyLength = line.length - endCol;
    }
}

/// Code units compared one by one, as vim compares bytes; shorter first on a common start.
int compareUnits(const WideChar* a, uint32_t aLength, const WideChar* b, uint32_t bLength) {
    const uint32_t n = std::min(aLength, bLength);
    for (uint32_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

/// The lines in their new order, each an index into lines; the unique flag drops a line
/// equal to the one kept before it.
std::vector<uint32_t> sortedOrder(const SortRequest& request, const std::vector<SortLine>& lines,
                                  const std::u16string& keys, bool reverse) {
    std::vector<uint32_t> order(lines.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const WideChar* text = keys.data();
    std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
        const SortLine& a = lines[x];
        const SortLine& b = lines[y];
        if (request.numeric) {
            // Lines without a number come first.
            return a.hasNumber != b.hasNumber ? b.hasNumber : a.number < b.number;
        }
        return compareUnits(text + a.keyStart, a.keyLength, text + b.keyStart, b.keyLength) < 0;
    });
    if (reverse) {
        std::reverse(order.begin(), order.end());
    }
    if (request.unique) {
        const auto same = [&](uint32_t x, uint32_t y) {
            return compareUnits(text + lines[x].start, lines[x].length, text + lines[y].start,
                                lines[y].length) == 0;
        };
        order.erase(std::unique(order.begin(), order.end(), same), order.end());
    }
    return order;
}

/// Joins lines [from, to) of the order, one line break between them.
std::u16string joinedText(const std::vector<uint32_t>& order, uint32_t from, uint32_t to,
                          const std::vector<SortLine>& lines, const std::u16string& text) {
    std::u16string out;
    for (uint32_t i = from; i < to; ++i) {
        if (i > from) {
            out += kLineBreak;
        }
        out.append(text, lines[order[i]].start, lines[order[i]].length);
    }
    return out;
}

/// Writes the new order over the lines from first on: only the lines between the unchanged
/// ones at either end, in one edit, and nothing at all when no line moved.
Status writeOrder(TextDocument doc, uint32_t first, const std::vector<uint32_t>& order,
                  const std::vector<SortLine>& lines, const std::u16string& text) {
    const auto oldCount = static_cast<uint32_t>(lines.size());
    const auto newCount = static_cast<uint32_t>(order.size());
    const auto sameLine = [&](uint32_t oldIndex, uint32_t newIndex) {
        const SortLine& a = lines[oldIndex];
        const SortLine& b = lines[order[newIndex]];
        return compareUnits(text.data() + a.start, a.length, text.data() + b.start, b.length) == 0;
    };
    uint32_t head = 0;
    while (head < newCount && sameLine(head, head)) {
        ++head;
    }
    if (head == newCount && newCount == oldCount) {
        return kOk;
    }
    uint32_t tail = 0;
    while (tail < newCount - head && sameLine(oldCount - 1 - tail, newCount - 1 - tail)) {
        ++tail;
    }
    const uint32_t oldLast = first + oldCount - 1 - tail;
    LineCol from{first + head, 0};
    LineCol to = doc.lineEnd(oldLast);
    if (head + tail == newCount) {
        // Only lines dropped by the unique flag: they go with the line break before them, or
        // after them at the range's start.
        if (head > 0) {
            from = doc.lineEnd(first + head - 1);
        } else {
            to = LineCol{oldLast + 1, 0};
        }
        return doc.deleteRange(from, to);
    }
    const std::u16string replacement = joinedText(order, head, newCount - tail, lines, text);
    HostRef<HostRange> range;
    PosSpan span;
    Status s = doc.rangeBetween(from, to, range, span);
    if (succeeded(s)) {
        s = range->setText(TextSpan(replacement.data(), static_cast<uint32_t>(replacement.size())));
    }
    doc.forgetFrom(succeeded(s) ? span.start : 0);
    return s;
}

} // namespace

ExError exSort(ExCall& call) {
    ExServices& ex = call.ex;
    SortRequest request;
    if (const ExError error = readRequest(ex, call.argument, request); error != ExError::None) {
        return error;
    }
    request.rule = caseRuleFor(request.pattern, ex.services.view.search.options.ignorecase, false);
    TextDocument doc = ex.editor.cursorDocument();
    const auto first = static_cast<uint32_t>(call.range.first);
    const auto last = static_cast<uint32_t>(call.range.last);
    std::vector<SortLine> lines(last - first + 1);
    std::u16string text;
    for (uint32_t n = first; n <= last; ++n) {
        const TextSpan line = doc.lineText(n);
        SortLine& entry = lines[n - first];
        entry.start = static_cast<uint32_t>(text.size());
        entry.length = line.length;
        text.append(line.data, line.length);
    }
    const LineMatcher matcher(request.pattern, request.rule, ex.editor.platform());
    for (uint32_t n = first; n <= last; ++n) {
        SortLine& entry = lines[n - first];
        findKey(request, matcher, doc, n, entry);
        if (request.numeric) {
            readNumber(text, entry);
        }
    }
    // Keys and the unique flag's comparison read the folded text when case is ignored.
    std::u16string folded;
    if (request.ignoreCase) {
        folded = text;
        for (WideChar& ch : folded) {
            ch = ex.services.platform.charLower(ch);
        }
    }
    const std::vector<uint32_t> order =
        sortedOrder(request, lines, request.ignoreCase ? folded : text, call.bang);
    if (failed(writeOrder(doc, first, order, lines, text))) {
        return ExError::HostFailed;
    }
    CursorRecord& cursor = ex.editor.cursorRecord();
    cursor.cursor = LineCol{first, firstNonBlank(doc, first)};
    cursor.cursorCopy = cursor.cursor;
    cursor.endOfLine = false;
    return ExError::None;
}

} // namespace tavik
