/*
 * Sets up an in-memory document, a window on it and an editor attached to both, in that order
 * because each step needs the object made before it. Reading the text and setting the selection go
 * straight to the host and not through the editor, so tests can see and change the host's state
 * independently of it.
 */
#include "HostFixture.h"

#include <string>

namespace tavik {

HostFixture::HostFixture(const std::u16string& text) : app_(platform_) {
    doc_ = app_.addDocument(u"C:\\Documents\\test.docx"_ts);
    (void)doc_->setStoryText(story::kMainText,
                             TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    window_ = doc_->newWindow();
    editor_ = std::make_unique<WindowEditor>(HostRef<HostWindow>::share(window_.get()),
                                             HostRef<HostApplication>::share(&app_), platform_);
    editor_->setFocusWindow(window_->paneWindow(1));
    editor_->attachDocument(HostRef<HostDocument>::share(doc_.get()));
}

// Members are destroyed in reverse order of declaration, so the editor goes before the window,
// document, application and platform it was given.
HostFixture::~HostFixture() = default;

std::u16string HostFixture::text(int32_t story) {
    std::u16string raw = doc_->storyText(story);
    // The stored text ends with the final paragraph mark: "one\rtwo\r" comes back as "one\ntwo".
    if (!raw.empty()) {
        raw.pop_back();
    }
    for (char16_t& ch : raw) {
        if (ch == u'\r') {
            ch = u'\n';
        }
    }
    return raw;
}

void HostFixture::select(TextPos start, TextPos end) {
    HostRef<HostStoryRanges> stories;
    HostRef<HostRange> range;
    if (succeeded(doc_->storyRanges(stories)) &&
        succeeded(stories->item(story::kMainText, range)) &&
        succeeded(range->setRange(start, end))) {
        (void)range->select();
    }
}

std::string show(LineCol lc) {
    std::string text = "{";
    text += std::to_string(lc.line);
    text += ", ";
    text += std::to_string(lc.col);
    text += '}';
    return text;
}

} // namespace tavik
