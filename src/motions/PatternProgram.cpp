// Instruction sizes and the text dump of a compiled pattern program.
#include "PatternProgram.h"

#include "PatternClasses.h"

#include <cstdio>

namespace tavik {

namespace {

uint32_t u16At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}
// Reads a jump distance, which is negative for a backward jump.
int32_t s16At(const uint8_t* p) {
    return static_cast<int16_t>(u16At(p));
}

// The size counts the opcode byte, so a jump with its two-byte distance has size 3.
struct OpInfo {
    const char* name;
    uint8_t size;
};

// Indexed by PatternOp; the size of Set is that of its fixed part.
constexpr OpInfo kOps[] = {
    {"succeed", 1},     {"fail", 1},         {"char", 3},        {"any", 1},
    {"any-nl", 1},      {"class", 3},        {"set", 6},         {"bol", 1},
    {"eol", 1},         {"bow", 1},          {"eow", 1},         {"newline", 1},
    {"backref", 2},     {"group-start", 2},  {"group-end", 2},   {"match-start", 1},
    {"match-end", 1},   {"save-pos", 3},     {"restore-pos", 3}, {"jump", 3},
    {"split-next", 3},  {"split-target", 3}, {"counter-set", 3}, {"counter-loop", 10},
    {"counter-inc", 5},
};
constexpr uint32_t kOpCount = sizeof(kOps) / sizeof(kOps[0]);
// This catches a missing or extra row but not a swapped one: the rows must follow the order of
// PatternOp, and a new opcode needs a row at its own place.
static_assert(kOpCount == static_cast<uint32_t>(PatternOp::CounterIncrement) + 1);

// Quotes printable ASCII and writes the rest as a code, so a line feed appears as U+000A and
// cannot break the one-line-per-instruction layout. The quote character itself becomes U+0027.
void appendChar(std::string& out, uint32_t ch) {
    char buffer[16];
    if (ch >= 32 && ch < 127 && ch != '\'') {
        std::snprintf(buffer, sizeof buffer, "'%c'", static_cast<char>(ch));
    } else {
        std::snprintf(buffer, sizeof buffer, "U+%04X", ch);
    }
    out += buffer;
}

// A set holds a flag byte, a two-byte class mask, the numbers of singles and ranges, then two
// bytes per single and four per range. A complemented set of one single and one range prints like
// [^'a' '0'-'9'].
void appendSet(std::string& out, const uint8_t* set) {
    const uint32_t flags = set[0];
    const uint32_t mask = u16At(set + 1);
    const uint32_t singles = set[3];
    const uint32_t ranges = set[4];
    out += (flags & kSetComplement) != 0 ? "[^" : "[";
    // Empty until the first item is written, so separators appear only between items, across all
    // three loops.
    const char* space = "";
    for (uint32_t bit = 0; bit < kNamedClassCount; ++bit) {
        if ((mask & (1u << bit)) != 0) {
            out += space;
            out += ":";
            out += namedClassName(bit);
            out += ":";
            space = " ";
        }
    }
    // The ranges follow the singles directly, so this pointer runs on through both loops and their
    // order must not change.
    const uint8_t* p = set + 5;
    for (uint32_t i = 0; i < singles; ++i, p += 2) {
        out += space;
        appendChar(out, u16At(p));
        space = " ";
    }
    for (uint32_t i = 0; i < ranges; ++i, p += 4) {
        out += space;
        appendChar(out, u16At(p));
        out += "-";
        appendChar(out, u16At(p + 2));
        space = " ";
    }
    out += "]";
    if ((flags & kSetLineEnd) != 0) {
        out += " nl";
    }
}

} // namespace

// For Set this is only the fixed part; use instructionSizeAt to step through a program. An unknown
// opcode counts as one byte, so a walk still advances.
uint32_t instructionSize(PatternOp op) {
    const auto i = static_cast<uint32_t>(op);
    return i < kOpCount ? kOps[i].size : 1;
}

