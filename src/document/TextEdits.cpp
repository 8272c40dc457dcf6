// The nine edits of a story. Typing one character and deleting inside one line patch the
// caches in place (before the host call); every other edit forgets the rows from the line it
// touched on, which load again when asked for. A host edit that fails may still have done part
// of its work, so the whole story loads again after it.
#include "TextDocument.h"
#include "WindowEditor.h"

#include <algorithm>
#include <functional>

namespace tavik {

namespace {

// Turns a line and column into a host range and story positions, has the host change the text, and
// keeps the StoryCache in step. insertChar and deleteRange patch the cache through noteInsertion
// and noteDeletion ahead of the host call and settle it afterwards; the other edits call
// forgetFrom once the host is done, which settles by itself. Except for splitLine, a completed
// edit ends by setting the '.' mark where the change began and returns the status of that step, so
// a failure can be reported although the text has already changed.
constexpr WideChar kChangeMark = u'.';

} // namespace

bool TextDocument::noteInsertion(TextPos pos, TextSpan text) const {
    StoryCache* c = cache();
    if (c == nullptr || !c->initialised) {
        return false;
    }
    const bool ordinary = std::all_of(text.data, text.data + text.length,
                                      [](WideChar ch) { return ch == u'\t' || ch >= 0x20; });
    if (!ordinary) {
        tavik::forgetFrom(*c, pos);
        return false;
    }
    LineCol at;
    if (failed(lineColOf(pos, at))) {
        return false;
    }
    uint32_t line = at.line;
    // A character typed beside a tracked deletion may join it or push it on: the host knows.
    if (c->charMapValid && c->charMapLine == line && c->hasDeletedRevisions) {
        tavik::forgetFrom(*c, pos);
        return false;
    }
    const std::optional<LineEntry> own = rowOf(*c, line);
    if (!own) {
        tavik::forgetFrom(*c, pos);
        return false;
    }
    const auto added = static_cast<int32_t>(text.length);
    shiftDisplayLines(*c, *own, added);
    insertLineText(*c, line, pos - own->start, text);
    setRowLength(*c, line, own->length + added);
    shiftRowsAfter(*c, line, added);
    if (c->lengthValid && c->lengthLine == line) {
        c->lengthValue += added;
    }
    if (c->charMapValid && c->charMapLine == line) {
        int32_t col = 0;
        CharMap& map = c->charMap;
        if (failed(charIndexOfPosition(pos, line, col)) ||
            !map.insert(static_cast<uint32_t>(col), pos, text.length)) {
            c->charMapValid = false;
        }
    }
    c->storyLength += added;
    return true;
}

bool TextDocument::noteOverwrite(TextPos pos, TextSpan with) const {
    StoryCache* c = cache();
    LineCol at;
    if (c == nullptr || !c->initialised || failed(lineColOf(pos, at))) {
        return false;
    }
    const std::optional<LineEntry> own = rowOf(*c, at.line);
    const CharMap& map = c->charMap;
    // Only a line of one position per character, without tracked deletions, keeps its map.
    const bool plain = c->charMapValid && c->charMapLine == at.line && !c->hasDeletedRevisions &&
                       own && map.count() == static_cast<uint32_t>(own->length) &&
                       map.position(map.count() - 1) == own->start + own->length - 1;
    const bool ordinary = std::all_of(with.data, with.data + with.length,
                                      [](WideChar ch) { return ch == u'\t' || ch >= 0x20; });
    if (!plain || !ordinary ||
        pos + static_cast<TextPos>(with.length) >= own->start + own->length) {
        return false;
    }
    overwriteLineText(*c, at.line, pos - own->start, with);
    // Other characters may be wider or narrower: the paragraph's layout is measured anew.
    c->displayLineCount = 0;
    return true;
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
    const std::optional<LineEntry> own = rowOf(*c, line);
    // Positions placed after a tracked deletion cannot be shifted: the deletion may have cut
    // into it, and only the host knows what is left of it.
    const bool mapAdjusted = c->charMapValid && c->charMapLine == line && c->hasDeletedRevisions;
    if (!own || end >= own->start + own->length || mapAdjusted) {
        tavik::forgetFrom(*c, start);
        return;
    }
    shiftDisplayLines(*c, *own, -d);
    eraseLineText(*c, line, start - own->start, d);
    setRowLength(*c, line, own->length - d);
    shiftRowsAfter(*c, line, -d);
    CharMap& map = c->charMap;
    if (c->charMapValid && c->charMapLine == line) {
        int32_t col = 0;
        if (failed(charIndexOfPosition(start, line, col))) {
            c->charMapValid = false;
        } else {
            map.erase(static_cast<uint32_t>(col), end, d);
        }
    }
    if (c->lengthValid && c->lengthLine == line) {
        c->lengthValue = map.empty() ? 0 : static_cast<int32_t>(map.count()) - 1;
    }
    c->storyLength -= d;
}

void TextDocument::forgetFrom(TextPos pos) const {
    if (StoryCache* c = cache(); c != nullptr) {
        // The qualifier is needed: inside the class the plain name finds this method, not the free
        // function that works on the cache.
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

Status TextDocument::insertChar(LineCol lc, WideChar ch, LineCol& after) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    if (auto s = rangeAt(lc, range, pos); failed(s)) {
        return s;
    }
    (void)noteInsertion(pos, TextSpan(&ch, 1));
    if (auto s = range->insertBefore(TextSpan(&ch, 1)); failed(s)) {
        // The patched cache no longer matches what the host holds.
        editor_->invalidateCaches();
        return s;
    }
    settle();
    after = stepUnits(lc, 1);
    return editor_->placeMarkAt(kChangeMark, story_, pos);
}

Status TextDocument::replaceChar(LineCol lc, WideChar ch, LineCol& after) const {
    return replaceColumns(lc, lc.col + 1, TextSpan(&ch, 1), after);
}

Status TextDocument::replaceWholeChar(LineCol lc, TextSpan with, LineCol& after) const {
    lc = charStart(lc);
    // The end is at least one column past the start. If charStart gives column 4 and stepRight
    // gives 6, columns 4 and 5 are replaced; if stepRight stays at 4, the end becomes 5.
    return replaceColumns(lc, std::max(stepRight(lc, 1).col, lc.col + 1), with, after);
}

Status TextDocument::replaceColumns(LineCol lc, int32_t end, TextSpan with, LineCol& after) const {
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = probeBetween(lc, LineCol{lc.line, end}, range, span); failed(s)) {
        return s;
    }
    if (auto s = range->setText(with); failed(s)) {
        forgetFrom(0);
        return s;
    }
    if (span.end - span.start != static_cast<TextPos>(with.length) ||
        !noteOverwrite(span.start, with)) {
        forgetFrom(span.start);
    }
    after = stepUnits(lc, static_cast<int32_t>(with.length));
    return editor_->placeMarkAt(kChangeMark, story_, span.start);
}

Status TextDocument::editBetween(LineCol a, LineCol b,
                                 const std::function<Status(HostRange&)>& edit) const {
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = probeBetween(a, b, range, span); failed(s)) {
        return s;
    }
    if (auto s = edit(*range); failed(s)) {
        forgetFrom(0);
        return s;
    }
    forgetFrom(span.start);
    return editor_->placeMarkAt(kChangeMark, story_, span.start);
}

