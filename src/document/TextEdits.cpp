// The nine edits of a story. Typing one character and deleting inside one line patch the
// caches in place (before the host call); every other edit forgets the rows from the line it
// touched on, which load again when asked for.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>

namespace tavik {

namespace {

constexpr WideChar kChangeMark = u'.';

} // namespace

void TextDocument::noteInsertion(TextPos pos, WideChar ch) const {
    StoryCache* c = cache();
    if (c == nullptr || !c->initialised) {
        return;
    }
    if (ch != u'\t' && ch < 0x20) {
        tavik::forgetFrom(*c, pos);
        return;
    }
    LineCol at;
    if (failed(lineColOf(pos, at))) {
        return;
    }
    uint32_t line = at.line;
    // A character typed beside a tracked deletion may join it or push it on: the host knows.
    if (c->charMapValid && c->charMapLine == line && c->hasDeletedRevisions) {
        tavik::forgetFrom(*c, pos);
        return;
    }
    for (uint32_t row = line - 1; row < c->lineTable.count(); ++row) {
        if (row == line - 1) {
            ++c->lineTable[row].length;
        } else {
            ++c->lineTable[row].start;
        }
    }
    c->lineTextValid = false;
    if (c->lengthValid && c->lengthLine == line) {
        ++c->lengthValue;
    }
    if (c->charMapValid && c->charMapLine == line) {
        int32_t col = 0;
        CharMap& map = c->charMap;
        if (failed(charIndexOfPosition(pos, line, col)) ||
            map.positions.insertAt(static_cast<uint32_t>(col), pos) != 0 ||
            map.adjusted.insertAt(static_cast<uint32_t>(col), pos) != 0) {
            c->charMapValid = false;
        } else {
            for (uint32_t i = static_cast<uint32_t>(col) + 1; i < map.positions.count(); ++i) {
                ++map.positions[i];
                ++map.adjusted[i];
            }
        }
    }
    ++c->storyLength;
}

void TextDocument::noteDeletion(TextPos start, TextPos end) const {
    StoryCache* c = cache();
    if (c == nullptr || !c->initialised) {
        return;
    }
    int32_t d = end - start;
    LineCol at;
    if (failed(lineColOf(start, at))) {
        resetStoryCache(*c);
        return;
    }
    uint32_t line = at.line;
    const LineEntry& own = c->lineTable[line - 1];
    // Positions placed after a tracked deletion cannot be shifted: the deletion may have cut
    // into it, and only the host knows what is left of it.
    const bool mapAdjusted = c->charMapValid && c->charMapLine == line && c->hasDeletedRevisions;
    if (end >= own.start + own.length || mapAdjusted) {
        tavik::forgetFrom(*c, start);
        return;
    }
    for (uint32_t row = line - 1; row < c->lineTable.count(); ++row) {
        if (row == line - 1) {
            c->lineTable[row].length -= d;
        } else {
            c->lineTable[row].start -= d;
        }
    }
    c->lineTextValid = false;
    CharMap& map = c->charMap;
    if (c->charMapValid && c->charMapLine == line) {
        int32_t col = 0;
        if (failed(charIndexOfPosition(start, line, col))) {
            c->charMapValid = false;
        } else {
            auto first = static_cast<uint32_t>(col);
            uint32_t deleted = 0;
            for (uint32_t i = first; i < map.positions.count(); ++i) {
                if (map.positions[i] < end) {
                    ++deleted;
                } else {
                    map.positions[i] -= d;
                    map.adjusted[i] -= d;
                }
            }
            map.positions.eraseRange(first, deleted);
            map.adjusted.eraseRange(first, deleted);
        }
    }
    if (c->lengthValid && c->lengthLine == line) {
        c->lengthValue =
            map.positions.empty() ? 0 : static_cast<int32_t>(map.positions.count()) - 1;
    }
    c->storyLength -= d;
}

void TextDocument::forgetFrom(TextPos pos) const {
    if (StoryCache* c = cache(); c != nullptr) {
        tavik::forgetFrom(*c, pos);
    }
    settle();
}

void TextDocument::settle() const {
    // The length read now is what the next key's validation compares the host with, so that
    // a change behind the engine's back to the rows still held is noticed.
    if (StoryCache* c = cache(); c != nullptr && c->initialised && !c->lineCountKnown) {
        ensureInitialised(*c);
    }
}

LineCol TextDocument::insertChar(LineCol lc, WideChar ch) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    if (failed(rangeAt(lc, range, pos))) {
        return lc;
    }
    noteInsertion(pos, ch);
    if (failed(range->insertBefore(TextSpan(&ch, 1)))) {
        // The patched cache no longer matches what the host holds.
        editor_->invalidateCaches();
        return lc;
    }
    settle();
    editor_->setMarkAt(kChangeMark, story_, pos);
    return stepRight(lc, 1);
}

