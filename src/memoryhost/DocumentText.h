// The text side of an in-memory document: its stories, bookmarks, live spans and undo
// history, with every edit the host offers. It knows nothing of windows or call counting.
#pragma once

#include "MemoryStory.h"
#include "TrackedSpan.h"
#include "foundation/Status.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavik {

/// Where a bookmark lies.
struct BookmarkState {
    int32_t story = 0;
    TextPos start = 0;
    TextPos end = 0;
};

/// Where undo or redo puts the selection, as the word processor does.
struct Placement {
    int32_t story = 0;
    TextPos start = 0;
    TextPos end = 0;
};

class DocumentText {
public:
    DocumentText();
    DocumentText(const DocumentText&) = delete;
    DocumentText& operator=(const DocumentText&) = delete;

    /// Story numbers run from 1 to 15; main text always exists, others once given text.
    bool hasStory(int32_t story) const;
    const MemoryStory* story(int32_t story) const;
    MemoryStory* story(int32_t story);
    /// True when [start, end) is an ordered span inside an existing story.
    bool validSpan(int32_t story, TextPos start, TextPos end) const;
    SpanRegistry& spans() { return spans_; }

    /// Replaces the characters starting in [start, end) by text, line breaks becoming
    /// paragraph breaks; the story's final mark stays. One undo step when anything changed;
    /// `done` tells where the new text lies (pos, inserted).
    Status replace(int32_t story, TextPos start, TextPos end, TextSpan text, TextChange& done);
    /// Maps the code units of the characters starting in [start, end), marks aside, keeping
    /// each character's width and flags; one undo step when anything changed.
    Status mapUnits(int32_t story, TextPos start, TextPos end,
                    const std::function<WideChar(WideChar)>& map);
    /// Moves the paragraph's indent by step (+1 or -1); one undo step. No step below 0.
    Status changeIndent(int32_t story, int32_t paragraph, int32_t step);

    /// The named bookmark's span, or null.
    const TrackedSpan* bookmark(const std::u16string& name) const;
    TrackedSpan* bookmark(const std::u16string& name);
    /// Creates or replaces a bookmark; one undo step.
    Status addBookmark(const std::u16string& name, const BookmarkState& state);
    /// Removes a bookmark; one undo step.
    Status deleteBookmark(const std::u16string& name);

    /// One undo or redo step; false when there was none. `selection` is set when the step
    /// moves the selection.
    bool undo(std::optional<Placement>& selection);
    bool redo(std::optional<Placement>& selection);
    size_t undoDepth() const { return undo_.size(); }
    /// Grows with every change of text, indents or bookmarks, undone and redone ones too: a
    /// caller that saw the same number has seen the same document.
    uint64_t changeCount() const { return changes_; }
    size_t redoDepth() const { return redo_.size(); }

    /// Gives the next paragraph's characters (valid until the next call); false at the end.
    using LineSource = std::function<bool(TextSpan& line)>;

    /// Setup calls: they rebuild text directly, forget the undo history and keep live spans
    /// inside their story.
    Status setStoryText(int32_t story, TextSpan text);
    /// Setup: a story of the source's paragraphs, read one at a time so that a large text
    /// need never be held whole beside its story.
    Status setStoryLines(int32_t story, const LineSource& next);
    Status markField(int32_t story, TextPos pos, int32_t width);
    Status markDeleted(int32_t story, TextPos start, TextPos end);
    Status makeCell(int32_t story, int32_t firstParagraph, int32_t lastParagraph);
    /// The story's code units with every mark as 13; empty for a missing story.
    std::u16string storyText(int32_t story) const;

    bool mailMessage() const { return mailMessage_; }
    void setMailMessage(bool on) { mailMessage_ = on; }

private:
    /// Swapping paragraphs back in; applying it turns it into its own inverse. The glyphs an
    /// edit kept at the start of its first paragraph and the end of its last are left out of
    /// the paragraphs held (see PackedParagraphs::trimmed): a join keeps only what it removed.
    struct ParagraphSwap {
        int32_t story = 0;
        int32_t first = 0;
        int32_t count = 0;
        // Held apart, so that the history's steps stay small beside the many that hold none.
        std::unique_ptr<PackedParagraphs> paragraphs;
        TextChange change;
        uint32_t keptHead = 0;
        uint32_t keptTail = 0;
    };
    /// Putting a bookmark back as it was (absent when state is empty).
    struct BookmarkSwap {
        std::u16string name;
        std::optional<BookmarkState> state;
    };
    /// Moving a paragraph's indent by step; applying it negates the step.
    struct IndentMove {
        int32_t story = 0;
        int32_t paragraph = 0;
        int32_t step = 0;
    };
    /// Putting plain text back: the change's removed positions give way to units, marks among
    /// them as returns. Applying it is an edit, whose inverse takes its place.
    struct CharacterSwap {
        TextChange change;
        std::u16string units;
    };
    using UndoStep = std::variant<ParagraphSwap, BookmarkSwap, IndentMove, CharacterSwap>;

    void record(UndoStep step);
    /// Replace without the history: the step that undoes the change, none when nothing changed.
    Status change(int32_t story, TextPos start, TextPos end, TextSpan text, TextChange& done,
                  std::optional<UndoStep>& inverse);
    /// Applies a step and leaves its inverse in it; returns the change it made to text.
    TextChange apply(UndoStep& step);
    std::optional<BookmarkState> bookmarkState(const std::u16string& name) const;
    void setBookmark(const std::u16string& name, const std::optional<BookmarkState>& state);
    /// Replaces paragraphs [first, first + count) outside the history (setup calls).
    void rebuild(int32_t story, int32_t first, int32_t count, std::vector<Paragraph> with);

    uint64_t changes_ = 0;
    std::array<std::unique_ptr<MemoryStory>, 16> stories_;
    SpanRegistry spans_;
    std::map<std::u16string, std::unique_ptr<TrackedSpan>> bookmarks_;
    // Deques: a step once recorded is never moved again as the history grows.
    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
    int32_t nextCell_ = 1;
    bool mailMessage_ = false;
    /// The pieces of the text an edit puts in, kept so that a run of edits allocates them once.
    std::vector<TextSpan> pieces_;
};

} // namespace tavik