Status TextDocument::replaceSpan(LineCol lc, TextSpan text) const {
    // Overwrites as many columns as text has units: five units at column 3 replace columns 3 to 7.
    const auto end = LineCol{lc.line, lc.col + static_cast<int32_t>(text.length)};
    return editBetween(lc, end, [text](HostRange& range) { return range.setText(text); });
}

Status TextDocument::setCase(LineCol a, LineCol b, int32_t caseType) const {
    if (a.line != b.line) {
        return editBetween(a, b, [caseType](HostRange& range) { return range.setCase(caseType); });
    }
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = probeBetween(a, b, range, span); failed(s)) {
        return s;
    }
    if (auto s = range->setCase(caseType); failed(s)) {
        forgetFrom(0);
        return s;
    }
    // Within a line the text read back overwrites the held text when it is as long, so the
    // line's rows and the line count stay.
    WideString changed;
    if (failed(range->text(changed)) ||
        changed.length() != static_cast<uint32_t>(span.end - span.start) ||
        !noteOverwrite(span.start, changed.span())) {
        forgetFrom(span.start);
    }
    return editor_->placeMarkAt(kChangeMark, story_, span.start);
}

Status TextDocument::insertText(LineCol lc, const WideChar* text, uint32_t n,
                                LineCol& after) const {
    HostRef<HostRange> range;
    PosSpan at;
    if (auto s = probeBetween(lc, lc, range, at); failed(s)) {
        return s;
    }
    const TextPos pos = at.start;
    // Text of no line break grows one line by its length, as a typed character does.
    const bool noted = n > 0 && noteInsertion(pos, TextSpan(text, n));
    if (n > 0) {
        if (auto s = range->insertBefore(TextSpan(text, n)); failed(s)) {
            forgetFrom(0);
            return s;
        }
    }
    if (!noted) {
        forgetFrom(pos);
    }
    after = stepUnits(lc, static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX)));
    return editor_->placeMarkAt(kChangeMark, story_, pos);
}

