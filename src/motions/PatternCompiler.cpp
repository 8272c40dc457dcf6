// The pattern compiler: a single pass over the tokens that emits byte code, with an explicit
// stack of open groups instead of recursion, so nesting depth costs no machine stack.
#include "PatternCompiler.h"

#include "PatternLexer.h"
#include "platform/Platform.h"

namespace tavik {

namespace {

// What the code since Frame::atomStart is, which decides how a following multi applies.
enum class AtomKind : uint8_t {
    // Nothing to repeat: the start of a concat or "^"; a multi here is a literal.
    None,
    // Exactly one character or line end, so a loop over it always advances.
    Single,
    // Anything else, looped with a counter that stops empty passes.
    Complex,
    // Already carries a multi.
    Repeated,
};

// One open group, or the whole pattern for the bottom frame. The positions are byte indexes into
// the program and keep the order codeStart, branchStart, concatStart, atomStart, so code inserted
// at a later one leaves the earlier ones valid.
struct Frame {
    uint32_t branchStart = 0;
    uint32_t concatStart = 0;
    uint32_t atomStart = 0;
    AtomKind atom = AtomKind::None;
    // The first of this frame's pending branch-end jumps in the patch list.
    uint32_t patchBase = 0;
    // Capture number to close (0 for none), and where the group's code and text begin.
    uint32_t group = 0;
    uint32_t codeStart = 0;
    uint32_t openOffset = 0;
    uint32_t openLength = 0;
};

// Turns tokens into code in one pass. Since a multi, branch or concat is seen only after the code
// it governs, the frames remember where that code began, and insert() opens a gap there for the
// instruction that must come first.
class Compiler {
public:
    Compiler(TextSpan text, MagicLevel level, WideChar delimiter, Platform& platform,
             const PatternLimits& limits, CompiledPattern& out)
        : text_(text), lexer_(text, level, delimiter, limits), platform_(platform), limits_(limits),
          out_(out) {}

    PatternError run();

private:
    uint32_t here() const { return out_.program.count(); }
    // The reference points into frames_, so it must not be used after a frame is pushed or
    // dropped.
    Frame& top() { return frames_[frames_.count() - 1]; }

    bool fail(PatternError error, uint32_t offset, uint32_t length);
    bool failAt(PatternError error, const PatternToken& token) {
        return fail(error, token.offset, token.length);
    }
    bool emit(const uint8_t* bytes, uint32_t n);
    bool insert(uint32_t at, const uint8_t* bytes, uint32_t n);
    bool jumpOperand(int64_t offset, uint8_t* where);
    bool emitOp(PatternOp op) {
        const auto b = static_cast<uint8_t>(op);
        return emit(&b, 1);
    }
    bool emitOpByte(PatternOp op, uint32_t value);
    bool emitOpU16(PatternOp op, uint32_t value);

    bool token(const PatternToken& t);
    bool atom(const PatternToken& t);
    bool multi(const PatternToken& t);
    bool counterLoop(const PatternToken& t, uint16_t min, uint16_t max, bool greedy);
    bool branch(const PatternToken& t);
    bool concat(const PatternToken& t);
    bool openGroup(const PatternToken& t);
    bool closeGroup(const PatternToken& t);
    bool patchPending(const Frame& frame);
    bool pushFrame(uint32_t group, const PatternToken& t);

