// i' a' i" a": the quoted text around the cursor on its line. Straight quotes pair up from the
// line's start with backslash escapes; typographic quotes pair as opening and closing marks.
#include "TextObjects.h"

#include "Brackets.h"
#include "MotionHandlers.h"
#include "foundation/GrowArray.h"

#include <optional>

namespace tavik::motion {

namespace {

enum class Extent { Inner, Around };

/// Columns of the two quotes of a pair.
struct QuotePair {
    int32_t open = 0;
    int32_t close = 0;
};

/// An opening typographic quote and its closing partner.
struct TypographicPair {
    WideChar open;
    WideChar close;
};

constexpr TypographicPair kSingleTypographic[] = {{0x2018, 0x2019}, {0x201A, 0x201B}};
constexpr TypographicPair kDoubleTypographic[] = {{0x201C, 0x201D}, {0x201E, 0x201F}};

// The columns of the quotes that count: a backslash escapes the character after it, so "\\"
// followed by a quote leaves the quote standing.
bool collectQuotes(TextSpan text, WideChar quote, GrowArray<int32_t>& columns) {
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == quote && columns.push(static_cast<int32_t>(i)) != 0) {
            return false;
        }
    }
    return true;
}

// On a quote, its place among the line's quotes tells whether it opens or closes. Elsewhere
// the nearest quote before the cursor opens the pair; with none before, the first pair after
// the cursor counts, and between two strings the text between them counts, both as in Vim.
std::optional<QuotePair> straightPair(TextDocument doc, LineCol at, WideChar quote) {
    GrowArray<int32_t> columns;
    if (!collectQuotes(doc.lineText(at.line), quote, columns)) {
        return std::nullopt;
    }
    uint32_t count = columns.count();
    uint32_t before = 0;
    while (before < count && columns[before] < at.col) {
        ++before;
    }
    uint32_t first = 0;
    if (before < count && columns[before] == at.col) {
        first = before % 2 == 0 ? before : before - 1;
    } else {
        first = before > 0 ? before - 1 : before;
    }
    if (first + 1 >= count) {
        return std::nullopt;
    }
    return QuotePair{columns[first], columns[first + 1]};
}

// The other end of a typographic quote under the cursor, on the same line only.
std::optional<QuotePair> typographicPair(TextDocument doc, LineCol at,
                                         const TypographicPair (&pairs)[2]) {
    WideChar here = doc.charAt(at);
    for (const TypographicPair& pair : pairs) {
        if (here != pair.open && here != pair.close) {
            continue;
        }
        bool opens = here == pair.open;
        std::optional<LineCol> other = findMatch(doc, at, pair.open, pair.close,
                                                 opens ? Direction::Forward : Direction::Backward);
        if (!other || other->line != at.line) {
            return std::nullopt;
        }
        return opens ? QuotePair{at.col, other->col} : QuotePair{other->col, at.col};
    }
    return std::nullopt;
}

bool isTypographic(WideChar ch, const TypographicPair (&pairs)[2]) {
    for (const TypographicPair& pair : pairs) {
        if (ch == pair.open || ch == pair.close) {
            return true;
        }
    }
    return false;
}

void quoteObject(MotionResult& result, MotionContext& ctx, WideChar quote,
                 const TypographicPair (&pairs)[2], Extent extent) {
    TextDocument doc = ctx.doc;
    ObjectSelection selection = objectSelection(result, ctx);
    consumeCount(ctx);
    LineCol at = selection.start;
    std::optional<QuotePair> pair = isTypographic(doc.charAt(at), pairs)
                                        ? typographicPair(doc, at, pairs)
                                        : straightPair(doc, at, quote);
    if (!pair) {
        result.failed = true;
        return;
    }
    LineCol open{at.line, pair->open};
    LineCol close{at.line, pair->close};
    LineCol inner{at.line, pair->open + 1};
    bool around = extent == Extent::Around || selectionEquals(ctx, selection, inner, close);
    LineCol start = around ? open : inner;
    LineCol end = around ? LineCol{at.line, pair->close + 1} : close;
    if (ctx.args.inVisual && start == end) {
        result.failed = true;
        return;
    }
    setObject(result, start, end);
}

} // namespace

void innerSingleQuote(MotionResult& result, MotionContext& ctx) {
    quoteObject(result, ctx, u'\'', kSingleTypographic, Extent::Inner);
}

void aSingleQuote(MotionResult& result, MotionContext& ctx) {
    quoteObject(result, ctx, u'\'', kSingleTypographic, Extent::Around);
}

void innerDoubleQuote(MotionResult& result, MotionContext& ctx) {
    quoteObject(result, ctx, u'"', kDoubleTypographic, Extent::Inner);
}

void aDoubleQuote(MotionResult& result, MotionContext& ctx) {
    quoteObject(result, ctx, u'"', kDoubleTypographic, Extent::Around);
}

} // namespace tavik::motion
