// An in-memory document: its text (stories, bookmarks, undo), its windows, its name and the
// setup calls through which tests and front ends build it and edit it as a user would.
#pragma once

#include "Counted.h"
#include "DocumentText.h"
#include "HostOp.h"
#include "document/Host.h"

#include <functional>
#include <string>
#include <vector>

namespace tavik {

class MemoryApplication;
class MemoryWindow;
class CallLedger;

class MemoryDocument final : public Counted<HostDocument> {
public:
    /// Receives the document on Save; a failure makes Save fail.
    using SaveHandler = std::function<Status(MemoryDocument&)>;

    MemoryDocument(MemoryApplication& application, TextSpan fullName);

    Status storyRanges(HostRef<HostStoryRanges>& out) override;
    Status content(HostRef<HostRange>& out) override;
    Status bookmarks(HostRef<HostBookmarks>& out) override;
    Status undo(bool& done) override;
    Status redo(bool& done) override;
    Status save() override;
    Status close() override;
    Status fullName(WideString& out) override;
    Status name(WideString& out) override;
    Status activeWindow(HostRef<HostWindow>& out) override;
    Status windows(HostRef<HostWindows>& out) override;

    /// Opens another window on the document; it becomes the active one.
    HostRef<MemoryWindow> newWindow();
    int32_t windowCount() const { return static_cast<int32_t>(windows_.size()); }
    /// The 1-based index-th window, or null.
    MemoryWindow* window(int32_t index) const;
    /// The 1-based number of a window among the document's, 0 when it is not one of them.
    int32_t windowNumber(const MemoryWindow& window) const;
    void setActiveWindow(MemoryWindow& window) { activeWindow_ = &window; }

    // Setup calls answer false, changing nothing, for arguments outside the document.

    /// Setup: replaces a story's text (paragraphs split at "\r", "\n" or "\r\n").
    bool setStoryText(int32_t story, TextSpan text);
    /// Setup: a story of the source's paragraphs, taken one at a time.
    bool setStoryLines(int32_t story, const DocumentText::LineSource& next);
    /// Setup: makes the character starting at pos a field or object `width` positions wide.
    bool markField(int32_t story, TextPos pos, int32_t width);
    /// Setup: marks the characters starting in [start, end) as a tracked deletion.
    bool markDeleted(int32_t story, TextPos start, TextPos end);
    /// Setup: makes paragraphs first..last (1-based) one table cell.
    bool makeCell(int32_t story, int32_t firstParagraph, int32_t lastParagraph);
    void setMailMessage(bool on) { text_.setMailMessage(on); }
    /// The story's text with every mark as '\r'; empty for a missing story.
    std::u16string storyText(int32_t story) const { return text_.storyText(story); }
    /// The main text as lines: paragraphs separated by "\n", the final mark left out.
    std::u16string lines() const;
    /// Paragraphs of the story, 0 for a missing one.
    int32_t paragraphCount(int32_t story) const;
    /// Indent steps of the 1-based paragraph, -1 when there is no such paragraph.
    int32_t indentLevel(int32_t story, int32_t paragraph) const;

    /// Edits as a user typing in the word processor makes them, each one undo step: typed
    /// text replaces the window's selection, or overwrites in overtype mode.
    bool typeText(MemoryWindow& window, TextSpan text);
    bool insertText(int32_t story, TextPos pos, TextSpan text);
    bool deleteText(int32_t story, TextPos start, TextPos end);

    uint32_t saveCount() const { return saves_; }
    void setSaveHandler(SaveHandler handler) { saveHandler_ = std::move(handler); }
    const std::u16string& path() const { return fullName_; }
    const std::u16string& baseName() const { return name_; }
    bool isOpen() const { return open_; }

    /// Counts a call of op; kFail when the document is closed or the call is made to fail.
    Status enter(HostOp op);
    CallLedger& ledger();
    MemoryApplication& application() { return application_; }
    DocumentText& text() { return text_; }
    const DocumentText& text() const { return text_; }
    uint64_t changeCount() const { return text_.changeCount(); }
    /// Makes a span the selection of the active window's active pane.
    Status select(int32_t story, TextPos start, TextPos end);
    /// Closes the document and its windows without counting or recording (application exit).
    void shutDown();

private:
    void applyUndoPlacement(const std::optional<Placement>& placement);

    MemoryApplication& application_;
    std::u16string fullName_;
    std::u16string name_;
    DocumentText text_;
    std::vector<HostRef<MemoryWindow>> windows_;
    MemoryWindow* activeWindow_ = nullptr;
    SaveHandler saveHandler_;
    uint32_t saves_ = 0;
    bool open_ = true;
};

} // namespace tavik
