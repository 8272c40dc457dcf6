// A numbered set of bookmarks that pins lines while a command edits around them.
#pragma once

#include "Positions.h"
#include "foundation/Status.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <vector>

namespace tavik {

class WindowEditor;

/// Entries are bookmarks named "_Tavik_MarkBank_<bank>_<entry>_" in the document itself, so
/// the host moves them with every edit and its undo removes them again.
class MarkBank {
public:
    MarkBank(WindowEditor& editor, uint32_t story);

    /// Records a position as the next entry; an entry that failed reads as unknown.
    Status add(MatchPos pos);
    /// The entry's current position; false when it is unknown, gone or in another story.
    bool get(uint32_t index, MatchPos& out) const;
    /// Records a whole line as the next entry: its first character (or its paragraph mark),
    /// so that deleting the line, or joining it to the one above, empties or moves the entry.
    Status addLine(uint32_t line);
    /// The line of an entry made by addLine; false once that line was deleted or joined.
    bool lineAt(uint32_t index, uint32_t& line) const;
    /// Removes every entry's bookmark from the document.
    void clear();
    uint32_t entryCount() const { return entryCount_; }
    uint32_t bankNumber() const { return bankNumber_; }
    /// The bookmark name of one entry.
    WideString entryName(uint32_t index) const;

private:
    WindowEditor* editor_;
    uint32_t story_;
    uint32_t bankNumber_;
    uint32_t entryCount_ = 0;
    /// Entries of addLine that had to be collapsed (an empty last line): only the column tells.
    std::vector<bool> collapsed_;
};

} // namespace tavik
