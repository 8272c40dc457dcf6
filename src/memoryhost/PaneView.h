// What one pane shows and where its cursor is: the selection, the overtype flags, the fixed-pitch
// view of the story holding the selection, and the cursor keys that move through it.
#pragma once

#include "DocumentText.h"
#include "MemoryLayout.h"
#include "platform/Platform.h"

#include <cstdint>

namespace tavik {

/// Geometry of a pane: boxes of boxWidth x boxHeight pixels, `columns` boxes to a display
/// line, `rows` display lines visible.
struct ViewMetrics {
    int32_t columns = 80;
    int32_t rows = 25;
    int32_t boxWidth = 8;
    int32_t boxHeight = 16;
};

enum class Direction { Up, Down };

class PaneView {
public:
    PaneView(DocumentText& text, int32_t story, TextPos start, TextPos end);

    const TrackedSpan& selection() const { return selection_; }
    int32_t flags() const { return flags_; }
    void setFlags(int32_t flags) { flags_ = flags; }
    bool columnBlock() const { return columnBlock_; }
    void setColumnBlock(bool on) { columnBlock_ = on; }
    /// The selection type answered by the host's Type.
    int32_t selectionType() const;

    const ViewMetrics& metrics() const { return metrics_; }
    void setMetrics(const ViewMetrics& metrics);
    /// The first visible display line, kept inside the story.
    int32_t topLine();
    /// The display line of the cursor (the selection's end).
    int32_t caretLine();

    /// Makes [start, end) of the story the selection and scrolls it into view.
    Status select(int32_t story, TextPos start, TextPos end);
    /// To the start or past the end of the cursor's display line.
    void homeKey();
    void endKey();
    /// By count display lines, keeping the horizontal position across consecutive moves.
    void moveLines(Direction direction, int64_t count);
    /// By count screens: the view scrolls by as many lines as the cursor moves.
    void moveScreens(Direction direction, uint32_t count);
    /// Moves the first visible line; the selection stays.
    void smallScroll(uint32_t down, uint32_t up);
    /// The box of the character at pos in client pixels; false when it is in another story
    /// or outside the visible rows.
    bool boxOf(int32_t story, TextPos pos, ScreenRect& out);
    /// The positions [start, end) of the story holding the selection whose characters lie on
    /// the visible rows: only they have a box.
    void visiblePositions(TextPos& start, TextPos& end);
    /// Forgets the document; used when the pane closes.
    void detach() { selection_.detach(); }

private:
    StoryLayout layout();
    /// The display line of the collapsed cursor at pos, honouring a preceding EndKey.
    LayoutLine lineOfCursor(const StoryLayout& layout, TextPos pos, int32_t& column) const;
    void place(TextPos pos);
    void scrollToCursor();

    DocumentText& text_;
    TrackedSpan selection_;
    int32_t flags_ = 0;
    bool columnBlock_ = false;
    ViewMetrics metrics_;
    int32_t top_ = 0;
    // The column kept by consecutive vertical moves: valid while the cursor stays where the
    // last one left it.
    int32_t stickyColumn_ = -1;
    TextPos stickyPos_ = -1;
    // After EndKey on a wrapped line the cursor sits at the next line's first position but
    // belongs to the line it ends, as long as it stays there.
    TextPos lineEndPos_ = -1;
};

} // namespace tavik
