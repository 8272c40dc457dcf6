// The per-window object: the sixteen story caches of the window's document, the cursor record,
// the marks and the open undo groups, with the window-level operations on them.
#pragma once

#include "Host.h"
#include "Positions.h"
#include "StoryCache.h"
#include "TextDocument.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavik {

/// Where the engine last saw and placed the cursor.
struct CursorRecord {
    int32_t story = story::kMainText;
    LineCol cursor;
    LineCol selectionStart;
    LineCol cursorCopy;
    /// The cursor may stand on a paragraph mark; cleared on every sync.
    bool endOfLine = false;
    TextPos selectionStartPos = -1;
    TextPos selectionEndPos = -1;
    /// Where the block caret was last placed; lets a sync recognise the engine's own selection.
    LineCol caretPlaced{0, 0};
};

/// The story and start of the host selection.
struct StoryCursor {
    int32_t story = story::kMainText;
    LineCol lc;
};

inline constexpr uint32_t kMarkSlotCount = 32;

/// Which side of the cursor a put lands on.
enum class PutSide { Before, After };

/// What a host paste inserted: the span from its first to its last paste and the kind used.
struct PastedSpan {
    LineCol start;
    LineCol end;
    RangeKind kind = RangeKind::Characterwise;
};

/// Where the steps of an undo walk changed the text: from the lowest place undo put the
/// selection at, when every step placed it in one story.
struct UndoReach {
    bool bounded = true;
    bool any = false;
    int32_t story = 0;
    TextPos lowest = 0;

    void note(bool placed, int32_t story, TextPos pos);
};

class WindowEditor {
public:
    WindowEditor(HostRef<HostWindow> window, HostRef<HostApplication> application,
                 Platform& platform);
    ~WindowEditor();
    WindowEditor(const WindowEditor&) = delete;
    WindowEditor& operator=(const WindowEditor&) = delete;

    HostWindow* window() const { return window_.get(); }
    Platform& platform() const { return *platform_; }
    /// The pane that most recently brought a message; screen geometry is relative to it.
    WindowHandle focusWindow() const { return focusWindow_; }
    void setFocusWindow(WindowHandle pane) { focusWindow_ = pane; }
    /// The cache of a story, or null for a story number above 15.
    StoryCache* storyCache(uint32_t story);
    TextDocument document(uint32_t story) { return TextDocument(*this, story); }
    /// The document view of the story that holds the cursor.
    TextDocument cursorDocument() { return document(static_cast<uint32_t>(cursor_.story)); }
    CursorRecord& cursorRecord() { return cursor_; }
    /// The selection of the window's active pane. While a key is handled it is fetched once
    /// and held, unless the key changes panes; otherwise each call asks the window.
    Status selection(HostRef<HostSelection>& out);
    /// Starts or ends holding the selection, at a key's start and end.
    void holdSelection(bool hold);

    void attachDocument(HostRef<HostDocument> doc);
    void detachDocument();
    void invalidateCaches();
    void validateCaches();
    /// A key left to the host will change the story at from (its selection): the next
    /// validation takes a change of length for that edit and keeps the rows before it, and
    /// the line count when the length grew by typedUnits, the text of no paragraph mark the
    /// key types (0: not known).
    void expectHostEdit(uint32_t story, TextPos from, int32_t typedUnits = 0);
    /// Reads the host selection into the cursor record; true when the record changed.
    bool syncCursor();
    /// syncCursor for a selection whose story and start were just read: only its end is.
    bool syncCursorFrom(int32_t story, TextPos start);
    /// The host's selection lies over span of story until it is taken or the story changes.
    void noteSelectionRead(int32_t story, PosSpan span);
    /// The host's selection is no longer known to lie where it was read: it was moved.
    void forgetSelectionPlace();
    /// The story and start of the host selection; false when it cannot be read.
    bool cursorLineCol(StoryCursor& out);
    /// The story and start position of the host selection.
    bool selectionStart(int32_t& story, TextPos& pos);

    // Marks: 32 slots of collapsed host ranges that the host moves with edits.
    static bool isMarkName(WideChar name);
    /// Places a mark; on failure it stays where it was.
    Status placeMark(WideChar name, uint32_t story, LineCol lc);
    /// placeMark for the marks that only help the engine along, whose old place will do.
    void setMark(WideChar name, uint32_t story, LineCol lc);
    /// placeMark at a host position already computed (the edits know it before they change
    /// text).
    Status placeMarkAt(WideChar name, uint32_t story, TextPos pos);
    /// placeMarkAt for several marks at once: they share one host range, as marks at one
    /// place move alike with every edit, until one of them is placed elsewhere.
    Status placeMarksAt(TextSpan names, uint32_t story, TextPos pos);
    Status placeMarks(TextSpan names, uint32_t story, LineCol lc);
    bool markLineCol(WideChar name, int32_t& story, LineCol& out);
    void deleteMark(WideChar name);
    Status setBookmark(TextSpan name, uint32_t story, LineCol lc);
    /// A bookmark over the text from a to b, which the host shrinks as that text is deleted.
    Status setBookmarkSpan(TextSpan name, uint32_t story, LineCol a, LineCol b);
    Status bookmarkLineCol(TextSpan name, int32_t& story, LineCol& out);
    Status bookmarkSpan(TextSpan name, int32_t& story, LineCol& start, LineCol& end);
    /// Success also when there is no such bookmark.
    Status deleteBookmark(TextSpan name);
    uint32_t takeMarkBankNumber() { return nextMarkBank_++; }

