// The boundary between the engine and the word processor: the host objects and the calls the
// document model makes on them, one to one with the word processor's object model.
//
// Every call returns a Status (negative = failure) and releases nothing it did not obtain;
// objects come back as counted references. An implementation over the word processor maps each
// call onto the object-model call of the same name; the in-memory host stands in for it here.
#pragma once

#include "HostRef.h"
#include "foundation/Status.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <cstdint>

namespace tavik {

/// A position inside one story, in the host's units; 0 is the start of the story.
using TextPos = int32_t;

/// Units of the host's movement calls.
enum class HostUnit : int32_t { Character = 1, Word = 2, Paragraph = 4, Line = 5, Screen = 7 };

/// Story-type numbers of the host (main text is 1).
namespace story {
inline constexpr int32_t kMainText = 1;
inline constexpr int32_t kFootnotes = 2;
inline constexpr int32_t kEndnotes = 3;
inline constexpr int32_t kComments = 4;
inline constexpr int32_t kTextFrame = 5;
inline constexpr int32_t kEvenPagesHeader = 6;
inline constexpr int32_t kPrimaryHeader = 7;
inline constexpr int32_t kEvenPagesFooter = 8;
inline constexpr int32_t kPrimaryFooter = 9;
inline constexpr int32_t kFirstPageHeader = 10;
inline constexpr int32_t kFirstPageFooter = 11;
inline constexpr int32_t kCount = 16;
} // namespace story

/// Information() question: is the range in a mail message being edited.
inline constexpr int32_t kInfoInWordMail = 37;
/// Revision type of a tracked deletion.
inline constexpr int32_t kRevisionDelete = 2;
/// Selection Flags bit that is the host's overtype mode.
inline constexpr int32_t kSelectionOvertypeFlag = 4;
/// Range.Case values: wdLowerCase, wdUpperCase and wdToggleCase.
inline constexpr int32_t kCaseLower = 0;
inline constexpr int32_t kCaseUpper = 1;
inline constexpr int32_t kCaseToggle = 5;
/// Selection types that matter here.
inline constexpr int32_t kSelectionInsertionPoint = 1;
inline constexpr int32_t kSelectionNormal = 2;
inline constexpr int32_t kSelectionBlock = 6;

class HostRange;
class HostDocument;
class HostWindow;

/// Enumerates a collection of ranges in batches, as the host's item enumerators do.
class HostRangeEnumerator : public HostObject {
public:
    /// Fills up to want items; fetched tells how many. kFalse when fewer than want remained.
    virtual Status next(uint32_t want, HostRef<HostRange>* items, uint32_t& fetched) = 0;
};

/// The Characters collection of a range: one range per host character.
class HostCharacters : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    /// The 1-based index-th character.
    virtual Status item(int32_t index, HostRef<HostRange>& out) = 0;
    virtual Status enumerate(HostRef<HostRangeEnumerator>& out) = 0;
};

class HostParagraph : public HostObject {
public:
    virtual Status range(HostRef<HostRange>& out) = 0;
    /// Changes the paragraph's indent by one step; inserts no characters.
    virtual Status indent() = 0;
    virtual Status outdent() = 0;
};

class HostParagraphs : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostParagraph>& out) = 0;
};

class HostRevision : public HostObject {
public:
    virtual Status type(int32_t& out) = 0;
    virtual Status range(HostRef<HostRange>& out) = 0;
};

class HostRevisions : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostRevision>& out) = 0;
};

class HostCell : public HostObject {
public:
    virtual Status range(HostRef<HostRange>& out) = 0;
};

class HostCells : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostCell>& out) = 0;
};

/// A span [start, end) of one story that the host moves as text is edited around it.
class HostRange : public HostObject {
public:
    virtual Status start(TextPos& out) = 0;
    virtual Status end(TextPos& out) = 0;
    virtual Status setStart(TextPos pos) = 0;
    virtual Status setEnd(TextPos pos) = 0;
    virtual Status setRange(TextPos start, TextPos end) = 0;
    /// The characters of the range; may be shorter than the position span. A null string
    /// means the host delivered no text.
    virtual Status text(WideString& out) = 0;
    /// Replaces the range by the text; a text of one line feed inserts a paragraph break.
    virtual Status setText(TextSpan text) = 0;
    virtual Status insertBefore(TextSpan text) = 0;
    /// Delete() with no unit and count: deletes the range's text.
    virtual Status deleteText() = 0;
    virtual Status characters(HostRef<HostCharacters>& out) = 0;
    virtual Status paragraphs(HostRef<HostParagraphs>& out) = 0;
    /// The range of the next unit after this one (only paragraphs are asked for); fails after
    /// the last.
    virtual Status next(HostUnit unit, int32_t count, HostRef<HostRange>& out) = 0;
    virtual Status duplicate(HostRef<HostRange>& out) = 0;
    virtual Status storyType(int32_t& out) = 0;
    virtual Status revisions(HostRef<HostRevisions>& out) = 0;
    virtual Status cells(HostRef<HostCells>& out) = 0;
    /// Information(type); a true answer is any non-zero value.
    virtual Status information(int32_t type, int32_t& out) = 0;
    /// Makes the range the window's selection.
    virtual Status select() = 0;
    /// Puts the range on the system clipboard with the host's formatting.
    virtual Status copy() = 0;
    /// Replaces the range by the clipboard contents; afterwards the range covers them.
    virtual Status paste() = 0;
    /// Range.Case = caseType (kCaseUpper, kCaseLower or kCaseToggle): the characters take that
    /// case and keep their formatting; one undo step.
    virtual Status setCase(int32_t caseType) = 0;
};

