/*
 * Serves the host's calls on a pane's selection by passing them to the pane's view or to the
 * document in its window. A call first goes through enter(), and the view or document is reached
 * only once that has succeeded. Getters share read() and the cursor keys share move(), so checks
 * and results follow one order. Nothing but the pane is stored, so an answer reflects the view at
 * the moment of the call.
 */
#include "MemorySelection.h"

#include "CallLedger.h"
#include "MemoryDocument.h"
#include "MemoryRange.h"
#include "MemoryWindow.h"

namespace tavik {

namespace {

class MemorySelection final : public Counted<HostSelection> {
public:
    explicit MemorySelection(MemoryPane& pane) : pane_(HostRef<MemoryPane>::share(&pane)) {}

    Status start(TextPos& out) override {
        return read(HostOp::SelectionStart, out, [&] { return view().selection().start(); });
    }
    Status end(TextPos& out) override {
        return read(HostOp::SelectionEnd, out, [&] { return view().selection().end(); });
    }
    Status storyType(int32_t& out) override {
        return read(HostOp::SelectionStoryType, out, [&] { return view().selection().story(); });
    }
    Status flags(int32_t& out) override {
        return read(HostOp::SelectionFlags, out, [&] { return view().flags(); });
    }
    Status type(int32_t& out) override {
        return read(HostOp::SelectionType, out, [&] { return view().selectionType(); });
    }

    // Builds the range from the selection's story and bounds as they stand now; a refused call
    // leaves `out` as it was.
    Status range(HostRef<HostRange>& out) override {
        if (Status s = enter(HostOp::SelectionRange); failed(s)) {
            return s;
        }
        const TrackedSpan& sel = view().selection();
        handOutRange(out, document(), sel.story(), sel.start(), sel.end());
        return kOk;
    }

    Status setFlags(int32_t flags) override {
        if (Status s = enter(HostOp::SelectionSetFlags); failed(s)) {
            return s;
        }
        view().setFlags(flags);
        return kOk;
    }

    Status setColumnMode(bool on) override {
        if (Status s = enter(HostOp::SelectionSetColumnMode); failed(s)) {
            return s;
        }
        view().setColumnBlock(on);
        return kOk;
    }

    // Deletes by replacing the selected span with an empty text. The replacement's status is
    // passed on, while the change record in `done` is dropped.
    Status deleteText() override {
        if (Status s = enter(HostOp::SelectionDelete); failed(s)) {
            return s;
        }
        const TrackedSpan& sel = view().selection();
        TextChange done;
        return document().text().replace(sel.story(), sel.start(), sel.end(), TextSpan(), done);
    }

    Status typeText(TextSpan text) override {
        if (Status s = enter(HostOp::SelectionTypeText); failed(s)) {
            return s;
        }
        return document().typeText(*pane_->window(), text) ? kOk : kFail;
    }

    Status homeKey(HostUnit unit) override {
        return move(HostOp::SelectionHomeKey, unit == HostUnit::Line, [&] { view().homeKey(); });
    }
    Status endKey(HostUnit unit) override {
        return move(HostOp::SelectionEndKey, unit == HostUnit::Line, [&] { view().endKey(); });
    }
    Status moveUp(HostUnit unit, uint32_t count) override {
        return moveVertically(HostOp::SelectionMoveUp, Direction::Up, unit, count);
    }
    Status moveDown(HostUnit unit, uint32_t count) override {
        return moveVertically(HostOp::SelectionMoveDown, Direction::Down, unit, count);
    }

private:
    // Asks the ledger before testing the pane, so a call on a closed pane is still put to the
    // ledger. Either refusal gives kFail.
    Status enter(HostOp op) {
        bool admitted = pane_->ledger().admit(op);
        if (!admitted || !pane_->isOpen()) {
            return kFail;
        }
        return kOk;
    }

    PaneView& view() { return pane_->view(); }
    MemoryDocument& document() { return *pane_->window()->documentModel(); }

    // `get` is a callable, not a value, so that the view is not touched until enter() has passed.
    // On refusal `out` keeps its old value.
    template <typename T, typename Get> Status read(HostOp op, T& out, Get get) {
        if (Status s = enter(op); failed(s)) {
            return s;
        }
        out = get();
        return kOk;
    }

    // Bad arguments are reported after admission, so a closed pane answers kFail even when the
    // unit or count is wrong too.
    template <typename Act> Status move(HostOp op, bool argumentsValid, Act act) {
        if (Status s = enter(op); failed(s)) {
            return s;
        }
        if (!argumentsValid) {
            return kInvalidArgument;
        }
        act();
        return kOk;
    }

    // Takes lines or screens with a count of at least 1: Line with count 0 gives kInvalidArgument
    // and moves nothing.
    Status moveVertically(HostOp op, Direction direction, HostUnit unit, uint32_t count) {
        bool valid = count > 0 && (unit == HostUnit::Line || unit == HostUnit::Screen);
        return move(op, valid, [&] {
            if (unit == HostUnit::Line) {
                view().moveLines(direction, count);
            } else {
                view().moveScreens(direction, count);
            }
        });
    }

    // May refer to a pane that has since been closed, hence the isOpen() test in enter().
    HostRef<MemoryPane> pane_;
};

} // namespace

void handOutSelection(HostRef<HostSelection>& out, MemoryPane& pane) {
    handOut<HostSelection, MemorySelection>(out, pane);
}

} // namespace tavik
