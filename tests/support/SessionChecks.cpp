// The checks after every key that the random keys and the fuzz target share.
#include "SessionChecks.h"

#include "CacheChecker.h"
#include "foundation/TextChars.h"

namespace tavik {
namespace {

std::string show(LineCol lc) {
    return std::to_string(lc.line) + ":" + std::to_string(lc.col);
}

// On a character of its line, or in column 0 of an empty one; past a line's last character
// only when that is a break, as clampCursor allows.
bool onCharacter(MemorySession& session, LineCol c, int32_t length) {
    if (c.col < length || c.col == 0) {
        return true;
    }
    const WideChar last = session.editor().cursorDocument().charAt(LineCol{c.line, length - 1});
    return c.col == length && (last == 10 || last == 11 || last == 12 || last == 13);
}

// A surrogate without its other half beside it, anywhere in the main story.
std::string splitPair(const MemoryStory& story) {
    for (MemoryStory::Cursor c = story.cursorAt(0); c.valid(); c.next()) {
        const int32_t i = c.index();
        const std::vector<Glyph>& glyphs = c.paragraph().glyphs;
        for (size_t g = 0; g < glyphs.size(); ++g) {
            const WideChar unit = glyphs[g].unit;
            const bool lowNext = g + 1 < glyphs.size() && isLowSurrogate(glyphs[g + 1].unit);
            const bool highBefore = g > 0 && isHighSurrogate(glyphs[g - 1].unit);
            if ((isHighSurrogate(unit) && !lowNext) || (isLowSurrogate(unit) && !highBefore)) {
                return "unpaired surrogate in line " + std::to_string(i + 1) + " at " +
                       std::to_string(g);
            }
        }
    }
    return {};
}

} // namespace

std::string sessionProblem(MemorySession& session, bool pairPending) {
    for (const std::string& p : checkCaches(session.editor())) {
        return "cache: " + p;
    }
    const MemoryStory& story = *session.document().text().story(story::kMainText);
    if (!pairPending) {
        if (std::string split = splitPair(story); !split.empty()) {
            return split;
        }
    }
    const Mode mode = session.engine().mode();
    if (mode != Mode::Normal && mode != Mode::Insert && mode != Mode::Visual) {
        return "mode " + std::to_string(static_cast<int32_t>(mode));
    }
    const CursorRecord& record = session.editor().cursorRecord();
    const LineCol c = record.cursor;
    if (record.story != story::kMainText) {
        return "cursor in story " + std::to_string(record.story);
    }
    if (c.line < 1 || c.line > static_cast<uint32_t>(story.paragraphCount())) {
        return "cursor " + show(c) + " outside the " + std::to_string(story.paragraphCount()) +
               " lines";
    }
    auto length = static_cast<int32_t>(
        story.atIndex(static_cast<int32_t>(c.line) - 1).paragraph->characterCount());
    if (c.col < 0 || c.col > length) {
        return "cursor " + show(c) + " outside its line of " + std::to_string(length);
    }
    // While a search line is shown incrementally the cursor stands on the match, which "$"
    // puts after the line's last character.
    if (mode == Mode::Normal && !session.engine().parser().commandLineOpen() &&
        !onCharacter(session, c, length)) {
        return "NORMAL-mode cursor " + show(c) + " past the last character of its line of " +
               std::to_string(length);
    }
    if (!session.engine().parser().checkInvariant()) {
        return "parser invariant broken";
    }
    // INSERT mode and a confirm question keep their command's group open for the keys that
    // end it: the typing, the answers.
    if (mode != Mode::Insert && !session.engine().questionPending() &&
        session.editor().undoDepth() != 0) {
        return "undo group left open";
    }
    return {};
}

} // namespace tavik
