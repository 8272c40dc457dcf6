// The keys after a prefix key, and each prefix's planes derived from them. Adding a key: 1. a
// row below with the modes where it holds (a motion serves all three), the handler, the id, its
// variant letter and a description; 2. for a new id, its row in the command or motion table.
// A new prefix also needs its first-key row in ParserTables.cpp, its planes here and a state.
#include "ParserTables.h"

#include "KeyRowChecks.h"
#include "ParseStates.h"

namespace tavik {
namespace {

using S = ParseStates;
using M = MotionId;
using C = CommandId;

// For commands and operators. After an operator these rows do not hold, so a key such as J in
// "dgJ" finds no row and the pending command is dropped.
constexpr KeyModes NV = kInNormal | kInVisual;
// For the text objects: in NORMAL mode i and a begin an insert, so their prefix states are not
// entered from there.
constexpr KeyModes VO = kInVisual | kAfterOperator;
// For motions, which move the cursor, extend the selection or give an operator its range.
constexpr KeyModes NVO = kInNormal | kInVisual | kAfterOperator;

// Unlike the one-key handlers, these receive the whole row, so the id and the variant letter
// arrive together and no separate id planes are needed.
constexpr PrefixedHandler kMotion = &S::prefixedMotion;
// Passes the row's id and letter on to completeCommand, which ends the command; no further key is
// read.
constexpr PrefixedHandler kCommand = &S::prefixedCommand;
// One NV row serves both modes here, where the one-key table has an operator row and a command
// row. The handler passes on only the id, so a variant letter in an operator row would have no
// effect.
constexpr PrefixedHandler kOperator = &S::prefixedOperator;

// The letter before the description separates keys that share an id: gj is Down with g, while j in
// the one-key table is plain Down. A 0 means no variant. Keys with the same id and letter are
// synonyms, as i(, i) and ib are. Rows may be reordered freely, because the planes are derived
// from their positions at each build, but the table must stay small enough for prefixedRow's
// one-byte index.
constexpr PrefixedRow kRows[] = {
    {"gg", NVO, kMotion, M::FirstLine, 0, "cursor to the first line, or line [count]"},
    {"ge", NVO, kMotion, M::WordEndBackward, 0, "cursor backward to the end of word [count]"},
    {"gE", NVO, kMotion, M::BigWordEndBackward, 0, "cursor backward to the end of WORD [count]"},
    {"gj", NVO, kMotion, M::Down, u'g', "cursor [count] display lines down"},
    {"gk", NVO, kMotion, M::Up, u'g', "cursor [count] display lines up"},
    {"g0", NVO, kMotion, M::LineStart, u'g', "cursor to the first character of the display line"},
    {"g^", NVO, kMotion, M::FirstNonBlank, u'g',
     "cursor to the first non-blank of the display line"},
    {"g$", NVO, kMotion, M::LineEnd, u'g', "cursor to the end of the display line"},
    {"g*", NVO, kMotion, M::StarSearch, u'g', "like *, also matching inside longer words"},
    {"g#", NVO, kMotion, M::HashSearch, u'g', "like #, also matching inside longer words"},
    {"gn", NVO, kMotion, M::SearchMatch, 0,
     "select the match of the last search under or after the cursor"},
    {"gN", NVO, kMotion, M::SearchMatch, u'N', "like gn, the previous match"},
    {"gd", NVO, kMotion, M::GotoDefinition, 0,
     "cursor to the word's first use in the current function"},
    {"gU", NV, kOperator, C::UpperCase, 0, "make upper case over a motion, or the selection"},
    {"gu", NV, kOperator, C::LowerCase, 0, "make lower case over a motion, or the selection"},
    {"g~", NV, kOperator, C::ToggleCase, 0, "switch the case over a motion, or of the selection"},
    {"gq", NV, kOperator, C::Format, 0, "same as ="},
    {"gJ", NV, kCommand, C::Join, u'x', "join [count] lines without inserting or removing spaces"},
    {"gp", NV, kCommand, C::PutAfter, u'x', "like p, leaving the cursor after the new text"},
    {"gP", NV, kCommand, C::PutBefore, u'x', "like P, leaving the cursor after the new text"},
    {"gi", NV, kCommand, C::InsertAtLastInsert, 0, "insert where INSERT mode was last left"},
    {"gI", NV, kCommand, C::InsertColumnZero, 0, "insert text in column 0 [count] times"},
    {"gv", NV, kCommand, C::Reselect, 0, "select the last selection again"},
    {"gf", NV, kCommand, C::GotoFile, 0, "edit the file under the cursor: not available"},
    {"gS", NV, kCommand, C::NoActionGS, 0, "changes nothing and ends a selection"},
    {"gt", NV, kCommand, C::NextDocument, 0, "go to the next document"},
    {"gT", NV, kCommand, C::PreviousDocument, 0, "go to the previous document"},

    {"zt", NV, kCommand, C::ScrollTop, 0, "line [count] to the top of the window"},
    {"z<CR>", NV, kCommand, C::ScrollTop, u'x', "like zt, cursor to the first non-blank"},
    {"zz", NV, kCommand, C::ScrollMiddle, 0, "line [count] to the middle of the window"},
    {"z.", NV, kCommand, C::ScrollMiddle, u'x', "like zz, cursor to the first non-blank"},
    {"zb", NV, kCommand, C::ScrollBottom, 0, "line [count] to the bottom of the window"},
    {"z-", NV, kCommand, C::ScrollBottom, u'x', "like zb, cursor to the first non-blank"},
    {"zf", NV, kOperator, C::FoldCreate, 0, "fold over a motion: not available, ends a selection"},
    {"zd", NV, kCommand, C::FoldDelete, 0, "delete a fold: not available, ends a selection"},
    {"zo", NV, kCommand, C::FoldOpen, 0, "open a fold: not available, ends a selection"},
    {"zc", NV, kCommand, C::FoldClose, 0, "close a fold: not available, ends a selection"},
    {"za", NV, kCommand, C::FoldToggle, 0, "toggle a fold: not available, ends a selection"},
    {"zA", NV, kCommand, C::FoldToggleAll, 0, "toggle folds: not available, ends a selection"},
    {"zM", NV, kCommand, C::FoldCloseAll, 0, "close all folds: not available, ends a selection"},
    {"zR", NV, kCommand, C::FoldOpenAll, 0, "open all folds: not available, ends a selection"},

    {"ZZ", NV, kCommand, C::SaveAndClose, 0, "save the document and close it"},

    {"<C-W>w", NV, kCommand, C::NextWindow, 0, "go to the other pane of the window"},
    {"<C-W>W", NV, kCommand, C::NextWindow, 0, "same as <C-W>w"},
    {"<C-W><C-W>", NV, kCommand, C::NextWindow, 0, "same as <C-W>w"},
    {"<C-W>k", NV, kCommand, C::WindowAbove, 0, "go to the pane above"},
    {"<C-W><Up>", NV, kCommand, C::WindowAbove, 0, "same as <C-W>k"},
    {"<C-W>j", NV, kCommand, C::WindowBelow, 0, "go to the pane below"},
    {"<C-W><Down>", NV, kCommand, C::WindowBelow, 0, "same as <C-W>j"},
    {"<C-W>s", NV, kCommand, C::SplitWindow, 0, "split the window into two panes"},
    {"<C-W>S", NV, kCommand, C::SplitWindow, 0, "same as <C-W>s"},
    {"<C-W>c", NV, kCommand, C::CloseWindow, 0, "close the pane, or the document in its last pane"},
    {"<C-W>C", NV, kCommand, C::CloseWindow, 0, "same as <C-W>c"},

    {"[[", NVO, kMotion, M::SectionBackward, 0, "cursor [count] sections backward"},
    {"[]", NVO, kMotion, M::SectionEndBackward, 0, "cursor [count] section ends backward"},
    {"[(", NVO, kMotion, M::UnmatchedParenBackward, 0,
     "cursor to the [count]th unclosed ( before it"},
    {"[{", NVO, kMotion, M::UnmatchedBraceBackward, 0,
     "cursor to the [count]th unclosed { before it"},
    // Only without an operator: a word processor's text has no indent to match, so [p is P.
    {"[p", NV, kCommand, C::PutBracketed, u'P', "same as P"},
    {"[P", NV, kCommand, C::PutBracketed, u'P', "same as P"},
    {"]]", NVO, kMotion, M::SectionForward, 0, "cursor [count] sections forward"},
    {"][", NVO, kMotion, M::SectionEndForward, 0, "cursor [count] section ends forward"},
    {"])", NVO, kMotion, M::UnmatchedParenForward, 0,
     "cursor to the [count]th unclosed ) after it"},
    {"]}", NVO, kMotion, M::UnmatchedBraceForward, 0,
     "cursor to the [count]th unclosed } after it"},
    {"]p", NV, kCommand, C::PutBracketed, u'p', "same as p"},
    {"]P", NV, kCommand, C::PutBracketed, u'P', "same as P"},

    {"iw", VO, kMotion, M::InnerWord, 0, "inner word: [count] words or runs of blanks"},
    {"aw", VO, kMotion, M::AWord, 0, "a word: [count] words with their blanks"},
    {"iW", VO, kMotion, M::InnerBigWord, 0, "inner WORD"},
    {"aW", VO, kMotion, M::ABigWord, 0, "a WORD with its blanks"},
    {"is", VO, kMotion, M::InnerSentence, 0, "inner sentence"},
    {"as", VO, kMotion, M::ASentence, 0, "a sentence with its blanks"},
    {"ip", VO, kMotion, M::InnerParagraph, 0, "inner paragraph"},
    {"ap", VO, kMotion, M::AParagraph, 0, "a paragraph with the blank lines after it"},
    {"i(", VO, kMotion, M::InnerParen, 0, "inside the ( ) around the cursor"},
    {"a(", VO, kMotion, M::AParen, 0, "the ( ) around the cursor, with the parentheses"},
    {"i)", VO, kMotion, M::InnerParen, 0, "same as i("},
    {"a)", VO, kMotion, M::AParen, 0, "same as a("},
    {"ib", VO, kMotion, M::InnerParen, 0, "same as i("},
    {"ab", VO, kMotion, M::AParen, 0, "same as a("},
    {"i{", VO, kMotion, M::InnerBrace, 0, "inside the { } around the cursor"},
    {"a{", VO, kMotion, M::ABrace, 0, "the { } around the cursor, with the braces"},
    {"i}", VO, kMotion, M::InnerBrace, 0, "same as i{"},
    {"a}", VO, kMotion, M::ABrace, 0, "same as a{"},
    {"iB", VO, kMotion, M::InnerBrace, 0, "same as i{"},
    {"aB", VO, kMotion, M::ABrace, 0, "same as a{"},
    {"i[", VO, kMotion, M::InnerBracket, 0, "inside the [ ] around the cursor"},
    {"a[", VO, kMotion, M::ABracket, 0, "the [ ] around the cursor, with the brackets"},
    {"i]", VO, kMotion, M::InnerBracket, 0, "same as i["},
    {"a]", VO, kMotion, M::ABracket, 0, "same as a["},
    {"i\\<", VO, kMotion, M::InnerAngle, 0, "inside the < > around the cursor"},
    {"a\\<", VO, kMotion, M::AAngle, 0, "the < > around the cursor, with the angle brackets"},
    {"i>", VO, kMotion, M::InnerAngle, 0, "same as i\\<"},
    {"a>", VO, kMotion, M::AAngle, 0, "same as a\\<"},
    {"i'", VO, kMotion, M::InnerSingleQuote, 0, "inside the single quotes around the cursor"},
    {"a'", VO, kMotion, M::ASingleQuote, 0,
     "the single-quoted text around the cursor, quotes and all"},
    {"i\"", VO, kMotion, M::InnerDoubleQuote, 0, "inside the double quotes around the cursor"},
    {"a\"", VO, kMotion, M::ADoubleQuote, 0,
     "the double-quoted text around the cursor, quotes and all"},
    {"it", VO, kMotion, M::InnerTag, 0, "inside the tag block around the cursor"},
    {"at", VO, kMotion, M::ATag, 0, "the tag block around the cursor, with its tags"},
};

// The order matters: the plane definitions below pick their prefix by position. A new prefix
// belongs at the end; put before "z", it would shift every later position and give kZPlanes the
// keys of another prefix.
constexpr const char* kPrefixes[] = {"g", "z", "Z", "<C-W>", "[", "]", "i", "a"};

// Two keys, however long their names: "<C-W><C-W>" is two, and so is i followed by the escaped
// less-than sign.
static_assert(rowsWellFormed(kRows, 2), "a row is two keys with ids and a description");
// This concerns keys, not ids. Two rows for the same keys are allowed only if their modes do not
// overlap; otherwise a plane would have two candidates for one entry.
static_assert(keysDistinct(kRows), "no keys are in a mode twice");
// Catches a row whose prefix is absent from the list and which would therefore land in no plane.
// It sees only the rows and the list, so it cannot tell whether each plane below uses the right
// position.
static_assert(prefixesKnown(kRows, kPrefixes), "every row's first key is a prefix with planes");

} // namespace

// Read by two states: gPrefix with the current mode and gMotionPrefix with the after-operator
// mode. As in ParserTables.cpp, the header's extern declaration makes the constant visible to
// other sources.
constexpr PrefixPlanes kGPlanes = prefixPlanes(kRows, kPrefixes[0]);
// All z rows are NV, which leaves the after-operator plane empty, and zAbortPrefix relies on that
// to cancel. A z row with the after-operator bit would run from that state instead.
constexpr PrefixPlanes kZPlanes = prefixPlanes(kRows, kPrefixes[1]);
// Holds a single pair, ZZ; after Z, every other key drops the command.
constexpr PrefixPlanes kBigZPlanes = prefixPlanes(kRows, kPrefixes[2]);
// The state reads these with the current mode, and <C-W> itself is a possible second key.
constexpr PrefixPlanes kWindowPlanes = prefixPlanes(kRows, kPrefixes[3]);
// Mixes motions for all modes with NV commands. After an operator "[(" is found, but "[p" is not,
// so "d[p" is dropped.
constexpr PrefixPlanes kOpenBracketPlanes = prefixPlanes(kRows, kPrefixes[4]);
// The first key alone decides the plane: "][" belongs here and "[]" to the planes above.
constexpr PrefixPlanes kCloseBracketPlanes = prefixPlanes(kRows, kPrefixes[5]);
// Every row is VO, so the NORMAL plane of this prefix is empty.
constexpr PrefixPlanes kInnerObjectPlanes = prefixPlanes(kRows, kPrefixes[6]);
// Has the same second keys as the planes for i, each with the id of the object that includes its
// surroundings.
constexpr PrefixPlanes kAroundObjectPlanes = prefixPlanes(kRows, kPrefixes[7]);

// A plane stores a row's position in the whole table plus one, leaving 0 to mean no row. The row
// "zt" is the 28th, so t in kZPlanes gives 28 and the result is kRows[27]. One byte reaches up to
// index 255, that is kRows[254]. The pointer refers to a static table, so the caller may keep it
// and must not free it; on null, afterPrefix drops the command.
const PrefixedRow* prefixedRow(const PrefixPlanes& planes, KeyModes mode, KeyStroke key) {
    const uint8_t index = planes.plane(mode).lookup(key);
    return index == 0 ? nullptr : &kRows[index - 1];
}

// Covers the rows of all prefixes together, descriptions included. Someone who wants one prefix
// has to select by the first key.
std::span<const PrefixedRow> prefixedRows() {
    return kRows;
}

} // namespace tavik
