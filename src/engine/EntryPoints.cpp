// The engine's entry points from the host, each behind the allocation barrier, and what an
// allocation failure leaves: nothing that Word's undo stack or the caches could lose text by.
#include "CommandEngine.h"
#include "document/WindowEditor.h"

#include <new>

namespace tavik {

bool CommandEngine::handleKey(WindowEditor& editor, KeyStroke key) {
    // Nothing but the key's own commands can change the active pane while it runs.
    editor.holdSelection(true);
    try {
        const bool consumed = takeKey(editor, key);
        editor.holdSelection(false);
        return consumed;
    } catch (const std::bad_alloc&) {
        editor.holdSelection(false);
        recoverFromAllocationFailure(editor);
        // The key must not reach the host after the engine acted on part of it.
        return true;
    }
}

void CommandEngine::handleMappingTimeout(WindowEditor& editor) {
    try {
        decidePendingKeys(editor);
    } catch (const std::bad_alloc&) {
        recoverFromAllocationFailure(editor);
    }
}

void CommandEngine::hostTakesKey(WindowEditor& editor, KeyStroke key) {
    try {
        forgetForHostKey(editor, key);
    } catch (const std::bad_alloc&) {
        recoverFromAllocationFailure(editor);
    }
}

void CommandEngine::followHostKey(WindowEditor& editor) {
    try {
        followHostSelection(editor, KeyStroke{}, false);
    } catch (const std::bad_alloc&) {
        recoverFromAllocationFailure(editor);
    }
}

void CommandEngine::followHostClick(WindowEditor& editor) {
    try {
        followHostSelection(editor, KeyStroke{}, true);
    } catch (const std::bad_alloc&) {
        recoverFromAllocationFailure(editor);
    }
}

void CommandEngine::recoverFromAllocationFailure(WindowEditor& editor) noexcept {
    // What holds memory goes first, so that the rest has some to work with.
    pendingKeys_.clear();
    pendingKeys_.shrink_to_fit();
    outputLines_.clear();
    waitingForKey_ = false;
    question_.reset();
    draining_ = false;
    macroKeysFed_ = 0;
    normalDepth_ = 0;
    const bool wasInserting = mode_ == Mode::Insert;
    insert_.abandon();
    mode_ = Mode::Normal;
    parser_.resetParser(false);
    // The host may have changed more than the caches were told.
    editor.invalidateCaches();
    userMovedSelection_ = true;
    view_.statusMessage.clear();
    try {
        if (wasInserting) {
            editor.setOvertype(false);
        }
        // Every group the interrupted work opened ends, so that Word's undo stack stays
        // whole: what the host did before the failure is one step that u takes back.
        editor.closeAllUndoGroups();
        view_.statusMessage.assignAscii(AsciiSpan("Out of memory: the command was abandoned"));
    } catch (const std::bad_alloc&) {
        // Memory ran out again; the state above is sound without the rest.
    }
    playBeep();
}

} // namespace tavik
