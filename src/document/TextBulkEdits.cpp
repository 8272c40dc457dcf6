// Edits made many at a time down a story, as an ex command over a range makes them: each costs a
// few host calls on one range the story keeps, and the caches follow the edit instead of being
// reloaded, so that a run over n lines reads the story about once.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

/// Text that the host takes as characters only: no paragraph, line or cell break in it.
bool breaksNoLine(TextSpan text) {
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] < 0x20 && text[i] != u'\t') {
            return false;
        }
    }
    return true;
}

/// A line the held text buffer can carry: it ends at its first zero.
bool holdsNoZero(TextSpan text) {
    return std::find(text.data, text.data + text.length, WideChar{0}) == text.data + text.length;
}

Status editRangeOf(StoryCache& c, HostRef<HostRange>& out) {
    if (!c.editRange) {
        if (auto s = scratchRangeOf(c, c.editRange); failed(s)) {
            return s;
        }
    }
    out = c.editRange;
    return kOk;
}

} // namespace

bool TextDocument::plainLine(StoryCache& c, uint32_t n, TextSpan& out) const {
    if (bulkLine(c, n, out)) {
        return true;
    }
    // A line a bulk edit wrote back: its characters and its text are its positions.
    const std::optional<LineEntry> row = rowOf(c, n);
    if (!row || !c.lineTextValid || c.lineTextLine != n || !c.lengthValid || c.lengthLine != n ||
        c.lengthValue != row->length - 1 ||
        c.lineTextBuffer.length() != static_cast<uint32_t>(c.lengthValue)) {
        return false;
    }
    out = c.lineTextBuffer.span();
    return true;
}

Status TextDocument::replaceInLine(LineCol lc, int32_t endCol, TextSpan text) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return kFail;
    }
    const PosSpan bounds = lineBounds(lc.line);
    TextSpan old;
    const bool plain = plainLine(*c, lc.line, old) && breaksNoLine(text) && holdsNoZero(old) &&
                       lc.col >= 0 && lc.col <= endCol &&
                       static_cast<uint32_t>(endCol) <= old.length && c->storyLengthKnown;
    if (!plain) {
        HostRef<HostRange> range;
        PosSpan span;
        if (auto s = rangeBetween(lc, LineCol{lc.line, endCol}, range, span); failed(s)) {
            return s;
        }
        const Status s = range->setText(text);
        forgetFrom(succeeded(s) ? span.start : 0);
        return s;
    }
    // The line's new text is made before the edit, while the old one is still held.
    // Neither part holds a zero, so the parts are copied as they are, not searched for one.
    WideString& line = c->lineTextNext;
    const auto head = static_cast<uint32_t>(lc.col);
    const auto tail = static_cast<uint32_t>(endCol);
    line.reserve(old.length - (tail - head) + text.length);
    WideChar* to = line.mutableData();
    to = std::copy(old.data, old.data + head, to);
    to = std::copy(text.data, text.data + text.length, to);
    to = std::copy(old.data + tail, old.data + old.length, to);
    line.setLength(static_cast<uint32_t>(to - line.mutableData()));
    HostRef<HostRange> range;
    const TextPos start = bounds.start + lc.col;
    Status s = editRangeOf(*c, range);
    if (succeeded(s)) {
        s = range->setRange(start, bounds.start + endCol);
    }
    if (succeeded(s)) {
        s = range->setText(text);
    }
    if (failed(s)) {
        forgetFrom(0);
        return s;
    }
    const int32_t delta = static_cast<int32_t>(text.length) - (endCol - lc.col);
    const LineEntry row = *rowOf(*c, lc.line);
    shiftDisplayLines(*c, row, delta);
    setRowLength(*c, lc.line, row.length + delta);
    // The rows after the line are let go rather than moved, each edit of a run would move
    // thousands: the held lines give them back as the run reaches them.
    dropRowsAfter(*c, lc.line);
    passHeldLines(*c, lc.line, delta);
    c->storyLength += delta;
    std::swap(c->lineTextBuffer, line);
    c->lineTextValid = true;
    c->lineTextLine = lc.line;
    c->lengthValue = row.length + delta - 1;
    c->lengthValid = true;
    c->lengthLine = lc.line;
    if (c->charMapValid && c->charMapLine >= lc.line) {
        c->charMapValid = false;
    }
    return kOk;
}

Status TextDocument::deleteLines(const uint32_t* lines, uint32_t count) const {
    StoryCache* c = cache();
    if (c == nullptr || count == 0) {
        return c == nullptr ? kFail : kOk;
    }
    const uint32_t total = lineCount();
    const TextPos firstStart = lineBounds(lines[0]).start;
    // From the last line up, so that every row still to be used is where it was read. Lines
    // held as read in bulk go in two calls for each run of neighbours and leave the caches
    // alone; the first one that is not takes the caches back to the host's text, and it and
    // the rest go as d deletes.
    bool cachesFollow = false;
    Status s = kOk;
    for (uint32_t i = count; i-- > 0 && succeeded(s);) {
        const uint32_t line = lines[i];
        // The lines after this one are gone: when it is the last, its paragraph mark stays and
        // the one before the run goes instead.
        const bool last = line == total - (count - 1 - i);
        TextSpan text;
        if (cachesFollow || !plainLine(*c, line, text)) {
            if (!cachesFollow && i + 1 < count) {
                forgetFrom(lineBounds(line).end);
            }
            cachesFollow = true;
            s = last ? deleteRange(line > 1 ? lineEnd(line - 1) : LineCol{1, 0}, lineEnd(line))
                     : deleteRange(LineCol{line, 0}, LineCol{line + 1, 0});
            continue;
        }
        while (i > 0 && lines[i - 1] + 1 == lines[i] && plainLine(*c, lines[i - 1], text)) {
            --i;
        }
        const uint32_t top = lines[i];
        PosSpan span{lineBounds(top).start, lineBounds(line).end};
        if (last) {
            span = PosSpan{top > 1 ? lineBounds(top - 1).end - 1 : span.start, span.end - 1};
        }
        HostRef<HostRange> range;
        s = editRangeOf(*c, range);
        if (succeeded(s)) {
            s = range->setRange(span.start, span.end);
        }
        if (succeeded(s) && span.end > span.start) {
            s = range->deleteText();
        }
    }
    forgetFrom(succeeded(s) ? firstStart : 0);
    return s;
}

Status TextDocument::putAtLineEnd(uint32_t after, TextSpan text, TextPos& pos) const {
    StoryCache* c = cache();
    if (c == nullptr) {
        return kFail;
    }
    // Where insertText would put it, past a tracked deletion there too.
    Status s = positionOf(after == 0 ? LineCol{1, 0} : lineEnd(after), pos);
    HostRef<HostRange> range;
    if (succeeded(s)) {
        s = editRangeOf(*c, range);
    }
    if (succeeded(s)) {
        s = range->setRange(pos, pos);
    }
    if (succeeded(s) && text.length > 0) {
        s = range->insertBefore(text);
    }
    forgetFrom(succeeded(s) ? pos : 0);
    return s;
}

} // namespace tavik