    TextSpan text_;
    PatternLexer lexer_;
    Platform& platform_;
    const PatternLimits& limits_;
    CompiledPattern& out_;
    GrowArray<Frame> frames_;
    // Positions of Jump instructions whose target is not known yet. All frames share the list;
    // each owns the part from its patchBase to the start of the next frame's part.
    GrowArray<uint32_t> patches_;
    uint32_t groupsOpened_ = 0;
    // Counts brace multis over the whole pattern, not per group.
    uint32_t braces_ = 0;
    bool onlyLiterals_ = true;
    PatternError error_ = PatternError::None;
};

// Stores the low byte first, the order in which readU16 in PatternClasses.cpp reads its operands.
void putU16(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value & 0xFF);
    p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

bool Compiler::fail(PatternError error, uint32_t offset, uint32_t length) {
    // The first error wins, so a general failure reported later on the way out cannot replace the
    // precise one. The false result lets callers return the call directly.
    if (error_ == PatternError::None) {
        error_ = error;
        out_.errorOffset = offset;
        out_.errorLength = length;
    }
    return false;
}

bool Compiler::emit(const uint8_t* bytes, uint32_t n) {
    if (here() + n > limits_.maxProgramBytes) {
        return fail(PatternError::ProgramTooLarge, 0, text_.length);
    }
    // A failed push can leave part of an instruction behind. That does no harm, because
    // compilePattern clears the program on any error.
    for (uint32_t i = 0; i < n; ++i) {
        if (out_.program.push(bytes[i]) != 0) {
            return fail(PatternError::OutOfMemory, 0, text_.length);
        }
    }
    return true;
}

// Code after `at` only moves: every jump in it is relative and stays inside it.
bool Compiler::insert(uint32_t at, const uint8_t* bytes, uint32_t n) {
    // Pending jumps in patches_ hold absolute positions and are not adjusted here. They stay right
    // because the current frame's lie before its branchStart, inserts happen at or after that
    // point, and a closed group has none left.
    const uint32_t oldCount = here();
    if (oldCount + n > limits_.maxProgramBytes) {
        return fail(PatternError::ProgramTooLarge, 0, text_.length);
    }
    if (!out_.program.resize(oldCount + n)) {
        return fail(PatternError::OutOfMemory, 0, text_.length);
    }
    // The old and new places overlap, so bytes move from the end backwards; going forwards would
    // overwrite bytes not yet moved.
    for (uint32_t i = oldCount; i > at; --i) {
        out_.program[i - 1 + n] = out_.program[i - 1];
    }
    for (uint32_t i = 0; i < n; ++i) {
        out_.program[at + i] = bytes[i];
    }
    return true;
}

bool Compiler::jumpOperand(int64_t offset, uint8_t* where) {
    // Jumps count from the first byte of their own instruction, and the limit holds in both
    // directions. A negative offset is stored as the low 16 bits of its two's complement: -6
    // becomes 0xFFFA.
    if (offset > limits_.maxJump || offset < -static_cast<int64_t>(limits_.maxJump)) {
        return fail(PatternError::ProgramTooLarge, 0, text_.length);
    }
    putU16(where, static_cast<uint32_t>(static_cast<int32_t>(offset)) & 0xFFFF);
    return true;
}

bool Compiler::emitOpByte(PatternOp op, uint32_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(op), static_cast<uint8_t>(value)};
    return emit(bytes, 2);
}

bool Compiler::emitOpU16(PatternOp op, uint32_t value) {
    uint8_t bytes[3] = {static_cast<uint8_t>(op), 0, 0};
    putU16(bytes + 1, value);
    return emit(bytes, 3);
}

bool Compiler::pushFrame(uint32_t group, const PatternToken& t) {
    Frame frame;
    // Taken before GroupStart is emitted, so a multi after the group repeats the group markers as
    // well.
    frame.codeStart = here();
    frame.group = group;
    frame.openOffset = t.offset;
    frame.openLength = t.length;
    frame.patchBase = patches_.count();
    if (group != 0 && !emitOpByte(PatternOp::GroupStart, group)) {
        return false;
    }
    // Branches begin after GroupStart, so a split inserted for an alternative stays inside the
    // group and every alternative passes through the same GroupStart.
    frame.branchStart = frame.concatStart = frame.atomStart = here();
    if (frames_.push(frame) != 0) {
        return fail(PatternError::OutOfMemory, t.offset, t.length);
    }
    return true;
}

PatternError Compiler::run() {
    PatternToken start;
    // The bottom frame has group 0 and an empty token; it gives the whole pattern the same branch
    // handling as a group.
    if (!pushFrame(0, start)) {
        return error_;
    }
    PatternToken t;
    while (true) {
        if (!lexer_.next(t)) {
            fail(lexer_.error(), lexer_.errorOffset(), lexer_.errorLength());
            return error_;
        }
        if (t.kind == TokenKind::End) {
            break;
        }
        // Judged by the token kind before multi() can turn it into a literal, so a pattern of just
        // "*" does not count as plain text.
        if (t.kind != TokenKind::Literal) {
            onlyLiterals_ = false;
        }
        if (!token(t)) {
            return error_;
        }
    }
    // The End token sits on the delimiter or at the end of the text, so this is also the length of
    // the pattern proper.
    out_.stopIndex = t.offset;
    // Only the bottom frame may remain. With several groups open, the innermost is reported, at
    // its opening token.
    if (frames_.count() > 1) {
        const Frame& open = top();
        fail(PatternError::UnclosedGroup, open.openOffset, open.openLength);
        return error_;
    }
    // The pending jumps are resolved first, so every top-level branch ends at Succeed.
    if (!patchPending(top()) || !emitOp(PatternOp::Succeed)) {
        return error_;
    }
    out_.forceIgnoreCase = lexer_.sawIgnoreCase();
    out_.forceMatchCase = lexer_.sawMatchCase();
    out_.isPlainText = onlyLiterals_ && !lexer_.sawSwitch();
    out_.groupCount = groupsOpened_ < 9 ? groupsOpened_ : 9;
    return PatternError::None;
}

bool Compiler::token(const PatternToken& t) {
    switch (t.kind) {
    case TokenKind::Star:
    case TokenKind::Plus:
    case TokenKind::Optional:
    case TokenKind::Brace:
        return multi(t);
    case TokenKind::Branch:
        return branch(t);
    case TokenKind::Concat:
        return concat(t);
    case TokenKind::GroupOpen:
    case TokenKind::PlainGroupOpen:
        return openGroup(t);
    case TokenKind::GroupClose:
        return closeGroup(t);
    default:
        return atom(t);
    }
}

bool Compiler::atom(const PatternToken& t) {
    Frame& f = top();
    // The start must be noted before anything is emitted, as a following multi wraps the code from
    // here to the end. Complex is the default because anchors, word edges and match marks consume
    // nothing and a back-reference may be empty.
    f.atomStart = here();
    f.atom = AtomKind::Complex;
    switch (t.kind) {
    case TokenKind::Literal:
        // Only literals count here: upper-case letters in a class or bracket set leave
        // hasUpperCase alone.
        if (platform_.isCharUpper(t.ch)) {
            out_.hasUpperCase = true;
        }
        f.atom = AtomKind::Single;
        return emitOpU16(PatternOp::Char, t.ch);
    case TokenKind::Any:
        f.atom = AtomKind::Single;
        return emitOp(PatternOp::Any);
    case TokenKind::AnyOrLineEnd:
        f.atom = AtomKind::Single;
        return emitOp(PatternOp::AnyOrLineEnd);
    case TokenKind::Class: {
        f.atom = AtomKind::Single;
        const uint8_t bytes[3] = {static_cast<uint8_t>(PatternOp::Class),
                                  static_cast<uint8_t>(t.cls),
                                  static_cast<uint8_t>(t.withLineEnd ? 1 : 0)};
        return emit(bytes, 3);
    }
    case TokenKind::Bracket: {
        f.atom = AtomKind::Single;
        // The lexer reuses this buffer for the next bracket, so the bytes are copied into the
        // program before another token is read.
        const GrowArray<uint8_t>& set = lexer_.setOperands();
        return emitOp(PatternOp::Set) && emit(set.begin(), set.count());
    }
    case TokenKind::LineStart:
        // Overrides the default, so that in "^*" the star is taken as a literal.
        f.atom = AtomKind::None;
        return emitOp(PatternOp::LineStart);
    case TokenKind::LineEnd:
        return emitOp(PatternOp::LineEnd);
    case TokenKind::WordStart:
        return emitOp(PatternOp::WordStart);
    case TokenKind::WordEnd:
        return emitOp(PatternOp::WordEnd);
    case TokenKind::NewLine:
        f.atom = AtomKind::Single;
        return emitOp(PatternOp::NewLine);
    case TokenKind::BackRef:
        return emitOpByte(PatternOp::BackRef, t.group);
    case TokenKind::MatchStart:
        return emitOp(PatternOp::MatchStart);
    case TokenKind::MatchEnd:
        return emitOp(PatternOp::MatchEnd);
    default:
        return failAt(PatternError::UnsupportedAtom, t);
    }
}

bool Compiler::multi(const PatternToken& t) {
    Frame& f = top();
    if (f.atom == AtomKind::Repeated) {
        return failAt(PatternError::MultiAfterMulti, t);
    }
    if (f.atom == AtomKind::None) {
        // Nothing to repeat: the multi's character stands for itself; a brace's digits are
        // read again as ordinary text.
        if (t.kind == TokenKind::Brace) {
            // The token's offset is that of the backslash if it has one. For a leading "\{3}"
            // reading resumes at offset 2, giving the literals "{", "3" and "}".
            lexer_.resumeAt(t.offset + (text_[t.offset] == '\\' ? 2 : 1));
        }
        PatternToken literal = t;
        literal.kind = TokenKind::Literal;
        return atom(literal);
    }
    const uint32_t start = f.atomStart;
    // Measured before any insert, since the jump distances below are built from the bare atom's
    // size.
    const uint32_t length = here() - start;
    const bool single = f.atom == AtomKind::Single;
    f.atom = AtomKind::Repeated;
    switch (t.kind) {
    case TokenKind::Star:
        if (single) {
            // L: SplitNext exit; atom; Jump L; exit:
            uint8_t split[3] = {static_cast<uint8_t>(PatternOp::SplitNext), 0, 0};
            uint8_t jump[3] = {static_cast<uint8_t>(PatternOp::Jump), 0, 0};
            // For "a*" the atom is a three-byte Char, so the split jumps 9 bytes to the exit and
            // the Jump at offset 6 goes back 6 to the split.
            return jumpOperand(int64_t{length} + 6, split + 1) &&
                   jumpOperand(-(int64_t{length} + 3), jump + 1) && insert(start, split, 3) &&
                   emit(jump, 3);
        }
        return counterLoop(t, 0, kRepeatInfinite, true);
    case TokenKind::Plus:
        if (single) {
            // L: atom; SplitTarget L
            uint8_t split[3] = {static_cast<uint8_t>(PatternOp::SplitTarget), 0, 0};
            // The atom comes first and is run once before the split is reached, which gives the
            // minimum of one without a counter.
            return jumpOperand(-int64_t{length}, split + 1) && emit(split, 3);
        }
        return counterLoop(t, 1, kRepeatInfinite, true);
    case TokenKind::Optional: {
        uint8_t split[3] = {static_cast<uint8_t>(PatternOp::SplitNext), 0, 0};
        // There is no jump back, so even a complex atom needs no counter. For "a" with Optional
        // the split skips 3 + 3 = 6 bytes.
        return jumpOperand(int64_t{length} + 3, split + 1) && insert(start, split, 3);
    }
    default:
        if (++braces_ > limits_.maxBraceRepeats) {
            return failAt(PatternError::TooManyBraces, t);
        }
        // Braces use a counter even for a single-character atom, because their bounds must be
        // counted.
        return counterLoop(t, t.min, t.max, !t.lazy);
    }
}

// CounterSet c; L: CounterLoop c min max greedy exit; atom; CounterIncrement c L; exit:
bool Compiler::counterLoop(const PatternToken& t, uint16_t min, uint16_t max, bool greedy) {
    // Counter numbers are stored in 16 bits, so a further one would wrap round to a number already
    // in use.
    if (out_.counterCount >= 0xFFFF) {
        return failAt(PatternError::ProgramTooLarge, t);
    }
    const uint32_t c = out_.counterCount++;
    const uint32_t start = top().atomStart;
    const uint32_t length = here() - start;
    uint8_t prefix[13] = {static_cast<uint8_t>(PatternOp::CounterSet), 0, 0,
                          static_cast<uint8_t>(PatternOp::CounterLoop)};
    putU16(prefix + 1, c);
    putU16(prefix + 4, c);
    putU16(prefix + 6, min);
    putU16(prefix + 8, max);
    prefix[10] = greedy ? 1 : 0;
    uint8_t suffix[5] = {static_cast<uint8_t>(PatternOp::CounterIncrement)};
    putU16(suffix + 1, c);
    // The prefix is 3 bytes of CounterSet and 10 of CounterLoop, the suffix 5. The exit lies 10 +
    // length + 5 past CounterLoop, and the way back from the suffix is length + 10. It lands on
    // CounterLoop, past CounterSet, so the counter is set once per entry and not on each pass.
    return jumpOperand(int64_t{length} + 15, prefix + 11) &&
           jumpOperand(-(int64_t{length} + 10), suffix + 3) && insert(start, prefix, 13) &&
           emit(suffix, 5);
}

// Each branch but the last: SplitNext next-branch; branch; Jump end (patched at group end).
bool Compiler::branch(const PatternToken& t) {
    Frame& f = top();
    const uint32_t length = here() - f.branchStart;
    uint8_t split[3] = {static_cast<uint8_t>(PatternOp::SplitNext), 0, 0};
    // The 6 covers this split and the Jump emitted below. In "a\|b" the split at 0 jumps 9 to the
    // code of "b"; the Jump at 6 later gets 12 - 6 = 6.
    if (!jumpOperand(int64_t{length} + 6, split + 1) || !insert(f.branchStart, split, 3)) {
        return false;
    }
    // The position is recorded before the Jump is emitted, so it names the opcode; patchPending
    // fills in the two bytes after it.
    if (patches_.push(here()) != 0) {
        return failAt(PatternError::OutOfMemory, t);
    }
    if (!emitOpU16(PatternOp::Jump, 0)) {
        return false;
    }
    Frame& g = top();
    g.branchStart = g.concatStart = g.atomStart = here();
    // A multi directly after a branch has nothing to repeat and becomes a literal.
    g.atom = AtomKind::None;
    return true;
}

// Every concat but the last of a branch: SavePos s; concat; RestorePos s.
bool Compiler::concat(const PatternToken& t) {
    if (out_.lookAheadCount >= 0xFFFF) {
        return failAt(PatternError::ProgramTooLarge, t);
    }
    const uint32_t s = out_.lookAheadCount++;
    uint8_t save[3] = {static_cast<uint8_t>(PatternOp::SavePos), 0, 0};
    putU16(save + 1, s);
    // SavePos goes in at concatStart, so if this is the branch's first concat, branchStart now
    // points at SavePos. A split added later for the branch then comes before it.
    if (!insert(top().concatStart, save, 3) || !emitOpU16(PatternOp::RestorePos, s)) {
        return false;
    }
    Frame& f = top();
    f.concatStart = f.atomStart = here();
    f.atom = AtomKind::None;
    return true;
}

bool Compiler::openGroup(const PatternToken& t) {
    uint32_t group = 0;
    if (t.kind == TokenKind::GroupOpen) {
        ++groupsOpened_;
        // Groups past the ninth still group but are not recorded: no back-reference names them.
        group = groupsOpened_ <= 9 ? groupsOpened_ : 0;
    }
    return pushFrame(group, t);
}

bool Compiler::closeGroup(const PatternToken& t) {
    // The bottom frame belongs to no group, so a close here has no partner.
    if (frames_.count() <= 1) {
        return failAt(PatternError::UnmatchedClose, t);
    }
    // A copy, because the frame is dropped from frames_ below while its fields are still needed.
    const Frame inner = top();
    // Patched before GroupEnd is emitted, so each alternative's Jump lands on GroupEnd and the
    // capture is closed whichever one matched.
    if (!patchPending(inner)) {
        return false;
    }
    if (inner.group != 0 && !emitOpByte(PatternOp::GroupEnd, inner.group)) {
        return false;
    }
    frames_.resize(frames_.count() - 1);
    Frame& f = top();
    // To the outer frame the closed group is now one atom. It is Complex because its content may
    // match nothing.
    f.atomStart = inner.codeStart;
    f.atom = AtomKind::Complex;
    return true;
}

bool Compiler::patchPending(const Frame& frame) {
    const uint32_t target = here();
    for (uint32_t i = frame.patchBase; i < patches_.count(); ++i) {
        const uint32_t at = patches_[i];
        // The distance counts from the Jump's opcode at `at`, while the operand starts one byte
        // later.
        if (!jumpOperand(int64_t{target} - int64_t{at}, &out_.program[at + 1])) {
            return false;
        }
    }
    // Drops just this frame's entries; those of the enclosing frames stay until their own end is
    // known.
    patches_.resize(frame.patchBase);
    return true;
}

void resetPattern(CompiledPattern& out) {
    out.valid = false;
    out.program.clear();
    out.forceIgnoreCase = false;
    out.forceMatchCase = false;
    out.hasUpperCase = false;
    out.isPlainText = true;
    out.text[0] = 0;
    out.textLength = 0;
    out.groupCount = 0;
    out.counterCount = 0;
    out.lookAheadCount = 0;
    out.error = PatternError::None;
    out.errorOffset = 0;
    out.errorLength = 0;
    out.stopIndex = 0;
}

} // namespace

PatternError compilePattern(TextSpan text, MagicLevel level, WideChar delimiter, Platform& platform,
                            CompiledPattern& out, const PatternLimits& limits) {
    // This writes to out.text before the pattern is read, so text must not be a view of that
    // buffer.
    resetPattern(out);
    // The cut also bounds stopIndex, and with it the copy into out.text at the end.
    if (text.length > kPatternMaxLength) {
        text.length = kPatternMaxLength;
    }
    Compiler compiler(text, level, delimiter, platform, limits, out);
    const PatternError error = compiler.run();
    if (error != PatternError::None) {
        // The position is saved because the reset, needed to throw away the half-built program and
        // its counts, clears it too.
        const uint32_t offset = out.errorOffset;
        const uint32_t length = out.errorLength;
        resetPattern(out);
        out.error = error;
        out.errorOffset = offset;
        out.errorLength = length;
        out.stopIndex = offset;
        return error;
    }
    // Copies the source as written, with its backslashes and switches but without the delimiter.
    for (uint32_t i = 0; i < out.stopIndex; ++i) {
        out.text[i] = text[i];
    }
    out.text[out.stopIndex] = 0;
    out.textLength = out.stopIndex;
    out.valid = true;
    return PatternError::None;
}

} // namespace tavik
