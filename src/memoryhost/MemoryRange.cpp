/*
 * Serves the host's calls on one live stretch of a story by turning them into reads and edits of
 * the document's text. A host call first passes document_->enter with its own operation code and
 * returns that status on failure, before arguments are checked or anything changes. Methods that
 * insert text then set span_ from the TextChange that replace filled in, while deletion leaves the
 * span to its tracking. Helpers at the top turn story text into clipboard bytes and back for copy
 * and paste.
 */
#include "MemoryRange.h"

#include "MemoryApplication.h"
#include "RangeCollections.h"
#include "StoryQueries.h"
#include "document/HostCase.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

/// Text as the clipboard carries it: UTF-16 with "\r\n" line ends and a terminating zero. Only
/// a paragraph's own mark ends a line; a 7 or 13 inside a paragraph is text.
std::vector<uint8_t> clipboardBytes(const MemoryStory& story, TextPos start, TextPos end) {
    // A glyph that starts before end is taken whole. A paragraph "ab" with its mark becomes a, b,
    // "\r", "\n" and the zero: five units, ten bytes.
    std::u16string out;
    for (GlyphWalk walk = GlyphWalk::from(story, start); walk.valid() && walk.start() < end;
         walk.next()) {
        if (walk.glyphIndex() + 1 == walk.paragraph().glyphs.size()) {
            out += u"\r\n";
        } else {
            out.push_back(walk.glyph().unit);
        }
    }
    out.push_back(0);
    std::vector<uint8_t> bytes(out.size() * sizeof(char16_t));
    std::memcpy(bytes.data(), out.data(), bytes.size());
    return bytes;
}

/// The text of the clipboard, up to its terminating zero; false when there is none.
bool readClipboardText(MemoryPlatform& platform, std::u16string& out) {
    // Once opened, the clipboard is closed on both outcomes below; the text is decoded afterwards
    // from the copy in bytes.
    if (!platform.openClipboard(0)) {
        return false;
    }
    GrowArray<uint8_t> bytes;
    bool ok = platform.isClipboardFormatAvailable(kClipboardUnicodeText) &&
              platform.getClipboardData(kClipboardUnicodeText, bytes);
    // What was read stays read whether or not closing succeeds.
    (void)platform.closeClipboard();
    if (!ok) {
        return false;
    }
    out.clear();
    // The bound i + 1 leaves out an odd last byte: 5 bytes give two units. Data without a
    // terminating zero ends with the buffer.
    for (uint32_t i = 0; i + 1 < bytes.count(); i += 2) {
        char16_t ch = 0;
        std::memcpy(&ch, bytes.begin() + i, sizeof ch);
        if (ch == 0) {
            break;
        }
        out.push_back(ch);
    }
    return true;
}

// The length is taken from the string, so a zero unit inside it does not cut the text short.
TextSpan spanOf(const std::u16string& s) {
    return TextSpan(s.data(), static_cast<uint32_t>(s.size()));
}

} // namespace

// The range holds a reference to its document. Members are destroyed in reverse order, so span_
// goes while document_ still keeps alive the document whose spans() it was given.
MemoryRange::MemoryRange(MemoryDocument& document, int32_t story, TextPos start, TextPos end)
    : document_(HostRef<MemoryDocument>::share(&document)),
      span_(document.text().spans(), story, start, end) {}

void handOutRange(HostRef<HostRange>& out, MemoryDocument& document, int32_t story, TextPos start,
                  TextPos end) {
    handOut<HostRange, MemoryRange>(out, document, story, start, end);
}

MemoryRange* MemoryRange::from(HostRange* range) {
    return dynamic_cast<MemoryRange*>(range);
}

Status MemoryRange::start(TextPos& out) {
    if (Status s = document_->enter(HostOp::RangeStart); failed(s)) {
        return s;
    }
    out = span_.start();
    return kOk;
}

Status MemoryRange::end(TextPos& out) {
    if (Status s = document_->enter(HostOp::RangeEnd); failed(s)) {
        return s;
    }
    out = span_.end();
    return kOk;
}

