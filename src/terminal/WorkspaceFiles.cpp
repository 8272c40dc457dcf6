// What a document's file is written as: its text with indents as blanks, in the file's own line
// ends and bytes, and the question asked before a save would change bytes it cannot show; which
// document shows; the word a failed search gives.
#include "Workspace.h"
#include "foundation/Utf8.h"
#include "memoryhost/MemoryLayout.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {

namespace {

// A paragraph as a text file's line holds it, its mark left out: a text file has no indents,
// and leading blanks are the only way to keep them.
void fileLineOf(const Paragraph& p, std::u16string& line) {
    line.assign(static_cast<size_t>(std::max(p.indent, 0) * kIndentColumns), u' ');
    for (size_t g = 0; g + 1 < p.glyphs.size(); ++g) {
        line += p.glyphs[g].unit;
    }
}

} // namespace

UnitDigest fileTextDigest(const MemoryDocument& document) {
    // The story's text as shown is the file's text: indents as blanks, marks as '\r'.
    return document.text().story(story::kMainText)->shownDigest();
}

std::string savedBytes(const OpenDocument& document, bool& lossy) {
    const MemoryStory& main = *document.document->text().story(story::kMainText);
    // Lines are mostly asked for in order: a cursor walks them, and starts again elsewhere.
    MemoryStory::Cursor at = main.cursorAt(0);
    std::u16string text;
    auto line = [&](size_t index) {
        const auto i = static_cast<int32_t>(index);
        if (at.valid() && at.index() + 1 == i) {
            at.next();
        } else if (!at.valid() || at.index() != i) {
            at = main.cursorAt(i);
        }
        fileLineOf(at.paragraph(), text);
        return std::u16string_view(text);
    };
    // A position is a byte of ASCII text with "\n" line ends, the common case.
    return fileBytes(static_cast<size_t>(main.paragraphCount()), line, *document.format, lossy,
                     static_cast<size_t>(main.length()));
}

bool Workspace::askBeforeLossySave(OpenDocument& document) {
    bool lossy = false;
    (void)savedBytes(document, lossy);
    if (!lossy) {
        return false;
    }
    prompt_ = Prompt::OverwriteLossy;
    showMessage("\"" + document.path +
                "\" has bytes that are not UTF-8 on edited lines; saving writes them as "
                "\xEF\xBF\xBD. Save? (y/n)");
    return true;
}

void Workspace::warnAboutBytes(const OpenDocument& document) {
    if (document.format->badBytes) {
        showMessage("\"" + document.path +
                    "\" has bytes that are not UTF-8, shown as \xEF\xBF\xBD; lines left unedited "
                    "keep them");
    }
}

void Workspace::showFirstDocument() {
    if (!documents_.empty()) {
        active_ = 0;
        focusActivePane();
    }
}

bool Workspace::searchKey(KeyStroke key) const {
    const TextSpan typed = engine_->parser().typedKeys();
    if (!typed.empty()) {
        return (typed[0] == u'/' || typed[0] == u'?') && isChar(key, kEnter);
    }
    return engine_->mode() == Mode::Normal && (isChar(key, 'n') || isChar(key, 'N'));
}

void Workspace::sayWhenNotFound(const std::u16string& pattern, uint32_t beepsBefore) {
    if (platform_.beepCount() == beepsBefore || !engine_->viewState().statusMessage.empty()) {
        return;
    }
    const std::u16string shown = pattern.size() > 1 ? u": " + pattern.substr(1) : u"";
    showMessage("Pattern not found" + encodeUtf8(spanOf(shown)));
}

void Workspace::dropClosedDocument() {
    if (!finished() && !active().document->isOpen()) {
        closeActive();
    }
}

} // namespace tavik