/// The selection (cursor) of the active pane of a window.
class HostSelection : public HostObject {
public:
    virtual Status start(TextPos& out) = 0;
    virtual Status end(TextPos& out) = 0;
    virtual Status storyType(int32_t& out) = 0;
    virtual Status range(HostRef<HostRange>& out) = 0;
    virtual Status flags(int32_t& out) = 0;
    virtual Status setFlags(int32_t flags) = 0;
    /// Whether the selection is a point, ordinary text or a column block.
    virtual Status type(int32_t& out) = 0;
    /// ColumnSelectMode: on, the selection's ends are the corners of a column block. Selecting
    /// a range turns it off.
    virtual Status setColumnMode(bool on) = 0;
    virtual Status deleteText() = 0;
    /// To the start or end of the display line (unit Line).
    virtual Status homeKey(HostUnit unit) = 0;
    virtual Status endKey(HostUnit unit) = 0;
    /// By display lines (unit Line) or by a screen (unit Screen).
    virtual Status moveUp(HostUnit unit, uint32_t count) = 0;
    virtual Status moveDown(HostUnit unit, uint32_t count) = 0;
    /// Types text at the selection as the keyboard would ("\r" a paragraph), over the
    /// following characters in overtype mode.
    virtual Status typeText(TextSpan text) = 0;
};

class HostBookmark : public HostObject {
public:
    virtual Status start(TextPos& out) = 0;
    virtual Status end(TextPos& out) = 0;
    virtual Status setStart(TextPos pos) = 0;
    virtual Status setEnd(TextPos pos) = 0;
    virtual Status storyType(int32_t& out) = 0;
    /// Removes the bookmark; one undoable step in the host.
    virtual Status deleteBookmark() = 0;
};

class HostBookmarks : public HostObject {
public:
    /// Fails when no bookmark has that name.
    virtual Status item(TextSpan name, HostRef<HostBookmark>& out) = 0;
    /// Creates or replaces the named bookmark covering the range; one undoable step.
    virtual Status add(TextSpan name, HostRange* range, HostRef<HostBookmark>& out) = 0;
};

class HostStoryRanges : public HostObject {
public:
    /// A range covering the whole story; fails for a story the document does not have.
    virtual Status item(int32_t storyType, HostRef<HostRange>& out) = 0;
};

class HostPane : public HostObject {
public:
    virtual Status activate() = 0;
    virtual Status close() = 0;
};

class HostPanes : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostPane>& out) = 0;
};

class HostWindows : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostWindow>& out) = 0;
};

class HostDocument : public HostObject {
public:
    virtual Status storyRanges(HostRef<HostStoryRanges>& out) = 0;
    virtual Status content(HostRef<HostRange>& out) = 0;
    virtual Status bookmarks(HostRef<HostBookmarks>& out) = 0;
    /// One undo step; done tells whether anything was undone.
    virtual Status undo(bool& done) = 0;
    virtual Status redo(bool& done) = 0;
    virtual Status save() = 0;
    /// Closes the document; unsaved changes are handled as the host does when not told.
    virtual Status close() = 0;
    virtual Status fullName(WideString& out) = 0;
    virtual Status name(WideString& out) = 0;
    virtual Status activeWindow(HostRef<HostWindow>& out) = 0;
    virtual Status windows(HostRef<HostWindows>& out) = 0;
};

/// A document window: its panes, its selection and its view.
class HostWindow : public HostObject {
public:
    virtual Status document(HostRef<HostDocument>& out) = 0;
    virtual Status selection(HostRef<HostSelection>& out) = 0;
    /// Screen pixel rectangle of the range's first character; fails when it is not visible.
    virtual Status getPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                            HostRange* range) = 0;
    /// Scrolls the view by display lines; a count of 0 is "not given".
    virtual Status smallScroll(uint32_t down, uint32_t up) = 0;
    virtual Status setSplit(bool split) = 0;
    virtual Status panes(HostRef<HostPanes>& out) = 0;
    virtual Status activePane(HostRef<HostPane>& out) = 0;
    virtual Status caption(WideString& out) = 0;
};

class HostDocuments : public HostObject {
public:
    virtual Status count(int32_t& out) = 0;
    virtual Status item(int32_t index, HostRef<HostDocument>& out) = 0;
};

class HostApplication : public HostObject {
public:
    virtual Status documents(HostRef<HostDocuments>& out) = 0;
    virtual Status caption(WideString& out) = 0;
    virtual Status quit() = 0;
};

} // namespace tavik