Status MemoryRange::setStart(TextPos pos) {
    if (Status s = document_->enter(HostOp::RangeSetStart); failed(s)) {
        return s;
    }
    if (pos < 0 || pos > story().length()) {
        return kInvalidArgument;
    }
    // A start beyond the end takes the end along, so the range never turns round: setStart(12) on
    // [5, 10) gives [12, 12).
    span_.set(pos, std::max(pos, span_.end()));
    return kOk;
}

Status MemoryRange::setEnd(TextPos pos) {
    if (Status s = document_->enter(HostOp::RangeSetEnd); failed(s)) {
        return s;
    }
    if (pos < 0 || pos > story().length()) {
        return kInvalidArgument;
    }
    span_.set(std::min(pos, span_.start()), pos);
    // The mirror of setStart: setEnd(3) on [5, 10) gives [3, 3).
    return kOk;
}

Status MemoryRange::setRange(TextPos start, TextPos end) {
    if (Status s = document_->enter(HostOp::RangeSetRange); failed(s)) {
        return s;
    }
    TextPos length = story().length();
    if (start < 0 || end < 0 || start > length || end > length) {
        return kInvalidArgument;
    }
    // Like the word processor, reversed ends are put in order.
    span_.set(std::min(start, end), std::max(start, end));
    return kOk;
}

Status MemoryRange::text(WideString& out) {
    if (Status s = document_->enter(HostOp::RangeText); failed(s)) {
        return s;
    }
    out.assign(spanOf(textBetween(story(), span_.start(), span_.end())));
    return kOk;
}

Status MemoryRange::setText(TextSpan text) {
    if (Status s = document_->enter(HostOp::RangeSetText); failed(s)) {
        return s;
    }
    TextChange done;
    if (Status s = document_->text().replace(span_.story(), span_.start(), span_.end(), text, done);
        failed(s)) {
        return s;
    }
    // The range ends up over exactly what was inserted, wherever the tracking moved its ends
    // during the edit.
    span_.set(done.pos, done.pos + done.inserted);
    return kOk;
}

Status MemoryRange::insertBefore(TextSpan text) {
    if (Status s = document_->enter(HostOp::RangeInsertBefore); failed(s)) {
        return s;
    }
    TextChange done;
    if (Status s =
            document_->text().replace(span_.story(), span_.start(), span_.start(), text, done);
        failed(s)) {
        return s;
    }
    // The edit may already have moved the span, so the new text is joined to it from both sides.
    // Inserting 3 positions before [10, 15) gives [10, 18) whether tracking left the span at [10,
    // 18) or pushed it to [13, 18).
    span_.set(std::min(span_.start(), done.pos), std::max(span_.end(), done.pos + done.inserted));
    return kOk;
}

Status MemoryRange::deleteText() {
    if (Status s = document_->enter(HostOp::RangeDelete); failed(s)) {
        return s;
    }
    TextChange done;
    return document_->text().replace(span_.story(), span_.start(), span_.end(), TextSpan(), done);
}

Status MemoryRange::characters(HostRef<HostCharacters>& out) {
    if (Status s = document_->enter(HostOp::RangeCharacters); failed(s)) {
        return s;
    }
    handOutCharacters(out, *document_, span_.story(), span_.start(), span_.end());
    return kOk;
}

Status MemoryRange::paragraphs(HostRef<HostParagraphs>& out) {
    if (Status s = document_->enter(HostOp::RangeParagraphs); failed(s)) {
        return s;
    }
    handOutParagraphs(out, *document_, span_.story(), span_.start(), span_.end());
    return kOk;
}

Status MemoryRange::next(HostUnit unit, int32_t count, HostRef<HostRange>& out) {
    if (Status s = document_->enter(HostOp::RangeNext); failed(s)) {
        return s;
    }
    if (unit != HostUnit::Paragraph || count < 1) {
        return kInvalidArgument;
    }
    const MemoryStory& s = story();
    // The end is exclusive, so the range's last character decides which paragraph to count from.
    // For [0, 10) over a first paragraph of 10 positions, position 9 is in paragraph 0 and a count
    // of 1 gives paragraph 1; position 10 would already be in paragraph 1 and skip it.
    TextPos last = span_.end() > span_.start() ? span_.end() - 1 : span_.start();
    // The sum is made in 64 bits, so a huge count runs past the last paragraph and fails instead
    // of overflowing.
    int64_t index = static_cast<int64_t>(s.atPosition(last).index) + count;
    if (index >= s.paragraphCount()) {
        return kFail;
    }
    MemoryStory::Located at = s.atIndex(static_cast<int32_t>(index));
    handOutRange(out, *document_, span_.story(), at.start, at.start + at.paragraph->span);
    return kOk;
}

