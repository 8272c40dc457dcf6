// Ctrl-A and Ctrl-X: add to or subtract from the number or letter at or after the cursor, in
// the formats "nrformats" switches on. The handler takes the whole count in one step, so a
// huge count costs no more than a count of one.
#include "CommandExecutor.h"
#include "CommandHandlers.h"
#include "document/TextDocument.h"
#include "document/WindowEditor.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace tavik {

namespace {

/// Digits read from a hexadecimal number; the value keeps only 32 bits anyway.
constexpr size_t kMaxHexDigits = 255;

// Decimal has no flag: it is what stepNumber falls back to when no other format applies.
struct NumberFormats {
    bool alpha = false;
    bool octal = false;
    bool hex = false;
};

// Splits the option at its commas and compares whole words, so a word with a blank in it or an
// unknown one sets nothing.
NumberFormats readFormats(TextSpan option) {
    NumberFormats formats;
    const std::u16string words(option.data, option.length);
    size_t from = 0;
    // Reading the last word leaves from at size + 1, which ends the loop; a trailing comma only
    // yields one empty word.
    while (from <= words.size()) {
        size_t comma = words.find(u',', from);
        size_t to = comma == std::u16string::npos ? words.size() : comma;
        std::u16string_view word(words.data() + from, to - from);
        formats.alpha = formats.alpha || word == u"alpha";
        formats.octal = formats.octal || word == u"octal";
        formats.hex = formats.hex || word == u"hex";
        from = to + 1;
    }
    return formats;
}

bool isDecimal(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}
bool isHex(char16_t ch) {
    return isDecimal(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}
bool isX(char16_t ch) {
    return ch == u'x' || ch == u'X';
}
// ASCII letters only, because stepNumber clamps at a, z, A and Z.
bool isLetter(char16_t ch) {
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

/// The digits of a number in a line: [start, end).
struct DigitRun {
    size_t start = 0;
    size_t end = 0;
};

// Reading past the end gives NUL, which is no digit and no x, so startsHexNumber can look two
// characters ahead without bounds checks.
char16_t at(const std::u16string& line, size_t i) {
    return i < line.size() ? line[i] : u'\0';
}

bool startsHexNumber(const std::u16string& line, size_t zero) {
    return at(line, zero) == u'0' && isX(at(line, zero + 1)) && isHex(at(line, zero + 2));
}

// Gives line.size() when no digit follows; stepNumber tests for that, and findHex relies on at()
// to reject it.
size_t firstDecimalFrom(const std::u16string& line, size_t col) {
    while (col < line.size() && !isDecimal(line[col])) {
        ++col;
    }
    return col;
}

/// The hexadecimal digits after a "0x" that the cursor stands on, or that begins at the
/// first decimal digit after it.
std::optional<DigitRun> findHex(const std::u16string& line, size_t col) {
    // The order matters: digits under the cursor come first, then a prefix whose 0 or x is under
    // the cursor, then one further on. The caller guarantees that col lies inside the line.
    std::optional<size_t> start;
    if (isHex(line[col])) {
        size_t s = col;
        // With the cursor on the f of "0x1f", s walks back from 3 to 2 and finds the x and the 0
        // before it.
        while (s > 0 && isHex(line[s - 1])) {
            --s;
        }
        if (s >= 2 && isX(line[s - 1]) && line[s - 2] == u'0') {
            start = s;
        }
    }
    if (!start && startsHexNumber(line, col)) {
        start = col + 2;
    } else if (!start && col > 0 && startsHexNumber(line, col - 1)) {
        start = col + 1;
    } else if (size_t d = firstDecimalFrom(line, col); !start && startsHexNumber(line, d)) {
        // Only the first decimal digit is tried: in "12 0x1f" with the cursor on the 1 this fails,
        // and the decimal 12 is stepped instead.
        start = d + 2;
    }
    if (!start) {
        return std::nullopt;
    }
    DigitRun run{*start, *start};
    while (run.end < line.size() && run.end - run.start < kMaxHexDigits && isHex(line[run.end])) {
        ++run.end;
    }
    return run;
}

// The loop tests at its end so that 0 gives "0" and not an empty string.
std::u16string decimalText(uint32_t n) {
    std::u16string out;
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return out;
}

// Stops before the last digit, so "000" becomes "0".
std::u16string stripZeros(std::u16string digits) {
    size_t z = 0;
    while (z + 1 < digits.size() && digits[z] == u'0') {
        ++z;
    }
    return digits.substr(z);
}

// Needs both strings without leading zeros: then the longer one is larger, and equal lengths
// compare digit by digit.
bool magnitudeLess(const std::u16string& a, const std::u16string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

/// a + b over decimal digit strings without leading zeros.
std::u16string addDigits(const std::u16string& a, const std::u16string& b) {
    std::u16string out;
    int carry = 0;
    // Works from the last digit and goes on while a carry is left: 99 + 1 writes 0, 0 and then the
    // carried 1. Strings keep numbers of any length exact.
    for (size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        int sum = carry;
        sum += i < a.size() ? a[a.size() - 1 - i] - u'0' : 0;
        sum += i < b.size() ? b[b.size() - 1 - i] - u'0' : 0;
        out.insert(out.begin(), static_cast<char16_t>(u'0' + sum % 10));
        carry = sum / 10;
    }
    return out;
}

/// a - b for a not below b.
std::u16string subtractDigits(const std::u16string& a, const std::u16string& b) {
    std::u16string out;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = a[a.size() - 1 - i] - u'0' - borrow;
        d -= i < b.size() ? b[b.size() - 1 - i] - u'0' : 0;
        // For 100 - 1 the digits come out as 9, 9 and 0, the borrow passing through both zeros;
        // stripZeros then turns "099" into "99".
        borrow = d < 0 ? 1 : 0;
        out.insert(out.begin(), static_cast<char16_t>(u'0' + (d + 10) % 10));
    }
    return stripZeros(out);
}

/// The new text of a decimal number, its sign included. A number written with leading zeros
/// keeps its width; one without them does not gain any.
std::u16string stepDecimal(const std::u16string& digits, bool negative, bool up, uint32_t steps) {
    const std::u16string magnitude = stripZeros(digits);
    const std::u16string delta = decimalText(steps);
    std::u16string result;
    bool crossedZero = false;
    // Sign and magnitude are kept apart: going up from a positive number or down from a negative
    // one moves away from zero, so the magnitudes add.
    if (up != negative) {
        result = addDigits(magnitude, delta);
    } else if (!magnitudeLess(magnitude, delta)) {
        result = subtractDigits(magnitude, delta);
    } else {
        // The step is larger than the number, so the difference is taken the other way round and
        // the sign flips: 5 down by 8 gives 3, written "-3".
        result = subtractDigits(delta, magnitude);
        crossedZero = true;
    }
    // "010" down by 1 gives "9", padded back to "009". A result that crossed zero is not padded.
    if (!crossedZero && digits[0] == u'0' && result.size() < digits.size()) {
        result.insert(0, digits.size() - result.size(), u'0');
    }
    const bool resultNegative = (negative != crossedZero) && result != u"0";
    return resultNegative ? u"-" + result : result;
}

// Unsigned arithmetic wraps, so a long number keeps its low 32 bits. Setting bit 0x20 folds A-F
// onto a-f; "1f" in base 16 is 1 * 16 + 15 = 31. The digits must already be valid for the base.
uint32_t readValue(const std::u16string& digits, uint32_t base) {
    uint32_t value = 0;
    for (char16_t ch : digits) {
        uint32_t d = isDecimal(ch) ? ch - u'0' : (ch | 0x20) - u'a' + 10;
        value = value * base + d;
    }
    return value;
}

// Pads with zeros to width but never cuts, so "00ff" plus 1 becomes "0100" and "ff" plus 1 becomes
// "100". The buffer holds the longest case, 11 octal digits of a 32-bit value.
std::u16string formatValue(uint32_t value, const char* format, size_t width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::u16string out(buffer, buffer + std::char_traits<char>::length(buffer));
    if (out.size() < width) {
        out.insert(0, width - out.size(), u'0');
    }
    return out;
}

// Replaces [start, end) and leaves the cursor on the last character of the new text, which
// therefore must not be empty.
CommandOutcome replaceNumber(CommandContext& context, uint32_t line, size_t start, size_t end,
                             const std::u16string& text) {
    TextDocument doc = context.editor.cursorDocument();
    const LineCol from{line, static_cast<int32_t>(start)};
    LineCol after;
    if (failed(doc.deleteRange(from, LineCol{line, static_cast<int32_t>(end)})) ||
        failed(doc.insertText(from, text.data(), static_cast<uint32_t>(text.size()), after))) {
        return CommandOutcome::HostFailed;
    }
    setCursor(context, LineCol{line, static_cast<int32_t>(start + text.size() - 1)});
    return CommandOutcome::Done;
}

CommandOutcome stepNumber(CommandContext& context, bool up) {
    const auto steps = static_cast<uint32_t>(context.count > 0 ? context.count : 1);
    // The whole count is already in steps, so it is used up here.
    context.count = 0;
    TextDocument doc = context.editor.cursorDocument();
    const LineCol cursor = cursorOf(context);
    // An empty line or a cursor past the text has nothing to step, and line[col] below needs this
    // check.
    if (cursor.col >= doc.lineLength(cursor.line)) {
        return CommandOutcome::CannotAct;
    }
    const TextSpan span = doc.lineText(cursor.line);
    const std::u16string line(span.data, span.length);
    const auto col = static_cast<size_t>(cursor.col);
    const NumberFormats formats =
        readFormats(context.services.options.optionString(OptionId::Nrformats));
    const char16_t ch = line[col];
    // Letters are tried before numbers, so with alpha on, the f of "0x1f" is stepped as a letter.
    if (formats.alpha && isLetter(ch)) {
        const char16_t last = up ? (ch <= u'Z' ? u'Z' : u'z') : (ch <= u'Z' ? u'A' : u'a');
        // Letters stop at the end of the alphabet instead of wrapping: x up by 5 has room for 2
        // and becomes z.
        const uint32_t room = up ? last - ch : ch - last;
        const uint32_t move = steps < room ? steps : room;
        LineCol after;
        if (failed(doc.replaceChar(cursor, static_cast<WideChar>(up ? ch + move : ch - move),
                                   after))) {
            return CommandOutcome::HostFailed;
        }
        setCursor(context, cursor);
        return CommandOutcome::Done;
    }
    // Subtracting is adding the two's complement, so hexadecimal and octal wrap: 0x0 down by 1
    // gives ffffffff.
    const uint32_t delta = up ? steps : 0u - steps;
    if (std::optional<DigitRun> hex = formats.hex ? findHex(line, col) : std::nullopt; hex) {
        const std::u16string digits = line.substr(hex->start, hex->end - hex->start);
        // The last letter in the number decides the case, and the view remembers it for a number
        // such as 0x9, which has no letter to go by.
        bool& lower = context.services.view.hexLowerCase;
        for (char16_t d : digits) {
            if (d >= u'a' && d <= u'f') {
                lower = true;
            } else if (d >= u'A' && d <= u'F') {
                lower = false;
            }
        }
        return replaceNumber(
            context, cursor.line, hex->start, hex->end,
            formatValue(readValue(digits, 16) + delta, lower ? "%x" : "%X", digits.size()));
    }
    DigitRun run;
    run.start = firstDecimalFrom(line, col);
    if (run.start == line.size()) {
        return CommandOutcome::CannotAct;
    }
    // A cursor inside a number starts in its middle, so the start is moved back to the first
    // digit.
    while (run.start > 0 && isDecimal(line[run.start - 1])) {
        --run.start;
    }
    run.end = run.start;
    while (run.end < line.size() && isDecimal(line[run.end])) {
        ++run.end;
    }
    const std::u16string digits = line.substr(run.start, run.end - run.start);
    // "08" is decimal for its 8, and "0" or "00" for having no digit other than zero.
    const bool octal = formats.octal && digits[0] == u'0' &&
                       digits.find_first_not_of(u"01234567") == std::u16string::npos &&
                       digits.find_first_not_of(u'0', 1) != std::u16string::npos;
    if (octal) {
        // The leading zero marks the number as octal, so it stays when the number grows.
        return replaceNumber(
            context, cursor.line, run.start, run.end,
            u"0" + formatValue(readValue(digits, 8) + delta, "%o", digits.size() - 1));
    }
    // A minus directly before the digits counts as the sign, even in "a-5". It is part of the
    // replaced range because stepDecimal writes the sign itself.
    const bool negative = run.start > 0 && line[run.start - 1] == u'-';
    return replaceNumber(context, cursor.line, negative ? run.start - 1 : run.start, run.end,
                         stepDecimal(digits, negative, up, steps));
}

} // namespace

CommandOutcome incrementCommand(CommandContext& context) {
    return stepNumber(context, true);
}

CommandOutcome decrementCommand(CommandContext& context) {
    return stepNumber(context, false);
}

} // namespace tavik