Status TextDocument::deleteRange(LineCol a, LineCol b, TextSpan alsoMarks) const {
    if (isBefore(b, a)) {
        std::swap(a, b);
    }
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = probeBetween(a, b, range, span); failed(s)) {
        return s;
    }
    if (span.start == span.end) {
        return editor_->placeMarksAt(alsoMarks, story_, span.start);
    }
    WideChar marks[8] = {kChangeMark};
    if (alsoMarks.length >= std::size(marks)) {
        return kInvalidArgument;
    }
    std::copy(alsoMarks.data, alsoMarks.data + alsoMarks.length, marks + 1);
    noteDeletion(span.start, span.end);
    HostRef<HostSelection> selection;
    Status s = range->select();
    if (succeeded(s)) {
        s = editor_->selection(selection);
    }
    if (succeeded(s)) {
        s = selection->deleteText();
    }
    if (failed(s)) {
        editor_->invalidateCaches();
        return s;
    }
    settle();
    const Status marked =
        editor_->placeMarksAt(TextSpan(marks, alsoMarks.length + 1), story_, span.start);
    // The host's delete leaves its selection collapsed where the text went.
    if (StoryCache* c = cache(); c != nullptr) {
        c->selectionStill = true;
        c->selectionSpan = PosSpan{span.start, span.start};
    }
    return marked;
}

Status TextDocument::joinWithNext(uint32_t n) const {
    if (!hasCache()) {
        return kFail;
    }
    if (n >= lineCount()) {
        return kOk;
    }
    HostRef<HostRange> range;
    PosSpan span;
    if (auto s = probeBetween(lineEnd(n), LineCol{n + 1, 0}, range, span); failed(s)) {
        return s;
    }
    const TextPos lineStart = lineBounds(n).start;
    if (auto s = range->deleteText(); failed(s)) {
        forgetFrom(0);
        return s;
    }
    forgetFrom(lineStart);
    return editor_->placeMarkAt(kChangeMark, story_, lineStart);
}

// Makes the same host change as breakLine, but sets no mark and reports no cursor.
Status TextDocument::splitLine(LineCol lc) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    const WideChar lineFeed = u'\n';
    if (auto s = rangeAt(lc, range, pos); failed(s)) {
        return s;
    }
    if (auto s = range->setText(TextSpan(&lineFeed, 1)); failed(s)) {
        forgetFrom(0);
        return s;
    }
    forgetFrom(pos);
    return kOk;
}

Status TextDocument::breakLine(LineCol lc, LineCol& after) const {
    HostRef<HostRange> range;
    TextPos pos = 0;
    const WideChar lineFeed = u'\n';
    if (auto s = rangeAt(lc, range, pos); failed(s)) {
        return s;
    }
    if (auto s = range->setText(TextSpan(&lineFeed, 1)); failed(s)) {
        forgetFrom(0);
        return s;
    }
    forgetFrom(pos);
    after = LineCol{lc.line + 1, 0};
    return editor_->placeMarkAt(kChangeMark, story_, pos);
}

Status TextDocument::shiftLines(uint32_t first, int32_t last, ShiftWay way) const {
    const uint32_t count = lineCount();
    const TextPos firstStart = lineBounds(first).start;
    HostRef<HostRange> range;
    Status s = first >= 1 && first <= count ? scratchRangeOf(*cache(), range) : kOk;
    const bool many = last > 0 && static_cast<uint32_t>(last) > first;
    for (uint32_t line = first; succeeded(s) && line >= 1 && line <= count; ++line) {
        HostRef<HostParagraphs> paragraphs;
        HostRef<HostParagraph> paragraph;
        // Reading many lines in order reads them in bulk, and their rows come with the text: a
        // call for some thousands of lines where finding each paragraph costs three. An indent
        // moves no position, so what was read holds until the last line.
        if (many) {
            (void)lineText(line);
        }
        const PosSpan span = lineBounds(line);
        s = range->setRange(span.start, span.end);
        if (succeeded(s)) {
            s = range->paragraphs(paragraphs);
        }
        if (succeeded(s)) {
            s = paragraphs->item(1, paragraph);
        }
        if (succeeded(s)) {
            s = way == ShiftWay::Outdent ? paragraph->outdent() : paragraph->indent();
        }
        if (failed(s) || last == -1 || line >= static_cast<uint32_t>(std::max(last, 0))) {
            break;
        }
    }
    forgetFrom(firstStart);
    if (failed(s) || first < 1 || first > count) {
        return s;
    }
    return editor_->placeMarkAt(kChangeMark, story_, firstStart);
}

Status TextDocument::indentLines(uint32_t first, int32_t last) const {
    return shiftLines(first, last, ShiftWay::Indent);
}

Status TextDocument::outdentLines(uint32_t first, int32_t last) const {
    return shiftLines(first, last, ShiftWay::Outdent);
}

} // namespace tavik
