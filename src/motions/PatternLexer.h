// The pattern lexer: reads one token at a time and folds the magic levels away, so that the
// grammar sees only what each character means, never how it was written.
#pragma once

#include "PatternClasses.h"
#include "PatternProgram.h"

#include <cstdint>

namespace tavik {

/// What a token means, independent of the magic level it was written at.
enum class TokenKind : uint8_t {
    End,
    Literal,
    Any,
    AnyOrLineEnd,
    Class,
    Bracket,
    LineStart,
    LineEnd,
    WordStart,
    WordEnd,
    NewLine,
    BackRef,
    MatchStart,
    MatchEnd,
    GroupOpen,
    PlainGroupOpen,
    GroupClose,
    Branch,
    Concat,
    Star,
    Plus,
    Optional,
    Brace,
};

/// One token and the fragment of text it came from.
struct PatternToken {
    TokenKind kind = TokenKind::End;
    /// The literal character; for a multi, the character that names it ("*", "+", "{").
    WideChar ch = 0;
    /// The class of a Class token; the group of a BackRef.
    PatternClass cls = PatternClass::Ident;
    uint8_t group = 0;
    bool withLineEnd = false;
    /// A Brace repeat: bounds (kRepeatInfinite for none) and whether it is non-greedy.
    uint16_t min = 0;
    uint16_t max = 0;
    bool lazy = false;
    uint32_t offset = 0;
    uint32_t length = 0;
};

class PatternLexer {
public:
    /// Lexes text from its start at the given level; an unescaped delimiter (0 for none) ends
    /// the pattern.
    PatternLexer(TextSpan text, MagicLevel level, WideChar delimiter, const PatternLimits& limits);

    /// Reads the next token; false on a lexical error (see error()).
    [[nodiscard]] bool next(PatternToken& out);
    /// Continues reading at a text index (the level in force is kept).
    void resumeAt(uint32_t offset) { pos_ = offset; }

    PatternError error() const { return error_; }
    uint32_t errorOffset() const { return errorOffset_; }
    uint32_t errorLength() const { return errorLength_; }
    /// The Set operands of the last Bracket token.
    const GrowArray<uint8_t>& setOperands() const { return set_; }
    bool sawIgnoreCase() const { return ignoreCase_; }
    bool sawMatchCase() const { return matchCase_; }
    /// A level or case switch was read; such a pattern is not plain text.
    bool sawSwitch() const { return sawSwitch_; }

private:
    bool plainChar(WideChar ch, bool escaped, uint32_t start, PatternToken& out);
    bool special(WideChar ch, uint32_t start, PatternToken& out);
    bool brace(uint32_t start, PatternToken& out);
    bool bracket(uint32_t open, bool withLineEnd, uint32_t start, PatternToken& out);
    bool switchAt(uint32_t i) const;
    bool onlySwitchesFrom(uint32_t i) const;
    bool fail(PatternError error, uint32_t offset, uint32_t length);
    void finish(TokenKind kind, uint32_t start, PatternToken& out);

    TextSpan text_;
    int32_t level_;
    WideChar delimiter_;
    const PatternLimits& limits_;
    uint32_t pos_ = 0;
    bool atStart_ = true;
    bool ignoreCase_ = false;
    bool matchCase_ = false;
    bool sawSwitch_ = false;
    PatternError error_ = PatternError::None;
    uint32_t errorOffset_ = 0;
    uint32_t errorLength_ = 0;
    GrowArray<uint8_t> set_;
};

} // namespace tavik
