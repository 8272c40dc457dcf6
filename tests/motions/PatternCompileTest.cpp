// Pattern compilation: error codes with their fragments, the record's flags, delimiters, the
// program dump, and limits hit by long or deeply nested patterns.
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

struct ErrorCase {
    const char16_t* pattern;
    PatternError error;
    /// The offending fragment.
    const char16_t* fragment;
};

// The fragment ends where the parser gave up. A wrong character in a brace is the last one shown,
// as in "\\{x", while an unclosed brace or bracket shows everything to the end of the pattern. For
// a repeated multi the fragment is the second one alone, and for an unclosed group it is just the
// opening token.
const ErrorCase kErrors[] = {
    {u"[abc", PatternError::UnclosedBracket, u"[abc"},
    {u"x[", PatternError::UnclosedBracket, u"["},
    {u"\\_[a", PatternError::UnclosedBracket, u"[a"},
    {u"[[:alpha:", PatternError::UnclosedBracket, u"[[:alpha:"},
    {u"a**", PatternError::MultiAfterMulti, u"*"},
    {u"a*\\+", PatternError::MultiAfterMulti, u"\\+"},
    {u"a\\{2}*", PatternError::MultiAfterMulti, u"*"},
    {u"\\(a\\)*\\=", PatternError::MultiAfterMulti, u"\\="},
    {u"\\va+?", PatternError::MultiAfterMulti, u"?"},
    {u"\\(a", PatternError::UnclosedGroup, u"\\("},
    {u"\\(\\(a\\)", PatternError::UnclosedGroup, u"\\("},
    {u"\\v(a", PatternError::UnclosedGroup, u"("},
    {u"\\%(a", PatternError::UnclosedGroup, u"\\%("},
    {u"a\\)", PatternError::UnmatchedClose, u"\\)"},
    {u"a\\{x}", PatternError::BadBrace, u"\\{x"},
    {u"a\\{1,2", PatternError::BadBrace, u"\\{1,2"},
    {u"a\\{1;2}", PatternError::BadBrace, u"\\{1;"},
    {u"a\\{99999}", PatternError::BadBrace, u"\\{99999}"},
    {u"[[:foo:]]", PatternError::BadBracketItem, u"[:foo:]"},
    {u"[z-a]", PatternError::BadBracketItem, u"z-a"},
    {u"[a-[:digit:]]", PatternError::BadBracketItem, u"a-[:"},
    {u"~", PatternError::UnsupportedAtom, u"~"},
    {u"a\\~", PatternError::None, u""},
};

class PatternErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PatternErrorTest, CodeAndFragment) {
    const ErrorCase& c = GetParam();
    MemoryPlatform platform;
    CompiledPattern pattern;
    // The error offset and length index into this text, so it is kept as a string from which the
    // fragment can be cut.
    const std::u16string text(c.pattern);
    EXPECT_EQ(compilePattern(spanOf(text), MagicLevel::Magic, 0, platform, pattern), c.error);
    EXPECT_EQ(pattern.error, c.error);
    EXPECT_EQ(pattern.valid, c.error == PatternError::None);
    // For a case that compiles, the fragment column is not looked at.
    if (c.error != PatternError::None) {
        EXPECT_TRUE(pattern.program.empty());
        // substr throws when the offset lies beyond the text, so an offset out of range also shows
        // up as a failure.
        EXPECT_TRUE(text.substr(pattern.errorOffset, pattern.errorLength) == c.fragment)
            << pattern.errorOffset << "+" << pattern.errorLength;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PatternErrorTest, ::testing::ValuesIn(kErrors));

// Drops the returned code because the record carries the same error, which PatternErrorTest
// checks. A delimiter of 0 means that the pattern runs to the end of the text.
CompiledPattern compiled(const std::u16string& text, MagicLevel level = MagicLevel::Magic,
                         WideChar delimiter = 0, const PatternLimits& limits = PatternLimits{}) {
    MemoryPlatform platform;
    CompiledPattern pattern;
    (void)compilePattern(spanOf(text), level, delimiter, platform, pattern, limits);
    return pattern;
}

// The backslash swaps roles between the levels: a bare tilde is special in magic, and an escaped
// one is special in nomagic.
TEST(PatternCompile, TildeIsUnsupportedWhereSpecial) {
    EXPECT_EQ(compiled(u"a~").error, PatternError::UnsupportedAtom);
    EXPECT_EQ(compiled(u"a\\~", MagicLevel::Nomagic).error, PatternError::UnsupportedAtom);
    EXPECT_TRUE(compiled(u"a~", MagicLevel::Nomagic).valid);
}

TEST(PatternCompile, Flags) {
    CompiledPattern plain = compiled(u"Foo.");
    EXPECT_TRUE(plain.hasUpperCase);
    EXPECT_FALSE(plain.isPlainText);
    EXPECT_FALSE(plain.forceIgnoreCase);
    // Still plain text: "^" is an ordinary character when it is not at the start, and "\\." is an
    // escaped dot.
    CompiledPattern literal = compiled(u"foo a^b\\.");
    EXPECT_TRUE(literal.isPlainText);
    EXPECT_FALSE(literal.hasUpperCase);
    // Both switches are recorded when both appear, so neither clears the other.
    CompiledPattern switched = compiled(u"\\cfoo\\C");
    EXPECT_TRUE(switched.forceIgnoreCase);
    EXPECT_TRUE(switched.forceMatchCase);
    EXPECT_FALSE(switched.isPlainText);
    // The capital S names a character class and is not text to match, so it must not count as
    // upper case.
    EXPECT_FALSE(compiled(u"\\Sx").hasUpperCase);
    EXPECT_TRUE(compiled(u"\u00c9t\u00e9").hasUpperCase);
    // "\\%(" groups without capturing, so the count of 3 comes from a, from c with its nested
    // group, and from d.
    CompiledPattern groups = compiled(u"\\(a\\)\\%(b\\)\\(c\\(d\\)\\)");
    EXPECT_EQ(groups.groupCount, 3u);
}

// stopIndex is the index of the delimiter that ended the pattern. In "a\\/b/x" the slash at 2 is
// escaped, so the one at 4 ends it; in "[/]x/" the slash at 1 belongs to the bracket, and again 4
// is the end.
TEST(PatternCompile, StopsAtTheDelimiter) {
    CompiledPattern p = compiled(u"ab/cd", MagicLevel::Magic, '/');
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(p.stopIndex, 2u);
    EXPECT_EQ(p.textLength, 2u);
    EXPECT_TRUE(TextSpan(p.text, p.textLength) == u"ab"_ts);
    EXPECT_EQ(compiled(u"a\\/b/x", MagicLevel::Magic, '/').stopIndex, 4u);
    EXPECT_EQ(compiled(u"[/]x/", MagicLevel::Magic, '/').stopIndex, 4u);
    // An escaped "?" in a backward search is the character, even in very magic.
    CompiledPattern q = compiled(u"\\va\\?b?", MagicLevel::Magic, '?');
    EXPECT_EQ(q.stopIndex, 6u);
    EXPECT_EQ(dumpProgram(q), "0000 char 'a'\n0003 char '?'\n0006 char 'b'\n0009 succeed\n");
    // The "$" is followed by the delimiter, which makes it the last character of the pattern, so
    // it compiles to an end-of-line test and not to a literal dollar.
    EXPECT_EQ(compiled(u"a$/", MagicLevel::Magic, '/').program[0],
              static_cast<uint8_t>(PatternOp::Char));
    EXPECT_EQ(dumpProgram(compiled(u"a$/", MagicLevel::Magic, '/')),
              "0000 char 'a'\n0003 eol\n0004 succeed\n");
}

// The numbers are byte offsets in decimal. A char, split-next or jump takes 3 bytes, so in "ab*"
// the split at 3 exits to 12, past the char at 6 and the jump at 9. Changing an instruction's size
// or adding one moves the later offsets and jump targets in these strings.
TEST(PatternCompile, Dumps) {
    EXPECT_EQ(dumpProgram(compiled(u"ab*")), "0000 char 'a'\n"
                                             "0003 split-next -> 0012\n"
                                             "0006 char 'b'\n"
                                             "0009 jump -> 0003\n"
                                             "0012 succeed\n");
    EXPECT_EQ(dumpProgram(compiled(u"a\\|b\\|c")), "0000 split-next -> 0009\n"
                                                   "0003 char 'a'\n"
                                                   "0006 jump -> 0021\n"
                                                   "0009 split-next -> 0018\n"
                                                   "0012 char 'b'\n"
                                                   "0015 jump -> 0021\n"
                                                   "0018 char 'c'\n"
                                                   "0021 succeed\n");
    // The minus in the brace makes the loop lazy. The counter is set once before the loop, and
    // each pass ends by raising it and going back to the test at 3.
    EXPECT_EQ(dumpProgram(compiled(u"\\(a\\)\\{-2,3}")),
              "0000 counter-set 0\n"
              "0003 counter-loop 0 {2,3} lazy exit -> 0025\n"
              "0013 group-start 1\n"
              "0015 char 'a'\n"
              "0018 group-end 1\n"
              "0020 counter-inc 0 -> 0003\n"
              "0025 succeed\n");
    // The dump lists a set's classes first, then its single characters, then its ranges, whatever
    // their order in the pattern. The "\\_" prefix appears as "nl" on the set and as a separate
    // any-nl instruction for the dot.
    EXPECT_EQ(dumpProgram(compiled(u"\\_[^a-c[:digit:]x]\\s\\_.")),
              "0000 set [^:digit: 'x' 'a'-'c'] nl\n0012 class \\s\n0015 any-nl\n0016 succeed\n");
    // The part before "\\&" is matched and then the position is restored, so "foo" and ".." must
    // both match from the same start and only ".." decides where the match ends.
    EXPECT_EQ(dumpProgram(compiled(u"foo\\&..")), "0000 save-pos 0\n"
                                                  "0003 char 'f'\n"
                                                  "0006 char 'o'\n"
                                                  "0009 char 'o'\n"
                                                  "0012 restore-pos 0\n"
                                                  "0015 any\n"
                                                  "0016 any\n"
                                                  "0017 succeed\n");
}

TEST(PatternCompile, LongTextIsCut) {
    const std::u16string exact(kPatternMaxLength, u'a');
    CompiledPattern p = compiled(exact);
    ASSERT_TRUE(p.valid);
    EXPECT_EQ(p.textLength, kPatternMaxLength);
    // The character after the cut would have made the pattern invalid.
    CompiledPattern cut = compiled(exact + u"\\(");
    ASSERT_TRUE(cut.valid);
    EXPECT_EQ(cut.textLength, kPatternMaxLength);
    // The stored text stays zero-terminated even at full length, so its buffer needs one unit more
    // than kPatternMaxLength.
    EXPECT_EQ(cut.text[kPatternMaxLength], 0);
    // A backslash cut off from its letter stands for itself.
    EXPECT_TRUE(compiled(std::u16string(510, u'a') + u"\\(").valid);
}

// The singles are consecutive code units from U+0100 up, so they are all distinct and none of them
// is a bracket, dash or caret that would change how the set is parsed.
std::u16string bracketOf(uint32_t singles) {
    std::u16string text = u"[";
    for (uint32_t i = 0; i < singles; ++i) {
        text += static_cast<char16_t>(0x100 + i);
    }
    return text + u"]";
}

TEST(PatternCompile, BracketLimits) {
    CompiledPattern full = compiled(bracketOf(255));
    ASSERT_TRUE(full.valid);
    MemoryPlatform platform;
    // Uses the last of the 255 characters, to show that the full set keeps its final entry.
    const VectorLines lines(std::u16string(1, static_cast<char16_t>(0x100 + 254)));
    EXPECT_TRUE(matchAt(full, lines, MatchPos{0, 0}, CaseRule::MatchCase, platform).matched());
    CompiledPattern over = compiled(bracketOf(256));
    EXPECT_EQ(over.error, PatternError::TooManyBracketChars);
    // The bracket is at offset 0 and single number i, counted from 0, at i + 1, so the first one
    // over the limit, the 256th, is at offset 256.
    EXPECT_EQ(over.errorOffset, 256u);
    // 170 ranges fill 511 characters; 256 of them cannot be written, so the limit is checked
    // with a lower one.
    std::u16string ranges = u"[";
    // With the two brackets this is 1 + 169 * 3 + 1 = 509 characters, so the text is not cut.
    for (int i = 0; i < 169; ++i) {
        ranges += u"a-z";
    }
    EXPECT_TRUE(compiled(ranges + u"]").valid);
    // Three ranges meet the lowered limit exactly and the fourth exceeds it.
    PatternLimits limits;
    limits.maxBracketRanges = 3;
    EXPECT_TRUE(compiled(u"[a-bc-de-f]", MagicLevel::Magic, 0, limits).valid);
    EXPECT_EQ(compiled(u"[a-bc-de-fg-h]", MagicLevel::Magic, 0, limits).error,
              PatternError::TooManyBracketRanges);
}

std::u16string repeats(uint32_t n) {
    std::u16string text;
    for (uint32_t i = 0; i < n; ++i) {
        text += u"a\\{1}";
    }
    return text;
}

// Each repeat is 5 characters long, so the 511 that are kept hold 102 whole ones and a lone "a",
// which is why 102 counters are expected.
TEST(PatternCompile, BraceRepeatLimit) {
    // 256 and 257 repeats do not fit in 511 characters: the text is cut and compiles.
    CompiledPattern p256 = compiled(repeats(256));
    EXPECT_TRUE(p256.valid);
    EXPECT_EQ(p256.counterCount, 102u);
    EXPECT_TRUE(compiled(repeats(257)).valid);
    // Very magic needs no backslashes, so a repeat shrinks to 3 characters and 2 + 169 * 3 = 509
    // still fits.
    std::u16string most = u"\\v";
    for (int i = 0; i < 169; ++i) {
        most += u"a{}";
    }
    CompiledPattern p169 = compiled(most);
    ASSERT_TRUE(p169.valid);
    EXPECT_EQ(p169.counterCount, 169u);
    PatternLimits limits;
    limits.maxBraceRepeats = 100;
    EXPECT_TRUE(compiled(repeats(100), MagicLevel::Magic, 0, limits).valid);
    CompiledPattern over = compiled(repeats(101), MagicLevel::Magic, 0, limits);
    EXPECT_EQ(over.error, PatternError::TooManyBraces);
    // The 101st repeat begins at offset 500 with its "a", and the error points to the brace after
    // it, at 501.
    EXPECT_EQ(over.errorOffset, 501u);
}

TEST(PatternCompile, DeepNesting) {
    // 2 + 254 + 1 + 254 is exactly 511 characters, so the last closing parenthesis is still kept.
    std::u16string veryMagic =
        u"\\v" + std::u16string(254, u'(') + u"a" + std::u16string(254, u')');
    CompiledPattern p = compiled(veryMagic);
    ASSERT_TRUE(p.valid);
    // Only nine groups are numbered; the deeper ones still nest and match but capture nothing, and
    // group 9 holds the "a" like the groups around it.
    EXPECT_EQ(p.groupCount, 9u);
    MemoryPlatform platform;
    const VectorLines lines(u"xa");
    const MatchResult r = findFirst(p, lines, CaseRule::MatchCase, platform);
    ASSERT_TRUE(r.matched());
    EXPECT_TRUE(lines.textOf(r.groups[9]) == u"a");
    std::u16string plain;
    for (int i = 0; i < 127; ++i) {
        plain += u"\\%(";
    }
    plain += u"a*";
    for (int i = 0; i < 127; ++i) {
        plain += u"\\)*";
    }
    // The full text has 764 characters. The first 511 hold all 127 openings but only 43 closings,
    // so the groups left open make it fail.
    CompiledPattern starred = compiled(plain.substr(0, kPatternMaxLength));
    EXPECT_EQ(starred.error, PatternError::UnclosedGroup);
    CompiledPattern open = compiled(u"\\v" + std::u16string(509, u'('));
    EXPECT_EQ(open.error, PatternError::UnclosedGroup);
    // The openings fill offsets 2 to 510, and the error names the innermost one still open, which
    // is the last.
    EXPECT_EQ(open.errorOffset, 510u);
    std::u16string nestedStars = u"\\v";
    for (int i = 0; i < 100; ++i) {
        nestedStars += u"(";
    }
    nestedStars += u"a";
    for (int i = 0; i < 100; ++i) {
        nestedStars += u")*";
    }
    CompiledPattern deep = compiled(nestedStars);
    // The pattern has 303 characters and is not cut. Each of its 100 stars can repeat a group that
    // itself matches nothing, so the match must neither loop without progress nor run out of
    // budget.
    ASSERT_TRUE(deep.valid);
    const VectorLines as(std::u16string(200, u'a') + u"b");
    const MatchResult m = findFirst(deep, as, CaseRule::MatchCase, platform);
    ASSERT_TRUE(m.matched());
    // Match positions count bytes, two for each character, so the end after 200 characters is 400.
    EXPECT_EQ(m.match.end, (MatchPos{0, 400}));
}

// A char takes 3 bytes and the final succeed 1, so 21 characters need exactly 64 bytes and 22 need
// 67. maxJump bounds the distance of a single jump instead: in the alternation the split must pass
// ten chars and a jump, 33 bytes, which is over 30.
TEST(PatternCompile, ProgramAndJumpLimits) {
    PatternLimits small;
    small.maxProgramBytes = 64;
    EXPECT_TRUE(compiled(std::u16string(21, u'a'), MagicLevel::Magic, 0, small).valid);
    EXPECT_EQ(compiled(std::u16string(22, u'a'), MagicLevel::Magic, 0, small).error,
              PatternError::ProgramTooLarge);
    PatternLimits shortJumps;
    shortJumps.maxJump = 30;
    EXPECT_TRUE(compiled(u"\\(abc\\)*", MagicLevel::Magic, 0, shortJumps).valid);
    EXPECT_EQ(compiled(u"\\(abcdef\\)*", MagicLevel::Magic, 0, shortJumps).error,
              PatternError::ProgramTooLarge);
    EXPECT_EQ(compiled(u"abcdefghij\\|x", MagicLevel::Magic, 0, shortJumps).error,
              PatternError::ProgramTooLarge);
    // The largest pattern the default limits meet: bracket sets of 255 items fit easily.
    std::u16string sets;
    // Each pass adds 203 characters, and the condition leaves room for more than that, so the loop
    // stops at two sets and 406 characters, below the cut.
    while (sets.size() + 258 <= kPatternMaxLength) {
        sets += bracketOf(200) + u"*";
    }
    EXPECT_TRUE(compiled(sets).valid);
}

// The first pattern sets a group, the upper-case flag and the ignore-case switch; the second has
// none of them, so whatever compilePattern fails to clear in the record shows up here.
TEST(PatternCompile, ReusedRecordIsReset) {
    MemoryPlatform platform;
    CompiledPattern p;
    ASSERT_EQ(compilePattern(u"\\(A\\)\\c"_ts, MagicLevel::Magic, 0, platform, p),
              PatternError::None);
    ASSERT_EQ(compilePattern(u"b"_ts, MagicLevel::Magic, 0, platform, p), PatternError::None);
    EXPECT_FALSE(p.forceIgnoreCase);
    EXPECT_FALSE(p.hasUpperCase);
    EXPECT_EQ(p.groupCount, 0u);
    EXPECT_EQ(dumpProgram(p), "0000 char 'b'\n0003 succeed\n");
}

// Random text made of the pattern language's special characters must compile or fail with a
// code, and a compiled one must run within its budget.
TEST(PatternCompile, RandomPatternsNeverCrash) {
    const char16_t alphabet[] = u"ab\\()|*+=?{}[]^$.,-_%&<>~vVmMcCnzse123:";
    // The last array element is the terminating zero; leaving it out keeps zero characters out of
    // the random text.
    const uint32_t size = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
    MemoryPlatform platform;
    const VectorLines lines(u"ab(a|b)*\nba{1,2}\n[x]^$.");
    // The fixed seed gives the same patterns on each run, so a failing round can be repeated.
    uint32_t seed = 12345;
    CompiledPattern p;
    for (int round = 0; round < 20000; ++round) {
        std::u16string text;
        seed = seed * 1103515245u + 12345u;
        // Takes the high bits because the low bits of such a generator repeat after short periods.
        // The length runs from 0 to 11, so empty patterns are tried too.
        const uint32_t length = (seed >> 16) % 12;
        for (uint32_t i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet[(seed >> 16) % size];
        }
        // The record is reused from round to round, so a compilation also starts from what a
        // failed one left behind.
        const PatternError e = compilePattern(spanOf(text), MagicLevel::Magic, 0, platform, p);
        ASSERT_EQ(e == PatternError::None, p.valid);
        // The match result does not matter here, only that the search returns; the last argument
        // caps its steps so that a pattern with heavy backtracking cannot stall the test.
        if (p.valid) {
            (void)findFirst(p, lines, CaseRule::IgnoreCase, platform, 20000);
        }
    }
}

} // namespace
} // namespace tavik
