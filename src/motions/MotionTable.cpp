// The motion table, one row per motion id in id order. To add a motion:
// 1. give it its fixed number in vocabulary/MotionId.h (and raise kMotionIdLimit);
// 2. declare the handler in MotionHandlers.h and define it in the file of its kind;
// 3. put {id, handler} at the row of that number (the static_assert below checks the order);
// 4. give it its keys in the engine's key rows.
#include "Motion.h"

#include "Brackets.h"
#include "MotionHandlers.h"
#include "SearchMotions.h"
#include "TextObjects.h"

#include <cstddef>
#include <iterator>

namespace tavik {

namespace {

/// One row of the motion table; a null handler is a motion that does nothing yet.
struct MotionRow {
    // Read only by the compile-time order check; motionHandler finds a row by its index and never
    // looks at this field.
    MotionId id;
    // runMotion calls this once per run with the same result and context, so a handler sees where
    // the run before it arrived.
    MotionHandler handler;
};

// The array has no written size, so std::size counts the rows really present; with a fixed size, a
// forgotten row would be filled with zeros and the count check could not notice it. It is
// constexpr because both asserts below read it while compiling. The null handler in row 0 makes
// MotionId::None, the default in MotionArgs, a motion that leaves the cursor in place, does not
// fail and records no jump.
constexpr MotionRow kMotionTable[] = {
    {MotionId::None, nullptr},
    {MotionId::WordForward, motion::wordForward},
    {MotionId::BigWordForward, motion::bigWordForward},
    {MotionId::WordBackward, motion::wordBackward},
    {MotionId::BigWordBackward, motion::bigWordBackward},
    {MotionId::WordEnd, motion::wordEnd},
    {MotionId::BigWordEnd, motion::bigWordEnd},
    {MotionId::WordEndBackward, motion::wordEndBackward},
    {MotionId::BigWordEndBackward, motion::bigWordEndBackward},
    {MotionId::TillChar, motion::tillChar},
    {MotionId::TillCharBackward, motion::tillCharBackward},
    {MotionId::FindChar, motion::findChar},
    {MotionId::FindCharBackward, motion::findCharBackward},
    {MotionId::RepeatFind, motion::repeatFind},
    {MotionId::RepeatFindReverse, motion::repeatFindReverse},
    {MotionId::Left, motion::left},
    {MotionId::Down, motion::down},
    {MotionId::Up, motion::up},
    {MotionId::Right, motion::right},
    {MotionId::ScreenTop, motion::screenTop},
    {MotionId::ScreenMiddle, motion::screenMiddle},
    {MotionId::ScreenBottom, motion::screenBottom},
    {MotionId::Search, motion::search},
    {MotionId::SearchNext, motion::searchNext},
    {MotionId::SearchPrevious, motion::searchPrevious},
    {MotionId::StarSearch, motion::starSearch},
    {MotionId::HashSearch, motion::hashSearch},
    {MotionId::LineStart, motion::lineStart},
    {MotionId::FirstNonBlank, motion::lineFirstNonBlank},
    {MotionId::LineEnd, motion::lineLastChar},
    {MotionId::MarkExact, motion::markExact},
    {MotionId::MarkLine, motion::markLine},
    {MotionId::FirstLine, motion::firstLine},
    {MotionId::LastLine, motion::lastLine},
    {MotionId::MatchPair, motion::matchPair},
    {MotionId::CurrentLine, motion::currentLine},
    {MotionId::HalfPageDown, motion::halfPageDown},
    {MotionId::HalfPageUp, motion::halfPageUp},
    {MotionId::PageDown, motion::pageDown},
    {MotionId::PageUp, motion::pageUp},
    {MotionId::SentenceBackward, motion::sentenceBackward},
    {MotionId::SentenceForward, motion::sentenceForward},
    {MotionId::ParagraphBackward, motion::paragraphBackward},
    {MotionId::ParagraphForward, motion::paragraphForward},
    {MotionId::SectionBackward, motion::sectionBackward},
    {MotionId::SectionForward, motion::sectionForward},
    {MotionId::SectionEndBackward, motion::sectionEndBackward},
    {MotionId::SectionEndForward, motion::sectionEndForward},
    {MotionId::UnmatchedParenBackward, motion::unmatchedParenBackward},
    {MotionId::UnmatchedParenForward, motion::unmatchedParenForward},
    {MotionId::UnmatchedBraceBackward, motion::unmatchedBraceBackward},
    {MotionId::UnmatchedBraceForward, motion::unmatchedBraceForward},
    {MotionId::LineUp, motion::lineUp},
    {MotionId::LineDown, motion::lineDown},
    {MotionId::LineDownCount, motion::lineDownCount},
    {MotionId::BackspaceLeft, motion::backspaceLeft},
    {MotionId::SpaceRight, motion::spaceRight},
    {MotionId::RegionCharacterwise, motion::regionCharacterwise},
    {MotionId::RegionLinewise, motion::regionLinewise},
    {MotionId::RegionBlockwise, motion::regionBlockwise},
    {MotionId::InnerWord, motion::innerWord},
    {MotionId::AWord, motion::aWord},
    {MotionId::InnerBigWord, motion::innerBigWord},
    {MotionId::ABigWord, motion::aBigWord},
    {MotionId::InnerSentence, motion::innerSentence},
    {MotionId::ASentence, motion::aSentence},
    {MotionId::InnerParagraph, motion::innerParagraph},
    {MotionId::AParagraph, motion::aParagraph},
    {MotionId::InnerParen, motion::innerParen},
    {MotionId::AParen, motion::aParen},
    {MotionId::InnerBrace, motion::innerBrace},
    {MotionId::ABrace, motion::aBrace},
    {MotionId::InnerAngle, motion::innerAngle},
    {MotionId::AAngle, motion::aAngle},
    {MotionId::InnerBracket, motion::innerBracket},
    {MotionId::ABracket, motion::aBracket},
    {MotionId::Column, motion::column},
    {MotionId::GotoDefinition, motion::gotoDefinition},
    {MotionId::InnerSingleQuote, motion::innerSingleQuote},
    {MotionId::ASingleQuote, motion::aSingleQuote},
    {MotionId::InnerDoubleQuote, motion::innerDoubleQuote},
    {MotionId::ADoubleQuote, motion::aDoubleQuote},
    {MotionId::InnerTag, motion::innerTag},
    {MotionId::ATag, motion::aTag},
    {MotionId::SearchMatch, motion::searchMatch},
};

// Compares each row's id with its index and stops at the first mismatch. WordForward is 1 and
// BigWordForward is 2, so with those two rows swapped, i = 1 would find id 2 and the result would
// be false.
constexpr bool rowsFollowIds() {
    for (size_t i = 0; i < std::size(kMotionTable); ++i) {
        // The cast is needed because a scoped enum does not compare with an integer.
        if (static_cast<size_t>(kMotionTable[i].id) != i) {
            return false;
        }
    }
    // Getting here proves the order of the rows present, not that the table is complete: one
    // lacking its last rows would pass too, which is why the size has its own assert.
    return true;
}

// This ties the table to the bound motionHandler tests. If kMotionIdLimit were raised without a
// new row, the highest id would pass that test and index past the end of the array.
static_assert(std::size(kMotionTable) == static_cast<size_t>(kMotionIdLimit),
              "one row for every motion id");
// Catches what the count cannot: a row pasted twice in place of another keeps the size right, yet
// would give a key the wrong motion.
static_assert(rowsFollowIds(), "row i of the motion table holds motion id i");

} // namespace

// A direct index instead of a search. runMotion looks the handler up once, before its count loop,
// and uses it for all the runs.
MotionHandler motionHandler(MotionId id) {
    // A signed number lets the test below see a negative id before it becomes an index.
    auto number = static_cast<int32_t>(id);
    // The limit itself is already outside: kMotionIdLimit - 1 is the last row, while -1 and
    // kMotionIdLimit both give null.
    if (number < 0 || number >= kMotionIdLimit) {
        // The same answer as for a row without a handler, so a caller needs one null test for both
        // cases.
        return nullptr;
    }
    // The range test and the size assert keep the index inside the array, and the order assert
    // makes this the row of the requested id.
    return kMotionTable[number].handler;
}

} // namespace tavik
