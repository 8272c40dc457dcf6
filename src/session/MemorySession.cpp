// A session over the in-memory word processor: one document and window, the engine, and the
// keys and mouse selections delivered to them as the word processor would deliver them.
#include "MemorySession.h"
#include "foundation/TextChars.h"
#include "memoryhost/MemoryKeyboard.h"
#include "ui/StatusLine.h"
#include "vocabulary/KeyNotation.h"

namespace tavik {

namespace {

// The word processor never puts its caret between the halves of a surrogate pair: a click
// there lands before the pair, the far end of a drag after it.
LineCol outsidePair(const TextDocument& doc, LineCol at, bool after) {
    // The line must already be within the document, because its text is fetched here before the
    // column is checked.
    const TextSpan text = doc.lineText(at.line);
    const auto col = static_cast<uint32_t>(at.col);
    // A column at or past the line's end, or a negative one, is left as it is. With a pair in
    // columns 1 and 2, column 2 has its code point starting at 1, so it becomes 1, or 3 when after
    // is set.
    if (at.col >= 0 && col < text.length && codePointStart(text, col) != col) {
        at.col += after ? 1 : -1;
    }
    return at;
}

} // namespace

// The lambda is mutable because each call advances the splitter it owns.
MemorySession::MemorySession(TextSpan text)
    : MemorySession(
          [pieces = BreakSplitter(text)](TextSpan& line) mutable { return pieces.next(line); }) {}

MemorySession::MemorySession(const DocumentText::LineSource& lines) : app_(platform_) {
    doc_ = app_.addDocument(u"document.txt"_ts);
    (void)doc_->setStoryLines(story::kMainText, lines);
    window_ = doc_->newWindow();
    engine_ = std::make_unique<CommandEngine>(settings_, platform_);
    editor_ = std::make_unique<WindowEditor>(HostRef<HostWindow>::share(window_.get()),
                                             HostRef<HostApplication>::share(&app_), platform_);
    editor_->setFocusWindow(window_->paneWindow(1));
    editor_->attachDocument(HostRef<HostDocument>::share(doc_.get()));
}

MemorySession::~MemorySession() = default;

void MemorySession::placeSelection(LineCol start, LineCol end) {
    TextDocument main = editor_->document(story::kMainText);
    HostRef<HostRange> range;
    PosSpan span;
    start.line = main.clampLine(start.line);
    end.line = main.clampLine(end.line);
    // The direction is judged after clamping, since two lines beyond the text can end up as the
    // same line, and before the columns are adjusted. A click makes both flags false, so both ends
    // move before a pair; in a backward drag it is start that moves past it.
    const bool backward = isBefore(end, start);
    const bool forward = isBefore(start, end);
    start = outsidePair(main, start, backward);
    end = outsidePair(main, end, forward);
    if (succeeded(main.rangeBetween(start, end, range, span))) {
        (void)range->select();
    }
    // Runs even when no range could be made.
    engine_->userMovedSelection();
}

bool MemorySession::typeKey(KeyStroke key) {
    bool consumed = engine_->handleKey(*editor_, key);
    if (!consumed) {
        (void)applyHostKey(*doc_, *window_, key);
        // Comes after the host has acted, so that the engine follows the result of the key and not
        // the state before it.
        engine_->followHostKey(*editor_);
    }
    return consumed;
}

bool MemorySession::typeNotationKey(KeyStroke key) {
    // The range check comes before the cast, which keeps only 16 bits: 0x10041 would otherwise be
    // tested as 0x41, "A", and wrongly get Shift.
    if (key.kind == KeyKind::Char && key.code < 0x10000 &&
        platform_.isCharUpper(static_cast<WideChar>(key.code))) {
        key.modifiers |= kShift;
    }
    return typeKey(key);
}

void MemorySession::fireTimeout() {
    if (engine_->pendingKeyCount() > 0) {
        engine_->handleMappingTimeout(*editor_);
    }
}

uint32_t MemorySession::typeKeys(TextSpan notation) {
    GrowArray<KeyStroke> keys = parseKeyNotation(notation);
    for (KeyStroke key : keys) {
        typeNotationKey(key);
    }
    // Tested once after the last key, so keys within one call never time out between each other;
    // with the option off, an unfinished mapping stays pending for the next call.
    if (engine_->options().optionValue(OptionId::Timeout)) {
        fireTimeout();
    }
    return keys.count();
}

std::vector<std::u16string> MemorySession::lines() const {
    std::vector<std::u16string> out;
    forEachLine([&](const std::u16string& line) { out.push_back(line); });
    return out;
}

void MemorySession::forEachLine(const std::function<void(const std::u16string&)>& fn) const {
    const MemoryStory& main = *doc_->text().story(story::kMainText);
    std::u16string line;
    for (MemoryStory::Cursor c = main.cursorAt(0); c.valid(); c.next()) {
        const std::vector<Glyph>& glyphs = c.paragraph().glyphs;
        line.clear();
        // The last glyph is the paragraph mark. Writing g + 1 < size() rather than g < size() - 1
        // keeps an empty vector from wrapping around. The string is reused for the next paragraph,
        // so fn must copy what it wants to keep.
        for (size_t g = 0; g + 1 < glyphs.size(); ++g) {
            line.push_back(glyphs[g].unit);
        }
        fn(line);
    }
}

const char* MemorySession::modeName() const {
    return tavik::modeName(*engine_);
}

std::u16string MemorySession::status() const {
    WideChar buffer[kStatusCapacity];
    uint32_t n = statusText(*engine_, buffer);
    return std::u16string(buffer, n);
}

} // namespace tavik
