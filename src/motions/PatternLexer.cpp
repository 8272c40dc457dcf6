// The pattern lexer: the special-character table, escapes, classes, braces and brackets.
#include "PatternLexer.h"

#include "PatternBracket.h"

namespace tavik {

namespace {

// The level from which a character is special without a backslash; -1 for ordinary ones.
int32_t specialLevel(WideChar ch) {
    switch (ch) {
    case '^':
    case '$':
        return 1;
    case '.':
    case '*':
    case '[':
    case '~':
        return 2;
    case '|':
    case '&':
    case '(':
    case ')':
    case '+':
    case '{':
    case '<':
    case '>':
    case '=':
    case '?':
        return 3;
    default:
        return -1;
    }
}

// Must list the same letters that next() handles as switches; otherwise "$" before a switch would
// be judged wrongly.
bool isLevelSwitch(WideChar ch) {
    return ch == 'v' || ch == 'm' || ch == 'M' || ch == 'V' || ch == 'c' || ch == 'C';
}

} // namespace

// The level becomes a number to be compared with specialLevel, so MagicLevel must use the same
// scale as next(): 0 for \V up to 3 for \v.
PatternLexer::PatternLexer(TextSpan text, MagicLevel level, WideChar delimiter,
                           const PatternLimits& limits)
    : text_(text), level_(static_cast<int32_t>(level)), delimiter_(delimiter), limits_(limits) {}

bool PatternLexer::fail(PatternError error, uint32_t offset, uint32_t length) {
    error_ = error;
    errorOffset_ = offset;
    errorLength_ = length;
    return false;
}

void PatternLexer::finish(TokenKind kind, uint32_t start, PatternToken& out) {
    out.kind = kind;
    out.offset = start;
    // The token's length runs up to pos_, so pos_ must be past the token before this call.
    // Switches never come here, which is why "^" in "\v^a" still counts as leading.
    out.length = pos_ - start;
    atStart_ = false;
}

bool PatternLexer::switchAt(uint32_t i) const {
    return i + 1 < text_.length && text_[i] == '\\' && isLevelSwitch(text_[i + 1]);
}

// "$" is special only when nothing but level and case switches follows it.
bool PatternLexer::onlySwitchesFrom(uint32_t i) const {
    // In "a$\c" the "$" is followed only by a switch and stays an anchor; in "a$b" it is a
    // literal.
    while (switchAt(i)) {
        i += 2;
    }
    return i >= text_.length || (delimiter_ != 0 && text_[i] == delimiter_);
}

bool PatternLexer::next(PatternToken& out) {
    // Clears what the previous token left, such as lazy or withLineEnd. A false result means an
    // error; the end of the pattern is a successful End token, and asking again yields End again.
    out = PatternToken{};
    while (true) {
        // Taken anew on each pass, so a token after a switch does not include the switch in its
        // offset and length.
        const uint32_t start = pos_;
        if (pos_ >= text_.length || (delimiter_ != 0 && text_[pos_] == delimiter_)) {
            out.kind = TokenKind::End;
            out.offset = pos_;
            return true;
        }
        const WideChar c = text_[pos_];
        // A backslash that is the last unit has nothing to escape and goes on as a literal
        // backslash.
        if (c != '\\' || pos_ + 1 >= text_.length) {
            ++pos_;
            return plainChar(c, false, start, out);
        }
        const WideChar d = text_[pos_ + 1];
        pos_ += 2;
        // Tested before the special characters: with "?" as the delimiter, "\?" is a literal
        // question mark and not a multi.
        if (delimiter_ != 0 && d == delimiter_) {
            out.ch = d;
            finish(TokenKind::Literal, start, out);
            return true;
        }
        if (specialLevel(d) >= 0) {
            return plainChar(d, true, start, out);
        }
        PatternClass cls;
        // No class letter is also a case of the switch below, so looking here first hides none of
        // them.
        if (classForLetter(d, cls)) {
            out.cls = cls;
            finish(TokenKind::Class, start, out);
            return true;
        }
        switch (d) {
        case 'e':
        case 'r':
        case 't':
        case 'b':
            out.ch = d == 'e' ? 27 : d == 'r' ? 13 : d == 't' ? 9 : 8;
            finish(TokenKind::Literal, start, out);
            return true;
        case 'n':
            finish(TokenKind::NewLine, start, out);
            return true;
        case 'c':
        case 'C':
            (d == 'c' ? ignoreCase_ : matchCase_) = true;
            sawSwitch_ = true;
            continue;
        case 'v':
        case 'm':
        case 'M':
        case 'V':
            level_ = d == 'v' ? 3 : d == 'm' ? 2 : d == 'M' ? 1 : 0;
            sawSwitch_ = true;
            continue;
        case 'z':
            if (pos_ < text_.length && (text_[pos_] == 's' || text_[pos_] == 'e')) {
                const bool isStart = text_[pos_] == 's';
                ++pos_;
                finish(isStart ? TokenKind::MatchStart : TokenKind::MatchEnd, start, out);
                return true;
            }
            // Without a following "s" or "e" this is a literal "z", and the next character is left
            // for the next token.
            break;
        case '%':
            if (pos_ < text_.length) {
                const WideChar e = text_[pos_++];
                if (e == '(') {
                    finish(TokenKind::PlainGroupOpen, start, out);
                    return true;
                }
                out.ch = e;
                finish(TokenKind::Literal, start, out);
                return true;
            }
            break;
        case '_':
            if (pos_ < text_.length) {
                const WideChar e = text_[pos_];
                out.withLineEnd = true;
                if (classForLetter(e, cls)) {
                    ++pos_;
                    out.cls = cls;
                    finish(TokenKind::Class, start, out);
                    return true;
                }
                if (e == '^' || e == '$' || e == '.') {
                    ++pos_;
                    finish(e == '^'   ? TokenKind::LineStart
                           : e == '$' ? TokenKind::LineEnd
                                      : TokenKind::AnyOrLineEnd,
                           start, out);
                    return true;
                }
                if (e == '[') {
                    // Here pos_ is still on the "[", unlike in special(), where it is already one
                    // past it.
                    return bracket(pos_, true, start, out);
                }
                // Nothing that can take a line end follows, so the flag is withdrawn and "\_"
                // yields a plain "_".
                out.withLineEnd = false;
            }
            break;
        default:
            if (d >= '1' && d <= '9') {
                out.group = static_cast<uint8_t>(d - '0');
                finish(TokenKind::BackRef, start, out);
                return true;
            }
            break;
        }
        out.ch = d;
        finish(TokenKind::Literal, start, out);
        return true;
    }
}

bool PatternLexer::plainChar(WideChar ch, bool escaped, uint32_t start, PatternToken& out) {
    const int32_t level = specialLevel(ch);
    // A backslash reverses a character's meaning at the current level. "+" has level 3: at level 2
    // "+" is a literal and "\+" a multi, while at level 3 it is the other way round.
    bool isSpecial = level >= 0 && (escaped ? level_ < level : level_ >= level);
    // Position comes first: "^" only leads the pattern and "$" only ends it.
    if (isSpecial && ch == '^' && !atStart_) {
        isSpecial = false;
    }
    // At this point pos_ is past the "$", so the test looks at what comes after it.
    if (isSpecial && ch == '$' && !onlySwitchesFrom(pos_)) {
        isSpecial = false;
    }
    if (!isSpecial) {
        out.ch = ch;
        finish(TokenKind::Literal, start, out);
        return true;
    }
    return special(ch, start, out);
}

bool PatternLexer::special(WideChar ch, uint32_t start, PatternToken& out) {
    out.ch = ch;
    switch (ch) {
    case '.':
        finish(TokenKind::Any, start, out);
        return true;
    case '^':
        finish(TokenKind::LineStart, start, out);
        return true;
    case '$':
        finish(TokenKind::LineEnd, start, out);
        return true;
    case '*':
        finish(TokenKind::Star, start, out);
        return true;
    case '[':
        return bracket(pos_ - 1, false, start, out);
    case '|':
        finish(TokenKind::Branch, start, out);
        return true;
    case '&':
        finish(TokenKind::Concat, start, out);
        return true;
    case '(':
        finish(TokenKind::GroupOpen, start, out);
        return true;
    case ')':
        finish(TokenKind::GroupClose, start, out);
        return true;
    case '+':
        finish(TokenKind::Plus, start, out);
        return true;
    case '{':
        return brace(start, out);
    case '<':
        finish(TokenKind::WordStart, start, out);
        return true;
    case '>':
        finish(TokenKind::WordEnd, start, out);
        return true;
    case '=':
    case '?':
        finish(TokenKind::Optional, start, out);
        return true;
    // Of the characters with a special level, "~" alone has no case above and so ends in this
    // error.
    default:
        return fail(PatternError::UnsupportedAtom, start, pos_ - start);
    }
}

// "\{" has been read: an optional "-", digits, an optional "," with digits, then "}" or "\}".
bool PatternLexer::brace(uint32_t start, PatternToken& out) {
    // Reads digits from pos_, possibly none; present tells a missing number from a written 0.
    auto number = [&](uint32_t& value, bool& present) {
        value = 0;
        present = false;
        while (pos_ < text_.length && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + static_cast<uint32_t>(text_[pos_] - '0');
            present = true;
            ++pos_;
            // Checked after every digit, so a long run of digits stops before value can overflow.
            // It also keeps a written bound from equalling the mark for no limit.
            if (value >= kRepeatInfinite) {
                return false;
            }
        }
        return true;
    };
    if (pos_ < text_.length && text_[pos_] == '-') {
        out.lazy = true;
        ++pos_;
    }
    uint32_t low = 0;
    uint32_t high = 0;
    bool hasLow = false;
    bool hasHigh = false;
    bool comma = false;
    bool ok = number(low, hasLow);
    if (ok && pos_ < text_.length && text_[pos_] == ',') {
        comma = true;
        ++pos_;
        ok = number(high, hasHigh);
    }
    // Steps over the backslash of "\}" only when the brace really follows; any other backslash
    // fails the next test.
    if (ok && pos_ + 1 < text_.length && text_[pos_] == '\\' && text_[pos_ + 1] == '}') {
        ++pos_;
    }
    if (!ok || pos_ >= text_.length || text_[pos_] != '}') {
        // The reported span includes the character that broke the syntax, if there is one: "\{3x"
        // at offset 0 gives length 4.
        const uint32_t end = pos_ < text_.length ? pos_ + 1 : pos_;
        return fail(PatternError::BadBrace, start, end - start);
    }
    ++pos_;
    // A lone number is both bounds, so {3} means exactly 3, while {} means 0 or more. With a comma
    // a missing low bound is 0 and a missing high one has no limit: {,3} is 0 to 3 and {3,} is 3
    // or more.
    if (!comma) {
        out.min = hasLow ? static_cast<uint16_t>(low) : 0;
        out.max = hasLow ? static_cast<uint16_t>(low) : kRepeatInfinite;
    } else {
        out.min = static_cast<uint16_t>(low);
        out.max = hasHigh ? static_cast<uint16_t>(high) : kRepeatInfinite;
    }
    // Reversed bounds count the same range, as in Vim.
    if (out.min > out.max) {
        const uint16_t t = out.min;
        out.min = out.max;
        out.max = t;
    }
    // Set so that the compiler has a character to emit when there is nothing to repeat and the
    // brace becomes a literal.
    out.ch = '{';
    finish(TokenKind::Brace, start, out);
    return true;
}

bool PatternLexer::bracket(uint32_t open, bool withLineEnd, uint32_t start, PatternToken& out) {
    // Each bracket replaces the operands of the one before, so setOperands() is good only until
    // the next bracket is read.
    set_.clear();
    BracketParse parse = parseBracket(text_, open, withLineEnd, limits_, set_);
    if (parse.error != PatternError::None) {
        return fail(parse.error, parse.errorOffset, parse.errorLength);
    }
    // parseBracket reads from open without touching pos_, so the position moves on only once the
    // set has parsed.
    pos_ = parse.end;
    out.withLineEnd = withLineEnd;
    finish(TokenKind::Bracket, start, out);
    return true;
}

} // namespace tavik
