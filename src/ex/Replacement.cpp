// Expanding a substitute's replacement text for one match.
#include "Replacement.h"

#include "platform/Platform.h"

namespace tavik {

namespace {

constexpr WideChar kLineBreak = u'\n';

/// The case conversion in force: a one-shot one for the next character wins over the
/// lasting one.
class CaseConversion {
public:
    // None has two uses: nothing pending when it is in next_, and no conversion when it is in
    // lasting_.
    enum class Kind { None, Upper, Lower };

    void setNext(Kind kind) { next_ = kind; }
    void setLasting(Kind kind) { lasting_ = kind; }

    WideChar apply(WideChar ch, Platform& platform) {
        const Kind kind = next_ != Kind::None ? next_ : lasting_;
        next_ = Kind::None;
        switch (kind) {
        case Kind::Upper:
            return platform.charUpper(ch);
        case Kind::Lower:
            return platform.charLower(ch);
        case Kind::None:
            break;
        }
        return ch;
    }

private:
    Kind next_ = Kind::None;
    Kind lasting_ = Kind::None;
};

/// Appends text with the conversion in force, counting its line breaks.
class Builder {
public:
    Builder(std::u16string& out, Platform& platform, bool building)
        : out_(out), platform_(platform), building_(building) {}

    void put(WideChar ch) {
        if (ch == kLineBreak) {
            // Counted even when nothing is built, so a scan without a match still reports the
            // breaks written in the replacement itself.
            ++lineBreaks_;
            if (building_) {
                out_ += kLineBreak;
            }
            return;
        }
        if (building_) {
            out_ += conversion_.apply(ch, platform_);
        }
    }

    void putSpan(const ReplacementMatch& match, MatchSpan span) {
        if (!building_ || !span.isSet()) {
            return;
        }
        // The span is gathered first and then sent through put, so that matched text gets the case
        // conversion and its line breaks are counted like typed ones.
        std::u16string text;
        appendSpanText(match.lines, span, text);
        for (const WideChar ch : text) {
            put(ch);
        }
    }

    CaseConversion& conversion() { return conversion_; }
    uint32_t lineBreaks() const { return lineBreaks_; }

private:
    std::u16string& out_;
    Platform& platform_;
    bool building_;
    CaseConversion conversion_;
    uint32_t lineBreaks_ = 0;
};

} // namespace

void appendSpanText(const PatternLines& lines, MatchSpan span, std::u16string& out) {
    for (int32_t line = span.start.line; line <= span.end.line; ++line) {
        const TextSpan text = lines.lineText(line);
        const auto length = static_cast<int32_t>(text.length);
        // Byte columns count two bytes for each WideChar, so byteCol 4 is index 2. Only the first
        // line starts at a column; the later ones start at 0.
        const int32_t from = line == span.start.line ? span.start.byteCol / 2 : 0;
        int32_t to = line == span.end.line ? span.end.byteCol / 2 : length;
        // A negative end column means the whole rest of the last line. Without this case -1 / 2
        // would round to 0 and the line would add nothing.
        if (line == span.end.line && span.end.byteCol < 0) {
            to = length;
        }
        for (int32_t col = from; col < to && col < length; ++col) {
            out += text[static_cast<uint32_t>(col)];
        }
        if (line != span.end.line) {
            out += kLineBreak;
        }
    }
}

ReplacementScan expandReplacement(TextSpan replacement, WideChar delimiter,
                                  const ReplacementMatch* match, bool magic, Platform& platform,
                                  std::u16string& out) {
    using Kind = CaseConversion::Kind;
    Builder builder(out, platform, match != nullptr);
    uint32_t i = 0;
    for (; i < replacement.length; ++i) {
        const WideChar ch = replacement[i];
        // An escaped delimiter never gets here, because the escape branch has already stepped over
        // it: with "/" as delimiter, "a\/b/g" stops at index 4.
        if (delimiter != 0 && ch == delimiter) {
            break;
        }
        if (ch != u'\\' || i + 1 == replacement.length) {
            // A backslash at the very end stands for itself.
            if (ch == u'&' && magic && match != nullptr) {
                builder.putSpan(*match, match->result.match);
            } else {
                builder.put(ch);
            }
            continue;
        }
        const WideChar escaped = replacement[++i];
        if (escaped >= u'1' && escaped <= u'9') {
            if (match != nullptr) {
                builder.putSpan(*match, match->result.groups[escaped - u'0']);
            }
            continue;
        }
        switch (escaped) {
        case u'&':
            // The reverse of the plain "&" above: without magic the escaped form is the match,
            // with magic it is the character.
            if (!magic && match != nullptr) {
                builder.putSpan(*match, match->result.match);
            } else {
                builder.put(u'&');
            }
            break;
        case u'r':
            builder.put(kLineBreak);
            break;
        case u'u':
            builder.conversion().setNext(Kind::Upper);
            break;
        case u'l':
            builder.conversion().setNext(Kind::Lower);
            break;
        case u'U':
            builder.conversion().setLasting(Kind::Upper);
            break;
        case u'L':
            builder.conversion().setLasting(Kind::Lower);
            break;
        case u'E':
        case u'e':
            // Ends the lasting conversion only; a one-shot still pending applies to the next
            // character.
            builder.conversion().setLasting(Kind::None);
            break;
        default:
            // "\n", "\0", an escaped delimiter and every other escape are the character.
            builder.put(escaped);
            break;
        }
    }
    return ReplacementScan{i, builder.lineBreaks()};
}

} // namespace tavik
