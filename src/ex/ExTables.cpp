// The three ex command tables in their row order, and the name lookup over them.
#include "ExCommands.h"
#include "ExConfigCommands.h"

#include <array>

namespace tavik {

namespace {

/// A row of the range table.
struct RangeRow {
    // The part of the name that must be typed in full. It is never empty in these tables, so an
    // empty name matches no row.
    const char* abbreviation;
    // What may follow the abbreviation, in whole or cut short at any letter. An empty string means
    // the name has no longer form: t matches only as t.
    const char* rest;
    // Also what followOf in Global.cpp compares to choose how :g tracks its lines, so rows that
    // share a handler, such as co and t, are followed alike. A handler with no entry in
    // kFollowRows gets bookmarks.
    ExHandler handler;
    bool bangAllowed;
    DefaultFirst defaultFirst;
    DefaultLast defaultLast;
    // Stays in the table: findExRow does not copy it into the ExRow.
    const char* description;
};

/// A row of the file-command table; its handler is in the parallel table below.
struct FileRow {
    const char* abbreviation;
    const char* rest;
    DefaultFirst defaultFirst;
    DefaultLast defaultLast;
    // Comes after the two line defaults here but before them in RangeRow. Rows are filled by
    // position, so a row moved between the tables needs its cells reordered.
    bool bangAllowed;
    const char* description;
};

/// A row of the no-range table.
struct NoRangeRow {
    // These rows hold no line defaults, so findExRow has none to pass on for them.
    const char* abbreviation;
    const char* rest;
    ExHandler handler;
    bool bangAllowed;
    const char* description;
};

// Short cell values for the tables. F1 belongs in the defaultFirst column and L1 in the
// defaultLast one: g, v and sor pair F1 with LE, while d pairs C with L1, and j alone uses LN.
constexpr bool B = true;
constexpr bool _ = false;
constexpr DefaultFirst C = DefaultFirst::CursorLine;
constexpr DefaultFirst F1 = DefaultFirst::FirstLine;
constexpr DefaultLast L1 = DefaultLast::First;
constexpr DefaultLast LN = DefaultLast::NextLine;
constexpr DefaultLast LE = DefaultLast::LastLine;

// The size must equal the number of rows. With too few rows the array still compiles, its tail
// filled with null names that matchName would read through. Names are case-sensitive, which is why
// p and P, or n and N, have rows of their own.
constexpr std::array<RangeRow, 31> kRangeRows{{
    {"d", "elete", exDelete, _, C, L1, "delete lines"},
    {"y", "ank", exYank, _, C, L1, "yank lines"},
    {"j", "oin", exJoin, B, C, LN, "join lines"},
    {"pu", "t", exPut, B, C, L1, "put a register as lines"},
    {"co", "py", exCopy, _, C, L1, "copy lines"},
    {"t", "", exCopy, _, C, L1, "copy lines (same as co)"},
    {"m", "ove", exMove, _, C, L1, "move lines"},
    {"p", "rint", exPrint, _, C, L1, "print lines"},
    {"P", "rint", exPrint, _, C, L1, "print lines (same as p)"},
    {"nu", "mber", exNumber, _, C, L1, "print lines with numbers"},
    {"#", "", exNumber, _, C, L1, "print lines with numbers (same as nu)"},
    {"s", "ubstitute", exSubstitute, B, C, L1, "substitute"},
    {"&", "", exRepeatSubstitute, _, C, L1, "repeat substitute"},
    {"g", "lobal", exGlobal, B, F1, LE, "global"},
    {"v", "global", exVglobal, B, F1, LE, "inverted global"},
    {"norm", "al", exNormal, B, C, L1, "run keys as typed in NORMAL mode"},
    {"sor", "t", exSort, B, F1, LE, "sort lines"},
    {"delm", "ark", exDeleteMarks, _, C, L1, "delete marks"},
    {"b", "uffer", exBuffer, _, C, L1, "go to document N"},
    {"bn", "ext", exNextBuffer, _, C, L1, "next document"},
    {"bp", "revious", exPreviousBuffer, _, C, L1, "previous document"},
    {"ls", "", exListBuffers, _, C, L1, "list documents"},
    {"buffers", "", exListBuffers, _, C, L1, "list documents (same as ls)"},
    {"noh", "lsearch", exNohlsearch, _, C, L1, "clear search highlighting"},
    {"bd", "elete", exDeleteBuffer, _, C, L1, "remove a document from the list"},
    {">", "", exIndent, _, C, L1, "indent lines"},
    {"<", "", exOutdent, _, C, L1, "outdent lines"},
    {"u", "ndo", exUndo, _, C, L1, "undo"},
    {"red", "o", exRedo, _, C, L1, "redo"},
    {"n", "ext", exNextBuffer, _, C, L1, "next document (same as bn)"},
    {"N", "ext", exPreviousBuffer, _, C, L1, "previous document (same as bp)"},
}};

// The position of a row picks its handler: w is at index 5, and so is exWrite in kFileHandlers.
// Insert, remove or move a row in both tables at once, since a shifted handler list still compiles
// and runs the wrong command.
constexpr std::array<FileRow, 13> kFileRows{{
    {"sp", "lit", C, L1, _, "split the document window"},
    {"new", "", C, L1, _, "create a new document"},
    {"q", "uit", C, L1, B, "close the document"},
    {"e", "dit", C, L1, _, "show the host's file-open dialog"},
    {"wq", "", C, L1, _, "save and close"},
    {"w", "rite", C, L1, B, "save"},
    {"x", "it", C, L1, _, "save and close (same as wq)"},
    {"wa", "ll", C, L1, _, "save all documents"},
    {"qa", "ll", C, L1, _, "close all documents"},
    {"clo", "se", C, L1, _, "close the window"},
    {"f", "ile", C, L1, _, "show the file information"},
    {"xa", "ll", C, L1, _, "save all and close all"},
    {"wqa", "ll", C, L1, _, "save all and close all (same as xa)"},
}};

/// The file commands' handlers, row for row.
constexpr std::array<ExHandler, kFileRows.size()> kFileHandlers{
    exSplit,    exNew,     exQuit,        exEdit,     exWriteQuit,    exWrite,        exWriteQuit,
    exWriteAll, exQuitAll, exCloseWindow, exFileInfo, exWriteQuitAll, exWriteQuitAll,
};

// In the mapping rows the first two template arguments differ only where a bang is allowed: map,
// no and unm. The others pass the same classes twice. The last argument of configMap is true for
// the map rows and false for the noremap ones.
constexpr std::array<NoRangeRow, 24> kNoRangeRows{{
    {"se", "t", exConfig<configSet>, _, "set options"},
    {"map", "", exConfig<configMap<kMapCommandClasses, kMapBangClasses, true>>, B, "map keys"},
    {"nm", "ap", exConfig<configMap<kMapNormal, kMapNormal, true>>, _, "map keys in NORMAL mode"},
    {"vm", "ap", exConfig<configMap<kMapVisual, kMapVisual, true>>, _, "map keys in VISUAL mode"},
    {"om", "ap", exConfig<configMap<kMapOperator, kMapOperator, true>>, _,
     "map keys after an operator"},
    {"im", "ap", exConfig<configMap<kMapInsert, kMapInsert, true>>, _, "map keys in INSERT mode"},
    {"lm", "ap", exConfig<configMap<kLanguageClasses, kLanguageClasses, true>>, _,
     "map keys in language mode"},
    {"cm", "ap", exConfig<configMap<kMapCommandLine, kMapCommandLine, true>>, _,
     "map keys on the command line"},
    {"no", "remap", exConfig<configMap<kMapCommandClasses, kMapBangClasses, false>>, B,
     "map keys without remapping"},
    {"nn", "oremap", exConfig<configMap<kMapNormal, kMapNormal, false>>, _,
     "map NORMAL keys without remapping"},
    {"vn", "oremap", exConfig<configMap<kMapVisual, kMapVisual, false>>, _,
     "map VISUAL keys without remapping"},
    {"ono", "remap", exConfig<configMap<kMapOperator, kMapOperator, false>>, _,
     "map keys after an operator without remapping"},
    {"ino", "remap", exConfig<configMap<kMapInsert, kMapInsert, false>>, _,
     "map INSERT keys without remapping"},
    {"ln", "oremap", exConfig<configMap<kLanguageClasses, kLanguageClasses, false>>, _,
     "map language keys without remapping"},
    {"cno", "remap", exConfig<configMap<kMapCommandLine, kMapCommandLine, false>>, _,
     "map command-line keys without remapping"},
    {"unm", "ap", exConfig<configUnmap<kMapCommandClasses, kMapBangClasses>>, B,
     "remove a mapping"},
    {"nun", "map", exConfig<configUnmap<kMapNormal, kMapNormal>>, _, "remove a NORMAL mapping"},
    {"vu", "nmap", exConfig<configUnmap<kMapVisual, kMapVisual>>, _, "remove a VISUAL mapping"},
    {"ou", "nmap", exConfig<configUnmap<kMapOperator, kMapOperator>>, _,
     "remove an operator mapping"},
    {"iu", "nmap", exConfig<configUnmap<kMapInsert, kMapInsert>>, _, "remove an INSERT mapping"},
    {"lu", "nmap", exConfig<configUnmap<kLanguageClasses, kLanguageClasses>>, _,
     "remove a language mapping"},
    {"cu", "nmap", exConfig<configUnmap<kMapCommandLine, kMapCommandLine>>, _,
     "remove a command-line mapping"},
    {"\"", "", exComment, B, "a comment, which does nothing"},
    {"ve", "rsion", exConfig<configVersion>, _, "show the version text"},
}};

} // namespace

// Matches the typed name in two stages sharing the index i: all of the abbreviation, then any
// leading part of rest. For "d" and "elete", the names d, del and delete match, while deletes does
// not.
bool matchName(TextSpan typed, const char* abbreviation, const char* rest) {
    uint32_t i = 0;
    for (; abbreviation[i] != '\0'; ++i) {
        // The length is tested first, as typed may be shorter than the abbreviation. The cast
        // keeps a name byte from widening to a negative value where char is signed.
        if (i >= typed.length || typed[i] != static_cast<unsigned char>(abbreviation[i])) {
            return false;
        }
    }
    // Here i goes on from the end of the abbreviation while r starts rest at 0. With delm against
    // "d" and "elete", e and l match, then m meets e at r = 2 and the row is refused, which leaves
    // the name to the delm row.
    for (uint32_t r = 0; i < typed.length; ++i, ++r) {
        // Testing for the terminator first refuses a name longer than the full one and keeps r
        // from running past the end of rest.
        if (rest[r] == '\0' || typed[i] != static_cast<unsigned char>(rest[r])) {
            return false;
        }
    }
    return true;
}

// Searches the range, file and no-range tables in that order and takes the first row that matches.
// A new row must therefore not accept a spelling an earlier one takes: un is undo and nu is
// number, so the unmapping rows start at unm and nun. When nothing matches, out keeps what it
// held.
bool findExRow(TextSpan name, ExRow& out) {
    for (const RangeRow& row : kRangeRows) {
        if (matchName(name, row.abbreviation, row.rest)) {
            out = ExRow{ExTable::Range,  row.abbreviation, row.rest,       row.handler,
                        row.bangAllowed, row.defaultFirst, row.defaultLast};
            return true;
        }
    }
    if (!name.empty()) {
        // Walks by index rather than by row because the same index selects the handler in the
        // parallel table.
        for (uint32_t i = 0; i < kFileRows.size(); ++i) {
            const FileRow& row = kFileRows[i];
            if (matchName(name, row.abbreviation, row.rest)) {
                out = ExRow{ExTable::File,   row.abbreviation, row.rest,       kFileHandlers[i],
                            row.bangAllowed, row.defaultFirst, row.defaultLast};
                return true;
            }
        }
    }
    for (const NoRangeRow& row : kNoRangeRows) {
        if (matchName(name, row.abbreviation, row.rest)) {
            // Only five values are given, so the line defaults of ExRow take their own initial
            // values.
            out = ExRow{ExTable::NoRange, row.abbreviation, row.rest, row.handler, row.bangAllowed};
            return true;
        }
    }
    return false;
}

} // namespace tavik
