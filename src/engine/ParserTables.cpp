// The keys that begin a command, a motion or a count, and the planes derived from them.
// Adding a key: 1. a row below per meaning, with the modes where it holds, the handler, the id
// it reads and a description; 2. for a new id, its row in the command or the motion table.
#include "ParserTables.h"

#include "KeyRowChecks.h"
#include "ParseStates.h"

namespace tavik {
namespace {

using S = ParseStates;
using M = MotionId;
using C = CommandId;

// These three are single mode bits, so a row can join them with | while a plane is built for
// exactly one of them. N is also the mode passed to oneKeyPlane for the NORMAL planes below.
constexpr KeyModes N = kInNormal;
// VISUAL mode has rows of its own where a key acts on the selection instead of waiting for a
// motion: d is an operator in its N row and a plain command in its V row.
constexpr KeyModes V = kInVisual;
// This bit is the state between an operator and its motion, not an editor mode. A row that carries
// it goes to the motion plane, and with that becomes the fallback for the other two modes.
constexpr KeyModes O = kAfterOperator;
// For keys that mean the same in both modes but nothing after an operator. Adding O to such a row
// would move it to the motion plane and let it follow d, c or y.
constexpr KeyModes NV = N | V;
// For i and a, which start a text object. NORMAL mode is left out because its own rows for these
// keys, Insert and Append, come before the fallback.
constexpr KeyModes VO = V | O;
// For keys with one meaning everywhere, such as the motions. NORMAL and VISUAL mode have no rows
// of their own for them and reach them through the motion plane.
constexpr KeyModes NVO = N | V | O;

// Serves the digits 1 to 9 only. The row for 0 is the motion LineStart, so a 0 that begins a
// command moves the cursor and starts no count.
constexpr ParseState kCount = &S::startCount;
// A handler plane holds just the function, not the row, so one handler shared by many keys needs a
// second plane to tell them apart. For w, kMotionHandlers gives this handler and kMotionIds gives
// WordForward.
constexpr ParseState kMotion = &S::motionKey;
// Shared by NORMAL and VISUAL rows, whose ids may differ for the same key: x is DeleteChar in
// NORMAL mode and Delete in VISUAL mode. The id therefore has to come from the plane of the
// current mode.
constexpr ParseState kCommand = &S::commandKey;
// Used by NORMAL rows only, because an operator needs a motion to follow. With a selection the
// range is already known, so the VISUAL rows of the same keys use kCommand.
constexpr ParseState kOperator = &S::operatorKey;
// An empty id for rows whose key names no command or motion by itself, such as counts and
// prefixes. Q is the special case: it takes the operator path in NORMAL mode and the command path
// in VISUAL mode with this id, so it moves the cursor or ends the selection without editing.
constexpr KeyId kNoId{};

// The prefix keys: the next key goes to the prefix's state.
constexpr ParseState kG = &S::prefixKey<&S::gPrefix>;
// The key g has two rows because its next key is read differently after an operator. This state
// first asks whether the key doubles the pending operator, which stands for the current line, and
// only then looks in the after-operator plane of g. In "dge" the e finds WordEndBackward there.
constexpr ParseState kGMotion = &S::prefixKey<&S::gMotionPrefix>;
// For z without a pending operator; the next key is looked up in the z plane of the current mode.
constexpr ParseState kZ = &S::prefixKey<&S::zPrefix>;
// Reads the same z planes as kZ, but in the after-operator plane, where no z row holds. The next
// key is thus used up and the command dropped: in "dzt" the t cancels and does not start a search
// for a character.
constexpr ParseState kZAbort = &S::prefixKey<&S::zAbortPrefix>;
// A separate state from kZ, since z and Z are different keys with planes of their own.
constexpr ParseState kBigZ = &S::prefixKey<&S::bigZPrefix>;
// Its row has NV only, so <C-W> opens no window command while an operator waits for its motion.
constexpr ParseState kWindow = &S::prefixKey<&S::windowPrefix>;
// One state is enough for all three modes, unlike g and z: it asks for the pending mode when the
// next key arrives and picks the plane by it. So "[(" moves the cursor, and "d[(" deletes up to
// the same place.
constexpr ParseState kOpenBracket = &S::prefixKey<&S::openBracketPrefix>;
// Works as kOpenBracket does, with the planes of the other bracket.
constexpr ParseState kCloseBracket = &S::prefixKey<&S::closeBracketPrefix>;
// Reached in VISUAL mode and after an operator. In "diw" the d waits as operator, i leads here,
// and w selects the row "iw" with InnerWord.
constexpr ParseState kInnerObject = &S::prefixKey<&S::innerObjectPrefix>;
// The counterpart for a: "daw" ends in the row "aw" with AWord.
constexpr ParseState kAroundObject = &S::prefixKey<&S::aroundObjectPrefix>;

// A row that serves after an operator lives in the motion plane, which also serves NORMAL and
// VISUAL mode for the keys their own rows leave.
constexpr KeyRow kRows[] = {
    {"1", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"2", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"3", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"4", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"5", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"6", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"7", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"8", NVO, kCount, kNoId, "start a count for the command or motion after it"},
    {"9", NVO, kCount, kNoId, "start a count for the command or motion after it"},

    // Motions.
    {"h", NVO, kMotion, M::Left, "cursor [count] characters left"},
    {"l", NVO, kMotion, M::Right, "cursor [count] characters right"},
    {"j", NVO, kMotion, M::Down, "cursor [count] lines down"},
    {"k", NVO, kMotion, M::Up, "cursor [count] lines up"},
    {"<C-N>", NVO, kMotion, M::Down, "same as j"},
    {"<C-P>", NVO, kMotion, M::Up, "same as k"},
    {"<Backspace>", NVO, kMotion, M::BackspaceLeft,
     "cursor [count] characters backward, across line ends"},
    {"<Space>", NVO, kMotion, M::SpaceRight, "cursor [count] characters forward, across line ends"},
    {"w", NVO, kMotion, M::WordForward, "cursor [count] words forward"},
    {"W", NVO, kMotion, M::BigWordForward, "cursor [count] blank-separated WORDS forward"},
    {"b", NVO, kMotion, M::WordBackward, "cursor [count] words backward"},
    {"B", NVO, kMotion, M::BigWordBackward, "cursor [count] WORDS backward"},
    {"e", NVO, kMotion, M::WordEnd, "cursor forward to the end of word [count]"},
    {"E", NVO, kMotion, M::BigWordEnd, "cursor forward to the end of WORD [count]"},
    {"f", NVO, &S::findCharKey, M::FindChar, "cursor to the [count]th {char} to the right"},
    {"F", NVO, &S::findCharKey, M::FindCharBackward, "cursor to the [count]th {char} to the left"},
    {"t", NVO, &S::findCharKey, M::TillChar,
     "cursor till before the [count]th {char} to the right"},
    {"T", NVO, &S::findCharKey, M::TillCharBackward,
     "cursor till after the [count]th {char} to the left"},
    {";", NVO, kMotion, M::RepeatFind, "repeat the last f, t, F or T [count] times"},
    {",", NVO, kMotion, M::RepeatFindReverse,
     "repeat the last f, t, F or T [count] times, reversed"},
    {"0", NVO, kMotion, M::LineStart, "cursor to the first character of the line"},
    {"^", NVO, kMotion, M::FirstNonBlank, "cursor to the first non-blank character of the line"},
    {"$", NVO, kMotion, M::LineEnd, "cursor to the end of the line, [count]-1 lines down"},
    {"|", NVO, kMotion, M::Column, "cursor to column [count]"},
    {"-", NVO, kMotion, M::LineUp, "cursor to the first non-blank [count] lines up"},
    {"+", NVO, kMotion, M::LineDown, "cursor to the first non-blank [count] lines down"},
    {"<CR>", NVO, kMotion, M::LineDown, "same as +"},
    {"<LF>", NVO, kMotion, M::LineDown, "same as +"},
    {"_", NVO, kMotion, M::LineDownCount, "cursor to the first non-blank [count]-1 lines down"},
    {"G", NVO, kMotion, M::LastLine, "cursor to the last line, or line [count]"},
    {"H", NVO, kMotion, M::ScreenTop, "cursor to line [count] from the top of the window"},
    {"M", NVO, kMotion, M::ScreenMiddle, "cursor to the middle line of the window"},
    {"L", NVO, kMotion, M::ScreenBottom, "cursor to line [count] from the bottom of the window"},
    {"<C-D>", NVO, kMotion, M::HalfPageDown, "scroll down half a window, or [count] lines"},
    {"<C-U>", NVO, kMotion, M::HalfPageUp, "scroll up half a window, or [count] lines"},
    {"<C-F>", NVO, kMotion, M::PageDown, "scroll [count] windows forward"},
    {"<C-B>", NVO, kMotion, M::PageUp, "scroll [count] windows backward"},
    {"(", NVO, kMotion, M::SentenceBackward, "cursor [count] sentences backward"},
    {")", NVO, kMotion, M::SentenceForward, "cursor [count] sentences forward"},
    {"{", NVO, kMotion, M::ParagraphBackward, "cursor [count] paragraphs backward"},
    {"}", NVO, kMotion, M::ParagraphForward, "cursor [count] paragraphs forward"},
    {"%", NVO, kMotion, M::MatchPair,
     "cursor to the next bracket's match, or [count]% into the text"},
    {"/", NVO, &S::searchKey, kNoId, "search forward for the [count]th match of a pattern"},
    {"?", NVO, &S::searchKey, kNoId, "search backward for the [count]th match of a pattern"},
    {"n", NVO, kMotion, M::SearchNext, "repeat the last / or ? [count] times"},
    {"N", NVO, kMotion, M::SearchPrevious, "repeat the last / or ? [count] times, reversed"},
    {"*", NVO, kMotion, M::StarSearch, "search forward for the [count]th word under the cursor"},
    {"#", NVO, kMotion, M::HashSearch, "search backward for the [count]th word under the cursor"},
    {"`", NVO, &S::markJumpKey, M::MarkExact, "cursor to mark {char}"},
    {"'", NVO, &S::markJumpKey, M::MarkLine,
     "cursor to the first non-blank of the line of mark {char}"},
    {"<Left>", NVO, kMotion, M::Left, "same as h"},
    {"<Right>", NVO, kMotion, M::Right, "same as l"},
    {"<Up>", NVO, kMotion, M::Up, "same as k"},
    {"<Down>", NVO, kMotion, M::Down, "same as j"},
    {"<Home>", NVO, kMotion, M::LineStart, "same as 0"},
    {"<End>", NVO, kMotion, M::LineEnd, "same as $"},
    {"<PageUp>", NVO, kMotion, M::PageUp, "same as <C-B>"},
    {"<PageDown>", NVO, kMotion, M::PageDown, "same as <C-F>"},
    {"<C-Left>", NVO, kMotion, M::WordBackward, "same as b"},
    {"<C-Right>", NVO, kMotion, M::WordForward, "same as w"},
    {"<C-Home>", NVO, kMotion, M::FirstLine, "cursor to the first line, or line [count]"},
    {"<C-End>", NVO, kMotion, M::LastLine, "same as G"},
    {"[", NVO, kOpenBracket, kNoId, "start a [ command: [[, [(, [p and others"},
    {"]", NVO, kCloseBracket, kNoId, "start a ] command: ]], ]), ]p and others"},
    {"i", VO, kInnerObject, kNoId, "start an inner text object: iw, ip, i( and others"},
    {"a", VO, kAroundObject, kNoId, "start a text object with its surroundings: aw, a("},
    {"v", O, &S::forceKindKey, kNoId, "after an operator: take the motion characterwise"},
    {"V", O, &S::forceKindKey, kNoId, "after an operator: take the motion linewise"},
    {"<C-V>", O, &S::forceKindKey, kNoId, "after an operator: take the motion blockwise"},
    {"g", O, kGMotion, kNoId, "after an operator: start a g motion: gg, ge, gj and others"},
    {"z", O, kZAbort, kNoId, "after an operator: no z command follows, the next key cancels"},
    // After an operator m replaces it: "dma" sets mark a.
    {"m", NVO, &S::markKey, C::SetMark, "set mark {char} at the cursor"},

    // Commands in both modes.
    {"\"", NV, &S::registerKey, kNoId, "use register {char} for the next delete, yank or put"},
    {"q", NV, &S::recordKey, C::Record, "record the keys typed into register {char}; q stops"},
    {"@", NV, &S::charCommandKey, C::ExecuteRegister,
     "run the keys of register {char} [count] times"},
    {":", NV, &S::colonKey, kNoId, "open the : command line for an ex command"},
    {"g", NV, kG, kNoId, "start a g command or motion: gg, gU, gv and others"},
    {"z", NV, kZ, kNoId, "start a z command: zt, zz, zb and others"},
    {"Z", NV, kBigZ, kNoId, "start ZZ"},
    {"<C-W>", NV, kWindow, kNoId, "start a window command: <C-W>s, <C-W>w and others"},
    {"<C-E>", NV, kCommand, C::ScrollLinesDown, "scroll the window [count] lines down"},
    {"<C-Y>", NV, kCommand, C::ScrollLinesUp, "scroll the window [count] lines up"},
    {"<C-Down>", NV, kCommand, C::ScrollLinesDown, "same as <C-E>"},
    {"<C-Up>", NV, kCommand, C::ScrollLinesUp, "same as <C-Y>"},
    {"<C-]>", NV, kCommand, C::PushJump,
     "jump to a tag: not available, adds the cursor to the jump list"},
    {"<C-V>", NV, kCommand, C::VisualBlock,
     "start blockwise VISUAL mode, or end it (with PassCtrlV off)"},
    {"<C-Q>", NV, kCommand, C::VisualBlock, "same as <C-V>"},
    {"K", NV, kCommand, C::NoActionK, "keyword lookup: not available, ends a selection"},

    // NORMAL mode.
    {"x", N, kCommand, C::DeleteChar, "delete [count] characters under and after the cursor"},
    {"X", N, kCommand, C::DeleteCharBefore, "delete [count] characters before the cursor"},
    {"d", N, kOperator, C::Delete, "delete over a motion; dd deletes [count] lines"},
    {"D", N, kCommand, C::DeleteToEnd, "delete to the end of the line and [count]-1 more lines"},
    {"c", N, kOperator, C::Change, "change over a motion; cc changes [count] lines"},
    {"C", N, kCommand, C::ChangeToEnd, "change to the end of the line and [count]-1 more lines"},
    {"s", N, kCommand, C::SubstituteChar, "delete [count] characters and insert"},
    {"S", N, kCommand, C::SubstituteLine, "change [count] lines"},
    {"y", N, kOperator, C::Yank, "yank over a motion; yy yanks [count] lines"},
    {"Y", N, kCommand, C::YankLines, "yank [count] lines"},
    {"p", N, kCommand, C::PutAfter, "put the register's text after the cursor [count] times"},
    {"P", N, kCommand, C::PutBefore, "put the register's text before the cursor [count] times"},
    {">", N, kOperator, C::ShiftRight, "shift lines right over a motion; >> shifts [count] lines"},
    {"\\<", N, kOperator, C::ShiftLeft, "shift lines left over a motion; << shifts [count] lines"},
    {"=", N, kOperator, C::Format, "format over a motion (only marks [ and ]); == [count] lines"},
    {"~", N, kCommand, C::ToggleCase, "switch the case of [count] characters and move past them"},
    {"r", N, &S::charCommandKey, C::ReplaceChar, "replace [count] characters with {char}"},
    {"R", N, kCommand, C::ReplaceMode, "enter REPLACE mode, typing over the text"},
    {"J", N, kCommand, C::Join, "join [count] lines, at least two"},
    {"i", N, kCommand, C::Insert, "insert text before the cursor [count] times"},
    {"I", N, kCommand, C::InsertFirstNonBlank,
     "insert text before the first non-blank [count] times"},
    {"a", N, kCommand, C::Append, "append text after the cursor [count] times"},
    {"A", N, kCommand, C::AppendLineEnd, "append text at the end of the line [count] times"},
    {"o", N, kCommand, C::OpenBelow, "open a line below the cursor and insert [count] times"},
    {"O", N, kCommand, C::OpenAbove, "open a line above the cursor and insert [count] times"},
    {"u", N, kCommand, C::Undo, "undo [count] changes"},
    {"<C-R>", N, kCommand, C::Redo, "redo [count] changes that u undid"},
    {"U", N, kCommand, C::NoActionU, "undo the line: not available, changes nothing"},
    {".", N, kCommand, C::Repeat, "repeat the last change, with [count] for its count"},
    {"&", N, kCommand, C::RepeatSubstitute,
     "repeat the last :s on [count] lines, without its flags"},
    {"v", N, kCommand, C::VisualChar, "start characterwise VISUAL mode"},
    {"V", N, kCommand, C::VisualLine, "start linewise VISUAL mode"},
    {"<C-A>", N, kCommand, C::Increment, "add [count] to the number at or after the cursor"},
    {"<C-X>", N, kCommand, C::Decrement, "subtract [count] from the number at or after the cursor"},
    {"<C-O>", N, kCommand, C::JumpOlder, "go to the [count]th older place in the jump list"},
    {"<Tab>", N, kCommand, C::JumpNewer, "go to the [count]th newer place in the jump list"},
    {"<C-T>", N, kCommand, C::NoActionCtrlT, "back in the tag list: not available, does nothing"},
    {"<C-^>", N, kCommand, C::AlternateDocument, "edit the alternate document"},
    {"Q", N, kOperator, kNoId, "the motion after it only moves the cursor"},
    {"<Delete>", N, kCommand, C::DeleteChar, "same as x"},
    {"<Insert>", N, kCommand, C::Insert, "same as i"},

    // VISUAL mode: commands act on the selection, operators at once.
    {"d", V, kCommand, C::Delete, "delete the selection"},
    {"x", V, kCommand, C::Delete, "same as d"},
    {"<Delete>", V, kCommand, C::Delete, "same as d"},
    {"D", V, kCommand, C::DeleteToEnd, "delete the selected lines; in a block, to the line ends"},
    {"X", V, kCommand, C::DeleteToEnd, "same as D"},
    {"c", V, kCommand, C::Change, "change the selection"},
    {"s", V, kCommand, C::SubstituteChar, "same as c"},
    {"C", V, kCommand, C::ChangeToEnd, "change the selected lines; in a block, to the line ends"},
    {"S", V, kCommand, C::SubstituteLine, "change the selected lines"},
    {"R", V, kCommand, C::ReplaceMode, "same as S"},
    {"y", V, kCommand, C::Yank, "yank the selection"},
    {"Y", V, kCommand, C::YankLines, "same as y"},
    {"p", V, kCommand, C::PutAfter, "replace the selection with the register's text"},
    {"P", V, kCommand, C::PutBefore, "same as p"},
    {">", V, kCommand, C::ShiftRight, "shift the selected lines right [count] times"},
    {"\\<", V, kCommand, C::ShiftLeft, "shift the selected lines left [count] times"},
    {"=", V, kCommand, C::Format, "format the selection: only marks [ and ], ends it"},
    {"~", V, kCommand, C::ToggleCase, "switch the case of the selection"},
    {"u", V, kCommand, C::LowerCase, "make the selection lower case"},
    {"U", V, kCommand, C::UpperCase, "make the selection upper case"},
    {"r", V, &S::charCommandKey, C::ReplaceChar, "replace every selected character with {char}"},
    {"J", V, kCommand, C::Join, "join the selected lines"},
    {"I", V, kCommand, C::InsertFirstNonBlank,
     "insert at the line's first non-blank, or before a block"},
    {"A", V, kCommand, C::AppendLineEnd, "append at the line's end, or after a block"},
    {"o", V, kCommand, C::VisualSwapEnds, "cursor to the other end of the selection"},
    {"O", V, kCommand, C::VisualSwapEnds, "same as o"},
    {"v", V, kCommand, C::VisualChar, "make the selection characterwise, or end it"},
    {"V", V, kCommand, C::VisualLine, "make the selection linewise, or end it"},
    {"Q", V, kCommand, kNoId, "end the selection"},
};

// The 1 is the number of keys in a row, not of characters: "<C-N>" is a single key. The less-than
// key is written with a backslash because a bare < opens such a name. A false result in this or
// the next two checks stops the build.
static_assert(rowsWellFormed(kRows, 1), "a row is one key with ids and a description");
// A key may have several rows as long as their modes do not overlap. The key v has three, one each
// for O, N and V; giving the O row NV as well would claim both modes twice.
static_assert(keysDistinct(kRows), "no key is in a mode twice");
// Guards the fallback from the motion plane. The O row of v may name O alone because NORMAL and
// VISUAL mode have their own v. If the V row were removed, the O row would begin to serve VISUAL
// mode too, and would have to say VO.
static_assert(fallbacksStated(kRows), "a motion row names the modes it reaches");

// This function and the next two tell oneKeyPlane which part of a row to store. They are constexpr
// because the planes are computed while compiling.
constexpr ParseState handlerOf(const KeyRow& row) {
    return row.handler;
}
// Looks at the id only, without asking whether the row's handler will use it. A result has meaning
// only for a key whose handler reads a command.
constexpr CommandId commandOf(const KeyRow& row) {
    return row.id.command;
}
// The same holds here: the rows for counts and prefixes also pass through the motion plane, with
// kNoId as their id.
constexpr MotionId motionOf(const KeyRow& row) {
    return row.id.motion;
}

} // namespace

// The planes stand outside the unnamed namespace, and the extern declarations in the header give
// them external linkage. Without the include, constexpr would make them local to this source file
// and the parser's other sources would not link. This plane takes the rows with the after-operator
// bit.
constexpr KeyTable<ParseState> kMotionHandlers =
    oneKeyPlane<ParseState>(kRows, kAfterOperator, handlerOf);
// For a key without a NORMAL row of its own, such as w, the parser goes on to kMotionHandlers. An
// own row wins: i is Insert here, although the motion plane has i as a text object prefix.
constexpr KeyTable<ParseState> kNormalHandlers = oneKeyPlane<ParseState>(kRows, N, handlerOf);
// VISUAL mode has no row of its own for i, so there the fallback does apply and i starts a text
// object.
constexpr KeyTable<ParseState> kVisualHandlers = oneKeyPlane<ParseState>(kRows, V, handlerOf);
// Must be built from the same rows and mode as kMotionHandlers, since a key's handler and id are
// found separately. With different modes a key could get the handler of one row and the id of
// another.
constexpr KeyTable<MotionId> kMotionIds = oneKeyPlane<MotionId>(kRows, kAfterOperator, motionOf);
// Pairs with kNormalHandlers. In "dw" the d gives operatorKey there and Delete here; the w then
// takes its handler and id from the two motion planes.
constexpr KeyTable<CommandId> kNormalCommandIds = oneKeyPlane<CommandId>(kRows, N, commandOf);
// Pairs with kVisualHandlers. It has to be separate from the NORMAL ids because keys change
// meaning: u is Undo there and LowerCase here.
constexpr KeyTable<CommandId> kVisualCommandIds = oneKeyPlane<CommandId>(kRows, V, commandOf);

// The planes keep only handlers and ids, so the key texts, modes and descriptions are to be had
// from these rows alone. The span views a static array and stays valid for the whole run; a key
// with several meanings appears once for each row.
std::span<const KeyRow> oneKeyRows() {
    return kRows;
}

} // namespace tavik