Status MemoryRange::duplicate(HostRef<HostRange>& out) {
    if (Status s = document_->enter(HostOp::RangeDuplicate); failed(s)) {
        return s;
    }
    handOutRange(out, *document_, span_.story(), span_.start(), span_.end());
    return kOk;
}

Status MemoryRange::storyType(int32_t& out) {
    if (Status s = document_->enter(HostOp::RangeStoryType); failed(s)) {
        return s;
    }
    out = span_.story();
    return kOk;
}

Status MemoryRange::revisions(HostRef<HostRevisions>& out) {
    if (Status s = document_->enter(HostOp::RangeRevisions); failed(s)) {
        return s;
    }
    handOutRevisions(out, *document_, span_.story(), span_.start(), span_.end());
    return kOk;
}

Status MemoryRange::cells(HostRef<HostCells>& out) {
    if (Status s = document_->enter(HostOp::RangeCells); failed(s)) {
        return s;
    }
    handOutCells(out, *document_, span_.story(), span_.start(), span_.end());
    return kOk;
}

Status MemoryRange::information(int32_t type, int32_t& out) {
    if (Status s = document_->enter(HostOp::RangeInformation); failed(s)) {
        return s;
    }
    if (type != kInfoInWordMail) {
        return kInvalidArgument;
    }
    // True is -1, as in an automation boolean.
    out = document_->text().mailMessage() ? -1 : 0;
    return kOk;
}

Status MemoryRange::select() {
    if (Status s = document_->enter(HostOp::RangeSelect); failed(s)) {
        return s;
    }
    return document_->select(span_.story(), span_.start(), span_.end());
}

Status MemoryRange::copy() {
    if (Status s = document_->enter(HostOp::RangeCopy); failed(s)) {
        return s;
    }
    MemoryPlatform& platform = document_->application().platform();
    // The bytes are made before the clipboard is opened, which keeps it open only for the exchange
    // itself.
    std::vector<uint8_t> bytes = clipboardBytes(story(), span_.start(), span_.end());
    if (!platform.openClipboard(0)) {
        return kFail;
    }
    // The steps stop at the first failure: nothing is put on a clipboard that could not be
    // emptied. Closing follows in either case.
    bool ok =
        platform.emptyClipboard() && platform.setClipboardData(kClipboardUnicodeText, bytes.data(),
                                                               static_cast<uint32_t>(bytes.size()));
    // What was put on it stays there whether or not closing succeeds.
    (void)platform.closeClipboard();
    return ok ? kOk : kFail;
}

Status MemoryRange::paste() {
    if (Status s = document_->enter(HostOp::RangePaste); failed(s)) {
        return s;
    }
    std::u16string text;
    // Without clipboard text the call fails before the edit, and the range keeps its text.
    if (!readClipboardText(document_->application().platform(), text)) {
        return kFail;
    }
    TextChange done;
    if (Status s = document_->text().replace(span_.story(), span_.start(), span_.end(),
                                             spanOf(text), done);
        failed(s)) {
        return s;
    }
    span_.set(done.pos, done.pos + done.inserted);
    return kOk;
}

Status MemoryRange::setCase(int32_t caseType) {
    if (Status s = document_->enter(HostOp::RangeSetCase); failed(s)) {
        return s;
    }
    if (caseType != kCaseUpper && caseType != kCaseLower && caseType != kCaseToggle) {
        return kInvalidArgument;
    }
    Platform& platform = document_->application().platform();
    // The mapping works on single UTF-16 units, each converted by hostCaseOf without sight of its
    // neighbours.
    return document_->text().mapUnits(
        span_.story(), span_.start(), span_.end(),
        [&platform, caseType](WideChar ch) { return hostCaseOf(platform, ch, caseType); });
}

} // namespace tavik