uint32_t instructionSizeAt(const uint8_t* program, uint32_t pc) {
    const auto op = static_cast<PatternOp>(program[pc]);
    if (op == PatternOp::Set) {
        const uint8_t* set = program + pc + 1;
        // The fixed part is the opcode and five header bytes. Two singles and one range give 6 + 4
        // + 4 = 14.
        return 6 + 2 * uint32_t{set[3]} + 4 * uint32_t{set[4]};
    }
    return instructionSize(op);
}

std::string dumpProgram(const CompiledPattern& pattern) {
    std::string out;
    const uint8_t* code = pattern.program.begin();
    const uint32_t count = pattern.program.count();
    char buffer[64];
    for (uint32_t pc = 0; pc < count; pc += instructionSizeAt(code, pc)) {
        const uint32_t opIndex = code[pc];
        // The length of an unknown instruction cannot be known, so the dump shows its number and
        // stops rather than misread operands as opcodes.
        if (opIndex >= kOpCount) {
            std::snprintf(buffer, sizeof buffer, "%04u ?%u\n", pc, opIndex);
            out += buffer;
            break;
        }
        std::snprintf(buffer, sizeof buffer, "%04u %s", pc, kOps[opIndex].name);
        out += buffer;
        const uint8_t* p = code + pc + 1;
        switch (static_cast<PatternOp>(opIndex)) {
        case PatternOp::Char:
            out += " ";
            appendChar(out, u16At(p));
            break;
        case PatternOp::Class:
            out += " ";
            out += className(static_cast<PatternClass>(p[0]));
            out += p[1] != 0 ? " nl" : "";
            break;
        case PatternOp::Set:
            out += " ";
            appendSet(out, p);
            break;
        case PatternOp::BackRef:
        case PatternOp::GroupStart:
        case PatternOp::GroupEnd:
            std::snprintf(buffer, sizeof buffer, " %u", p[0]);
            out += buffer;
            break;
        case PatternOp::SavePos:
        case PatternOp::RestorePos:
        case PatternOp::CounterSet:
            std::snprintf(buffer, sizeof buffer, " %u", u16At(p));
            out += buffer;
            break;
        case PatternOp::Jump:
        case PatternOp::SplitNext:
        case PatternOp::SplitTarget:
            // Distances are printed as absolute targets that match the numbers at the line starts:
            // -5 at 12 shows as 0007.
            std::snprintf(buffer, sizeof buffer, " -> %04d", static_cast<int32_t>(pc) + s16At(p));
            out += buffer;
            break;
        case PatternOp::CounterLoop: {
            const uint32_t max = u16At(p + 4);
            // An unbounded repeat leaves the upper bound blank, as in {2,}, instead of printing
            // the marker value.
            if (max == kRepeatInfinite) {
                std::snprintf(buffer, sizeof buffer, " %u {%u,}%s exit -> %04d", u16At(p),
                              u16At(p + 2), p[6] != 0 ? "" : " lazy",
                              static_cast<int32_t>(pc) + s16At(p + 7));
            } else {
                std::snprintf(buffer, sizeof buffer, " %u {%u,%u}%s exit -> %04d", u16At(p),
                              u16At(p + 2), max, p[6] != 0 ? "" : " lazy",
                              static_cast<int32_t>(pc) + s16At(p + 7));
            }
            out += buffer;
            break;
        }
        case PatternOp::CounterIncrement:
            // The counter number comes first, so the distance back to the loop is two bytes
            // further on.
            std::snprintf(buffer, sizeof buffer, " %u -> %04d", u16At(p),
                          static_cast<int32_t>(pc) + s16At(p + 2));
            out += buffer;
            break;
        // The remaining opcodes are one byte long and have no operands to print.
        default:
            break;
        }
        out += "\n";
    }
    return out;
}

} // namespace tavik
