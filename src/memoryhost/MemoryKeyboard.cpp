// The word processor's own handling of the keys the vi layer leaves to it, in memory.
#include "MemoryKeyboard.h"
#include "MemoryDocument.h"
#include "MemoryWindow.h"
#include "platform/Platform.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>

namespace tavik {

namespace {

// The start of the code point before pos (a field spans several positions). Backspace takes
// a surrogate pair whole but a combining mark alone, leaving its base.
TextPos previousStart(const MemoryStory& story, TextPos pos) {
    // At the start of the story there is nothing before the caret; the unchanged position tells
    // callers so.
    if (pos <= 0) {
        return 0;
    }
    MemoryStory::Located at = story.atPosition(pos - 1);
    const Paragraph& p = *at.paragraph;
    // Looks at the position just before pos and goes back to the start of whatever covers it. With
    // a paragraph starting at 10 and a field on 11 to 14, pos 15 looks up offset 4, finds the
    // field and returns 11.
    return at.start + p.offsetOf(p.codePointStart(p.glyphCovering(pos - 1 - at.start)));
}

// The end of the code point at pos, never past the story's final mark.
TextPos nextEnd(const MemoryStory& story, TextPos pos) {
    // The index of the final mark. In a story of length 4 this is 3, so a caret at 3 stays there
    // and the final mark is never offered for deletion.
    TextPos last = story.length() - 1;
    if (pos >= last) {
        return last;
    }
    MemoryStory::Located at = story.atPosition(pos);
    const Paragraph& p = *at.paragraph;
    return std::min(last, at.start + p.offsetOf(p.codePointEnd(p.glyphCovering(pos - at.start))));
}

// Deletes the selection if there is one, whatever the direction. With a bare caret, Up takes the
// code point before it and Down the one after.
bool deleteAround(MemoryDocument& document, MemoryWindow& window, Direction direction) {
    const TrackedSpan& selection = window.activePaneModel().view().selection();
    const MemoryStory& story = *document.text().story(selection.story());
    TextPos start = selection.start();
    TextPos end = selection.end();
    if (start == end) {
        if (direction == Direction::Up) {
            start = previousStart(story, start);
        } else {
            end = nextEnd(story, end);
        }
    }
    // At the edge of the story nothing is left to delete; the key still counts as handled, and no
    // empty edit is made.
    return start == end || document.deleteText(selection.story(), start, end);
}

// A selection collapses to its edge without a further step: with 4..9 selected, Up goes to 4 and
// Down to 9. A bare caret moves by one code point.
bool stepCaret(MemoryDocument& document, MemoryWindow& window, Direction direction) {
    const TrackedSpan& selection = window.activePaneModel().view().selection();
    const MemoryStory& story = *document.text().story(selection.story());
    TextPos pos = direction == Direction::Up ? selection.start() : selection.end();
    if (selection.collapsed()) {
        pos = direction == Direction::Up ? previousStart(story, pos) : nextEnd(story, pos);
    }
    return succeeded(document.select(selection.story(), pos, pos));
}

// Carries out copy, cut or paste through the same host interface that outside callers use, so
// these calls can fail as theirs do.
bool clipboardKey(MemoryWindow& window, uint32_t letter) {
    HostRef<HostSelection> selection;
    HostRef<HostRange> range;
    if (failed(window.selection(selection)) || failed(selection->range(range))) {
        return false;
    }
    // With nothing selected the word processor neither copies nor cuts.
    if (letter != 'V' && window.activePaneModel().view().selection().collapsed()) {
        return false;
    }
    switch (letter) {
    case 'C':
        return succeeded(range->copy());
    case 'X':
        // The text is deleted only after the copy succeeded, so a failed copy loses nothing.
        return succeeded(range->copy()) && succeeded(selection->deleteText());
    default:
        return succeeded(range->paste());
    }
}

// Expects a key without modifiers, which applyHostKey checks. The selection is fetched up front
// for every key, so if that fails, even keys that don't use it do nothing.
bool virtualKey(MemoryDocument& document, MemoryWindow& window, KeyStroke key) {
    HostRef<HostSelection> selection;
    if (failed(window.selection(selection))) {
        return false;
    }
    switch (key.code) {
    case kVkLeft:
        return stepCaret(document, window, Direction::Up);
    case kVkRight:
        return stepCaret(document, window, Direction::Down);
    case kVkUp:
        return succeeded(selection->moveUp(HostUnit::Line, 1));
    case kVkDown:
        return succeeded(selection->moveDown(HostUnit::Line, 1));
    case kVkPageUp:
        return succeeded(selection->moveUp(HostUnit::Screen, 1));
    case kVkPageDown:
        return succeeded(selection->moveDown(HostUnit::Screen, 1));
    case kVkHome:
        return succeeded(selection->homeKey(HostUnit::Line));
    case kVkEnd:
        return succeeded(selection->endKey(HostUnit::Line));
    case kVkDelete:
        return deleteAround(document, window, Direction::Down);
    default:
        return false;
    }
}

} // namespace

// Sorts a key by kind: virtual keys first, then Ctrl shortcuts, Backspace and finally plain
// typing. The order matters, because each stage assumes that the earlier ones have taken their
// keys out.
bool applyHostKey(MemoryDocument& document, MemoryWindow& window, KeyStroke key) {
    // A closed window takes no keys.
    if (!document.isOpen() || !window.isOpen()) {
        return false;
    }
    if (key.kind == KeyKind::VirtualKey) {
        // A virtual key with any modifier is left alone, so Shift with an arrow does not extend
        // the selection.
        return key.modifiers == 0 && virtualKey(document, window, key);
    }
    if (key.kind != KeyKind::Char || (key.modifiers & kAlt) != 0) {
        return false;
    }
    // Ctrl letters arrive as control characters, so they are matched here, ahead of the filter
    // below that drops codes under 32.
    if ((key.modifiers & kCtrl) != 0) {
        bool done = false;
        switch (key.code) {
        case ctrlChar('C'):
            return clipboardKey(window, 'C');
        case ctrlChar('X'):
            return clipboardKey(window, 'X');
        case ctrlChar('V'):
            return clipboardKey(window, 'V');
        case ctrlChar('Z'):
            // Reports false when the call succeeds but there was no step to undo; redo does the
            // same.
            return succeeded(document.undo(done)) && done;
        case ctrlChar('Y'):
            return succeeded(document.redo(done)) && done;
        default:
            return false;
        }
    }
    // Must come before the control character filter, which would otherwise discard it.
    if (key.code == kBackspace) {
        return deleteAround(document, window, Direction::Up);
    }
    // Shift+Tab moves between table cells and list levels; it types nothing.
    if (key.code == kEsc || key.code == kDel ||
        (key.code < 32 && key.code != kEnter && key.code != kTab) ||
        (key.code == kTab && (key.modifiers & kShift) != 0)) {
        return false;
    }
    // Enter is typed as the paragraph break '\r'. One key carries one UTF-16 unit, so a character
    // outside the basic plane comes as two keys, and typeText allows for the second half.
    auto ch = static_cast<WideChar>(key.code == kEnter ? u'\r' : key.code);
    return document.typeText(window, TextSpan(&ch, 1));
}

bool applyPaneKeyMessage(MemoryDocument& document, MemoryWindow& window, uint32_t message,
                         uintptr_t wParam, uint32_t modifiers) {
    const auto code = static_cast<uint32_t>(wParam);
    KeyStroke key;
    if (message == kWmChar) {
        // Control characters were shortcuts, acted on at key-down.
        if ((code < 32 && code != kBackspace && code != kTab && code != kEnter) || code == kDel) {
            return false;
        }
        key = KeyStroke{code, KeyKind::Char, modifiers & kShift};
    } else if (message != kWmKeyDown) {
        return false;
    } else if ((modifiers & (kCtrl | kAlt)) == kCtrl && code >= u'A' && code <= u'Z') {
        key = KeyStroke{code & 0x1F, KeyKind::Char, modifiers};
    } else if ((code >= kVkPageUp && code <= kVkDown) || code == kVkDelete) {
        key = KeyStroke{code, KeyKind::VirtualKey, modifiers};
    } else {
        return false;
    }
    return applyHostKey(document, window, key);
}

} // namespace tavik
