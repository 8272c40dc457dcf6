// Adding a key: 1. give it a row in each list below whose mode it serves, with its handler and
// the id that handler reads (None for counts and prefix keys); 2. a key that may follow an
// operator goes into the motion rows; 3. add the key and its id to ParserTablesTest.cpp.
#include "ParserTables.h"

#include "ParseStates.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {
namespace {

using S = ParseStates;
using M = MotionId;
using C = CommandId;

constexpr TableKey ch(char c) {
    return {KeyPlane::Char, static_cast<uint8_t>(c)};
}
constexpr TableKey ctrl(char c) {
    return {KeyPlane::Char, static_cast<uint8_t>(ctrlChar(c))};
}
constexpr TableKey vk(uint32_t code) {
    return {KeyPlane::VirtualKey, static_cast<uint8_t>(code)};
}
constexpr TableKey ctrlVk(uint32_t code) {
    return {KeyPlane::CtrlVirtualKey, static_cast<uint8_t>(code)};
}

constexpr ParseState kCount = &S::startCount;

// The keys that may follow an operator; in both modes the keys that no mode row claims.
constexpr KeyRow<MotionId> kMotionRows[] = {
    {ch('1'), kCount, M::None},
    {ch('2'), kCount, M::None},
    {ch('3'), kCount, M::None},
    {ch('4'), kCount, M::None},
    {ch('5'), kCount, M::None},
    {ch('6'), kCount, M::None},
    {ch('7'), kCount, M::None},
    {ch('8'), kCount, M::None},
    {ch('9'), kCount, M::None},
    {ch('w'), &S::motionKey, M::WordForward},
    {ch('W'), &S::motionKey, M::BigWordForward},
    {ch('b'), &S::motionKey, M::WordBackward},
    {ch('B'), &S::motionKey, M::BigWordBackward},
    {ch('e'), &S::motionKey, M::WordEnd},
    {ch('E'), &S::motionKey, M::BigWordEnd},
    {ch('t'), &S::findCharKey, M::TillChar},
    {ch('T'), &S::findCharKey, M::TillCharBackward},
    {ch('f'), &S::findCharKey, M::FindChar},
    {ch('F'), &S::findCharKey, M::FindCharBackward},
    {ch(';'), &S::motionKey, M::RepeatFind},
    {ch(','), &S::motionKey, M::RepeatFindReverse},
    {ch('h'), &S::motionKey, M::Left},
    {ch('j'), &S::motionKey, M::Down},
    {ctrl('N'), &S::motionKey, M::Down},
    {ch('k'), &S::motionKey, M::Up},
    {ctrl('P'), &S::motionKey, M::Up},
    {ch('l'), &S::motionKey, M::Right},
    {ch('H'), &S::motionKey, M::ScreenTop},
    {ch('M'), &S::motionKey, M::ScreenMiddle},
    {ch('L'), &S::motionKey, M::ScreenBottom},
    {ch('n'), &S::motionKey, M::SearchNext},
    {ch('N'), &S::motionKey, M::SearchPrevious},
    {ch('*'), &S::motionKey, M::StarSearch},
    {ch('#'), &S::motionKey, M::HashSearch},
    {ch('0'), &S::motionKey, M::LineStart},
    {ch('^'), &S::motionKey, M::FirstNonBlank},
    {ch('$'), &S::motionKey, M::LineEnd},
    {ch('`'), &S::markJumpKey, M::MarkExact},
    {ch('\''), &S::markJumpKey, M::MarkLine},
    {ch('G'), &S::motionKey, M::LastLine},
    {ch('%'), &S::motionKey, M::MatchPair},
    {ctrl('D'), &S::motionKey, M::HalfPageDown},
    {ctrl('U'), &S::motionKey, M::HalfPageUp},
    {ctrl('F'), &S::motionKey, M::PageDown},
    {ctrl('B'), &S::motionKey, M::PageUp},
    {ch('('), &S::motionKey, M::SentenceBackward},
    {ch(')'), &S::motionKey, M::SentenceForward},
    {ch('{'), &S::motionKey, M::ParagraphBackward},
    {ch('}'), &S::motionKey, M::ParagraphForward},
    {ch('-'), &S::motionKey, M::LineUp},
    {ch('+'), &S::motionKey, M::LineDown},
    {ctrl('J'), &S::motionKey, M::LineDown},
    {ctrl('M'), &S::motionKey, M::LineDown},
    {ch('_'), &S::motionKey, M::LineDownCount},
    {ctrl('H'), &S::motionKey, M::BackspaceLeft},
    {ch(' '), &S::motionKey, M::SpaceRight},
    {ch('|'), &S::motionKey, M::Column},
    {vk(kVkRight), &S::motionKey, M::Right},
    {vk(kVkLeft), &S::motionKey, M::Left},
    {vk(kVkUp), &S::motionKey, M::Up},
    {vk(kVkDown), &S::motionKey, M::Down},
    {vk(kVkHome), &S::motionKey, M::LineStart},
    {vk(kVkEnd), &S::motionKey, M::LineEnd},
    {vk(kVkPageUp), &S::motionKey, M::PageUp},
    {vk(kVkPageDown), &S::motionKey, M::PageDown},
    {ctrlVk(kVkRight), &S::motionKey, M::WordForward},
    {ctrlVk(kVkLeft), &S::motionKey, M::WordBackward},
    {ctrlVk(kVkHome), &S::motionKey, M::FirstLine},
    {ctrlVk(kVkEnd), &S::motionKey, M::LastLine},
    {ch('i'), &S::prefixKey<&S::innerObjectPrefix>, M::None},
    {ch('a'), &S::prefixKey<&S::aroundObjectPrefix>, M::None},
    {ch('/'), &S::searchKey, M::None},
    {ch('?'), &S::searchKey, M::None},
    {ch('v'), &S::forceKindKey, M::None},
    {ch('V'), &S::forceKindKey, M::None},
    {ctrl('V'), &S::forceKindKey, M::None},
    {ch('g'), &S::prefixKey<&S::gMotionPrefix>, M::None},
    {ch('m'), &S::markKey, M::None},
    {ch('z'), &S::prefixKey<&S::zAbortPrefix>, M::None},
    {ch('['), &S::prefixKey<&S::openBracketPrefix>, M::None},
    {ch(']'), &S::prefixKey<&S::closeBracketPrefix>, M::None},
};

constexpr KeyRow<CommandId> kNormalRows[] = {
    {ch('1'), kCount, C::None},
    {ch('2'), kCount, C::None},
    {ch('3'), kCount, C::None},
    {ch('4'), kCount, C::None},
    {ch('5'), kCount, C::None},
    {ch('6'), kCount, C::None},
    {ch('7'), kCount, C::None},
    {ch('8'), kCount, C::None},
    {ch('9'), kCount, C::None},
    {ch('"'), &S::registerKey, C::None},
    {ch('q'), &S::recordKey, C::Record},
    {ch('r'), &S::charCommandKey, C::ReplaceChar},
    {ch('@'), &S::charCommandKey, C::ExecuteRegister},
    {ch('m'), &S::markKey, C::SetMark},
    {ch('d'), &S::operatorKey, C::Delete},
    {ch('c'), &S::operatorKey, C::Change},
    {ch('y'), &S::operatorKey, C::Yank},
    {ch('<'), &S::operatorKey, C::ShiftLeft},
    {ch('>'), &S::operatorKey, C::ShiftRight},
    {ch('='), &S::operatorKey, C::Format},
    // Q only marks an operator as pending: what follows is a pure motion.
    {ch('Q'), &S::operatorKey, C::None},
    {ch('R'), &S::commandKey, C::ReplaceMode},
    {ctrl('R'), &S::commandKey, C::Redo},
    {ch('Y'), &S::commandKey, C::YankLines},
    {ch('u'), &S::commandKey, C::Undo},
    {ch('U'), &S::commandKey, C::NoActionU},
    {ch('i'), &S::commandKey, C::Insert},
    {ch('I'), &S::commandKey, C::InsertFirstNonBlank},
    {ch('o'), &S::commandKey, C::OpenBelow},
    {ch('O'), &S::commandKey, C::OpenAbove},
    {ch('p'), &S::commandKey, C::PutAfter},
    {ch('P'), &S::commandKey, C::PutBefore},
    {ch('a'), &S::commandKey, C::Append},
    {ch('A'), &S::commandKey, C::AppendLineEnd},
    {ch('s'), &S::commandKey, C::SubstituteChar},
    {ch('S'), &S::commandKey, C::SubstituteLine},
    {ch('D'), &S::commandKey, C::DeleteToEnd},
    {ch('J'), &S::commandKey, C::Join},
    {ch('K'), &S::commandKey, C::NoActionK},
    {ch('x'), &S::commandKey, C::DeleteChar},
    {ch('X'), &S::commandKey, C::DeleteCharBefore},
    {ch('C'), &S::commandKey, C::ChangeToEnd},
    {ch('v'), &S::commandKey, C::VisualChar},
    {ch('V'), &S::commandKey, C::VisualLine},
    {ctrl('V'), &S::commandKey, C::VisualBlock},
    {ctrl('Q'), &S::commandKey, C::VisualBlock},
    {ch('.'), &S::commandKey, C::Repeat},
    {ctrl('E'), &S::commandKey, C::ScrollLinesDown},
    {ctrl('Y'), &S::commandKey, C::ScrollLinesUp},
    {ch('~'), &S::commandKey, C::ToggleCase},
    {ctrl(']'), &S::commandKey, C::PushJump},
    {ch('&'), &S::commandKey, C::RepeatSubstitute},
    {ctrl('^'), &S::commandKey, C::AlternateDocument},
    {ctrl('O'), &S::commandKey, C::JumpOlder},
    {ch('\t'), &S::commandKey, C::JumpNewer},
    {ctrl('T'), &S::commandKey, C::NoActionCtrlT},
    {ctrl('A'), &S::commandKey, C::Increment},
    {ctrl('X'), &S::commandKey, C::Decrement},
    {vk(kVkDelete), &S::commandKey, C::DeleteChar},
    {vk(kVkInsert), &S::commandKey, C::Insert},
    {ctrlVk(kVkUp), &S::commandKey, C::ScrollLinesUp},
    {ctrlVk(kVkDown), &S::commandKey, C::ScrollLinesDown},
    {ch('g'), &S::prefixKey<&S::gPrefix>, C::None},
    {ch('z'), &S::prefixKey<&S::zPrefix>, C::None},
    {ch('Z'), &S::prefixKey<&S::bigZPrefix>, C::None},
    {ch(':'), &S::colonKey, C::None},
    {ctrl('W'), &S::prefixKey<&S::windowPrefix>, C::None},
};

// VISUAL mode has no "i" and "a": they reach the text objects through the motion rows.
constexpr KeyRow<CommandId> kVisualRows[] = {
    {ch('1'), kCount, C::None},
    {ch('2'), kCount, C::None},
    {ch('3'), kCount, C::None},
    {ch('4'), kCount, C::None},
    {ch('5'), kCount, C::None},
    {ch('6'), kCount, C::None},
    {ch('7'), kCount, C::None},
    {ch('8'), kCount, C::None},
    {ch('9'), kCount, C::None},
    {ch('"'), &S::registerKey, C::None},
    {ch('q'), &S::recordKey, C::Record},
    {ch('r'), &S::charCommandKey, C::ReplaceChar},
    {ch('@'), &S::charCommandKey, C::ExecuteRegister},
    {ch('m'), &S::markKey, C::SetMark},
    // Q completes a command that does nothing but leave VISUAL mode.
    {ch('Q'), &S::commandKey, C::None},
    {ch('R'), &S::commandKey, C::ReplaceMode},
    {ch('y'), &S::commandKey, C::Yank},
    {ch('Y'), &S::commandKey, C::YankLines},
    {ch('u'), &S::commandKey, C::LowerCase},
    {ch('U'), &S::commandKey, C::UpperCase},
    {ch('I'), &S::commandKey, C::InsertFirstNonBlank},
    {ch('o'), &S::commandKey, C::VisualSwapEnds},
    {ch('O'), &S::commandKey, C::VisualSwapEnds},
    {ch('p'), &S::commandKey, C::PutAfter},
    {ch('P'), &S::commandKey, C::PutBefore},
    {ch('A'), &S::commandKey, C::AppendLineEnd},
    {ch('s'), &S::commandKey, C::SubstituteChar},
    {ch('S'), &S::commandKey, C::SubstituteLine},
    {ch('d'), &S::commandKey, C::Delete},
    {ch('D'), &S::commandKey, C::DeleteToEnd},
    {ch('J'), &S::commandKey, C::Join},
    {ch('K'), &S::commandKey, C::NoActionK},
    {ch('x'), &S::commandKey, C::Delete},
    {ch('X'), &S::commandKey, C::DeleteToEnd},
    {ch('c'), &S::commandKey, C::Change},
    {ch('C'), &S::commandKey, C::ChangeToEnd},
    {ch('v'), &S::commandKey, C::VisualChar},
    {ch('V'), &S::commandKey, C::VisualLine},
    {ctrl('V'), &S::commandKey, C::VisualBlock},
    {ctrl('Q'), &S::commandKey, C::VisualBlock},
    {ctrl('E'), &S::commandKey, C::ScrollLinesDown},
    {ctrl('Y'), &S::commandKey, C::ScrollLinesUp},
    {ch('>'), &S::commandKey, C::ShiftRight},
    {ch('<'), &S::commandKey, C::ShiftLeft},
    {ch('~'), &S::commandKey, C::ToggleCase},
    {ctrl(']'), &S::commandKey, C::PushJump},
    {ch('='), &S::commandKey, C::Format},
    {vk(kVkDelete), &S::commandKey, C::Delete},
    {ctrlVk(kVkUp), &S::commandKey, C::ScrollLinesUp},
    {ctrlVk(kVkDown), &S::commandKey, C::ScrollLinesDown},
    {ch('g'), &S::prefixKey<&S::gPrefix>, C::None},
    {ch('z'), &S::prefixKey<&S::zPrefix>, C::None},
    // ZZ saves and closes from VISUAL mode too.
    {ch('Z'), &S::prefixKey<&S::bigZPrefix>, C::None},
    {ch(':'), &S::colonKey, C::None},
    {ctrl('W'), &S::prefixKey<&S::windowPrefix>, C::None},
};

static_assert(keysDistinct(kMotionRows));
static_assert(keysDistinct(kNormalRows));
static_assert(keysDistinct(kVisualRows));

} // namespace

constexpr KeyTable<ParseState> kMotionHandlers = buildHandlerTable(kMotionRows);
constexpr KeyTable<ParseState> kNormalHandlers = buildHandlerTable(kNormalRows);
constexpr KeyTable<ParseState> kVisualHandlers = buildHandlerTable(kVisualRows);
constexpr KeyTable<MotionId> kMotionIds = buildIdTable(kMotionRows);
constexpr KeyTable<CommandId> kNormalCommandIds = buildIdTable(kNormalRows);
constexpr KeyTable<CommandId> kVisualCommandIds = buildIdTable(kVisualRows);

} // namespace tavik