LineCol TextDocument::replaceChar(LineCol lc, WideChar ch) const {
    HostRef<HostRange> range;
    PosSpan span;
    Status s = rangeBetween(lc, LineCol{lc.line, lc.col + 1}, range, span);
    if (succeeded(s)) {
        s = range->setText(TextSpan(&ch, 1));
    }
    forgetFrom(succeeded(s) ? span.start : 0);
    if (failed(s)) {
        return lc;
    }
    editor_->setMarkAt(kChangeMark, story_, span.start);
    return stepRight(lc, 1);
}

LineCol TextDocument::insertText(LineCol lc, const WideChar* text, uint32_t n) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    Status s = rangeAt(lc, range, pos);
    if (succeeded(s) && n > 0) {
        s = range->insertBefore(TextSpan(text, n));
    }
    forgetFrom(succeeded(s) ? pos : 0);
    if (failed(s)) {
        return lc;
    }
    editor_->setMarkAt(kChangeMark, story_, pos);
    return stepRight(lc, static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX)));
}

LineCol TextDocument::deleteRange(LineCol a, LineCol b) const {
    if (isBefore(b, a)) {
        std::swap(a, b);
    }
    HostRef<HostRange> range;
    PosSpan span;
    if (failed(rangeBetween(a, b, range, span))) {
        return a;
    }
    if (span.start == span.end) {
        return a;
    }
    noteDeletion(span.start, span.end);
    HostRef<HostSelection> selection;
    Status s = range->select();
    if (succeeded(s)) {
        s = editor_->window()->selection(selection);
    }
    if (succeeded(s)) {
        s = selection->deleteText();
    }
    if (failed(s)) {
        editor_->invalidateCaches();
        return a;
    }
    settle();
    editor_->setMarkAt(kChangeMark, story_, span.start);
    return a;
}

void TextDocument::joinWithNext(uint32_t n) const {
    if (!hasCache() || n >= lineCount()) {
        return;
    }
    HostRef<HostRange> range;
    PosSpan span;
    Status s = rangeBetween(lineEnd(n), LineCol{n + 1, 0}, range, span);
    if (succeeded(s)) {
        s = range->deleteText();
    }
    TextPos lineStart = lineBounds(n).start;
    forgetFrom(succeeded(s) ? lineStart : 0);
    if (succeeded(s)) {
        editor_->setMarkAt(kChangeMark, story_, lineStart);
    }
}

void TextDocument::splitLine(LineCol lc) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    const WideChar lineFeed = u'\n';
    if (failed(rangeAt(lc, range, pos)) || failed(range->setText(TextSpan(&lineFeed, 1)))) {
        return;
    }
    forgetFrom(pos);
}

LineCol TextDocument::breakLine(LineCol lc) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    const WideChar lineFeed = u'\n';
    if (failed(rangeAt(lc, range, pos)) || failed(range->setText(TextSpan(&lineFeed, 1)))) {
        return lc;
    }
    forgetFrom(pos);
    editor_->setMarkAt(kChangeMark, story_, pos);
    return LineCol{lc.line + 1, 0};
}

LineCol TextDocument::shiftLines(uint32_t first, int32_t last, LineCol cursor,
                                 bool outwards) const {
    uint32_t count = lineCount();
    TextPos firstStart = lineBounds(first).start;
    for (uint32_t line = first; line >= 1 && line <= count; ++line) {
        HostRef<HostRange> range;
        PosSpan span;
        HostRef<HostParagraphs> paragraphs;
        HostRef<HostParagraph> paragraph;
        Status s = lineRange(line, range, span);
        if (succeeded(s)) {
            s = range->paragraphs(paragraphs);
        }
        if (succeeded(s)) {
            s = paragraphs->item(1, paragraph);
        }
        if (succeeded(s)) {
            s = outwards ? paragraph->outdent() : paragraph->indent();
        }
        if (failed(s) || last == -1 || line >= static_cast<uint32_t>(std::max(last, 0))) {
            break;
        }
    }
    forgetFrom(firstStart);
    if (first >= 1 && first <= count) {
        editor_->setMarkAt(kChangeMark, story_, firstStart);
    }
    return cursor;
}

LineCol TextDocument::indentLines(uint32_t first, int32_t last, LineCol cursor) const {
    return shiftLines(first, last, cursor, false);
}

LineCol TextDocument::outdentLines(uint32_t first, int32_t last, LineCol cursor) const {
    return shiftLines(first, last, cursor, true);
}

} // namespace tavik