    // Undo grouping through the "_TavikGroup_" bookmark.
    void beginUndoGroup();
    int32_t endUndoGroup();
    void closeAllUndoGroups();
    int32_t undoDepth() const { return undoDepth_; }
    /// The shape of this window's most recent VISUAL selection, for gv.
    LastVisual lastVisual() const { return lastVisual_; }
    void setLastVisual(LastVisual shape) { lastVisual_ = shape; }
    LineCol undoGroup();
    LineCol redoGroup();
    /// The last undoGroup or redoGroup changed the document.
    bool lastWalkChanged() const { return walkChanged_; }

    // Document and window operations.
    Status saveDocument();
    Status closeDocument();
    Status closePaneOrDocument();
    Status splitWindow();
    /// Nothing to do, and success, with a single pane.
    Status activateOtherPane();
    /// After a pane was activated or closed: geometry follows the pane that now has the
    /// keyboard focus, and with takeCursor the cursor record becomes that pane's own cursor.
    void followActivePane(bool takeCursor);
    void setOvertype(bool on);

    // The host's own copy and paste, which keep the text's formatting.
    /// Copies the span from a to b with the host's copy command (the selection stays) and
    /// gives the plain text of at most its first 100 characters.
    Status hostCopy(uint32_t story, LineCol a, LineCol b, WideString& text);
    /// Pastes the clipboard count times at lc: a linewise kind on a new line below (After) or
    /// above (Before) the cursor line, a characterwise put after one column to the right.
    /// Stops at the first step that fails.
    Status hostPaste(uint32_t story, LineCol lc, PutSide side, uint32_t count, RangeKind kind,
                     TextSpan text, PastedSpan& out);

private:
    Status windowDocument(HostRef<HostDocument>& out);
    Status windowBookmarks(HostRef<HostBookmarks>& out);
    /// Takes the selection read over [start, end) of story into the cursor record.
    bool takeSelectionRead(int32_t story, TextPos start, TextPos end);
    /// Whether a mark slot other than slot holds range.
    bool markRangeShared(uint32_t slot, const HostRef<HostRange>& range) const;
    /// Keeps a range that no mark holds any more among the spares.
    void spareMarkRange(HostRef<HostRange> range, uint32_t story);
    Status quitWhenNoDocumentLeft();
    LineCol walkGroup(bool redo);
    /// After a walk: the rows from its reach on go, and every other story's cache.
    void forgetUndone(const UndoReach& reach);
    /// Edits other than the walks: the reaches of the groups undone no longer tell the redos'.
    void forgetRedoReaches() { redoReaches_.clear(); }

    HostRef<HostWindow> window_;
    HostRef<HostApplication> application_;
    Platform* platform_;
    WindowHandle focusWindow_ = 0;
    std::array<StoryCache, story::kCount> caches_;
    CursorRecord cursor_;
    struct HostEdit {
        bool expected = false;
        uint32_t story = 0;
        TextPos from = 0;
        int32_t typedUnits = 0;
    };
    HostEdit hostEdit_;
    std::array<HostRef<HostRange>, kMarkSlotCount> marks_;
    /// The story each mark's range was made in.
    std::array<uint32_t, kMarkSlotCount> markStories_{};
    /// Ranges that marks placed elsewhere left, kept for the next mark to move instead of
    /// making one; of the attached document only.
    struct SpareMarkRange {
        HostRef<HostRange> range;
        uint32_t story = 0;
    };
    std::vector<SpareMarkRange> spareMarkRanges_;
    /// The document's bookmarks, held while it is attached.
    HostRef<HostBookmarks> bookmarks_;
    /// The marker of the open undo group, as the host added it.
    HostRef<HostBookmark> groupMarker_;
    bool holdingSelection_ = false;
    HostRef<HostSelection> heldSelection_;
    uint32_t nextMarkBank_ = 0;
    int32_t undoDepth_ = 0;
    LastVisual lastVisual_;
    bool walkChanged_ = false;
    /// The reach of each group undone since the last other edit, the latest last: redoing a
    /// group changes the text from where undoing it did, as the two states agree before that.
    std::vector<UndoReach> redoReaches_;
};

} // namespace tavik
