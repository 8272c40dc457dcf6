// Reading case files into cases, and the markers and escapes of their document lines.
#include "CaseFile.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tavik {

namespace {

std::u16string toText(const std::string& bytes) {
    WideString text;
    (void)decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text, BadBytes::Replace);
    // The buffer pointer can be null, which std::u16string must not be given, so an empty literal
    // replaces it.
    return std::u16string(text.data() == nullptr ? u"" : text.data(), text.length());
}

// The value after "key:": leading blanks skipped; a value in double quotes keeps its blanks.
std::string valueOf(const std::string& line, size_t colon) {
    size_t start = line.find_first_not_of(' ', colon + 1);
    if (start == std::string::npos) {
        return "";
    }
    std::string value = line.substr(start);
    // Trailing blanks and the carriage return of a Windows line end go first, since the closing
    // quote is only recognised as the last character.
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) {
        value.pop_back();
    }
    // The length test keeps a lone quote as a value instead of treating it as both ends of a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// Only lower-case digits count, which is what hexValue's arithmetic relies on. In unmark, "\xAB"
// is therefore no code: the backslash is dropped and "xAB" stays.
bool isHex(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f');
}

int hexValue(char16_t ch) {
    return ch <= u'9' ? ch - u'0' : ch - u'a' + 10;
}

} // namespace

// The first malformed line discards all cases read so far. error is written only on failure, so
// the caller must pass it in empty to tell a failure from a file without cases.
std::vector<Case> parseCaseFile(const std::string& path, std::string& error) {
    std::vector<Case> cases;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return cases;
    }
    std::string line;
    int number = 0;
    // number is captured by reference, so the message names the line being read at the time of the
    // call.
    auto complain = [&](const std::string& what) {
        std::ostringstream out;
        out << path << ":" << number << ": " << what;
        error = out.str();
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("===", 0) == 0) {
            Case c;
            c.file = path;
            c.lineNumber = number;
            // Index 2 is the third "=", which stands where the colon would be, so the title starts
            // right after it.
            c.title = valueOf(line, 2);
            cases.push_back(std::move(c));
            continue;
        }
        // The first colon ends the key, so a value may contain more of them: "keys: :s/a/b" gives
        // the value ":s/a/b".
        size_t colon = line.find(':');
        if (cases.empty() || colon == std::string::npos) {
            complain("expected \"=== title\" or \"key: value\"");
            return {};
        }
        Case& c = cases.back();
        std::string key = line.substr(0, colon);
        std::string value = valueOf(line, colon);
        if (key == "in") {
            // Each "in" line adds one document line, in file order; "out" works the same way.
            c.in.push_back(toText(value));
        } else if (key == "out") {
            c.out.push_back(toText(value));
        } else if (key == "keys") {
            // Repeated "keys" lines are joined with nothing between them, so a blank at either end
            // of a piece needs the double quotes.
            c.keys += value;
        } else if (key == "mode") {
            // The flag records that the case names a mode at all, so that an absent line differs
            // from an empty value.
            c.hasMode = true;
            c.mode = value;
        } else if (key == "status") {
            c.hasStatus = true;
            c.status = toText(value);
        } else if (key == "output") {
            c.hasOutput = true;
            c.output.push_back(toText(value));
        } else if (key == "beep") {
            c.beeps = std::stoi(value);
        } else if (key == "set") {
            size_t eq = value.find('=');
            if (eq == std::string::npos) {
                complain("set takes NAME=0|1");
                return {};
            }
            c.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1) == "1");
        } else if (key == "fail") {
            std::istringstream words(value);
            std::string after;
            // With the operation alone the second read fails, and failAfter then keeps the value
            // it had. If a second word is present, it must be "after" and a number must follow.
            words >> c.failOperation >> after >> c.failAfter;
            if (c.failOperation.empty() || (!after.empty() && (after != "after" || !words))) {
                complain("fail takes OPERATION or OPERATION after N");
                return {};
            }
        } else if (key == "option") {
            size_t eq = value.find('=');
            if (eq == std::string::npos) {
                complain("option takes NAME=VALUE");
                return {};
            }
            c.options.emplace_back(value.substr(0, eq), value.substr(eq + 1));
        } else {
            complain("unknown key \"" + key + "\"");
            return {};
        }
    }
    return cases;
}

// Marker positions are counted in the text built so far, not in the marked line: "a\x1b|c" puts
// the cursor at 2. A repeated marker overrides the earlier one.
MarkedLine unmark(const std::u16string& line) {
    MarkedLine out;
    for (size_t i = 0; i < line.size(); ++i) {
        char16_t ch = line[i];
        const size_t digits = i + 1 < line.size() && line[i + 1] == u'x' ? 2 : 4;
        // The length test comes before all_of, so the digit range never runs past the end of the
        // line.
        if (ch == u'\\' && i + 1 + digits < line.size() &&
            (line[i + 1] == u'x' || line[i + 1] == u'u') &&
            std::all_of(line.begin() + static_cast<std::ptrdiff_t>(i + 2),
                        line.begin() + static_cast<std::ptrdiff_t>(i + 2 + digits), isHex)) {
            int unit = 0;
            for (size_t d = 0; d < digits; ++d) {
                // For "\x1b" this gives 1 * 16 + 11 = 27.
                unit = unit * 16 + hexValue(line[i + 2 + d]);
            }
            out.text += static_cast<char16_t>(unit);
            // This stops on the last digit, and the loop's own increment steps past it.
            i += 1 + digits;
        } else if (ch == u'\\' && i + 1 < line.size()) {
            // Any other escaped character stands for itself, so "\|" is a plain bar. A backslash
            // ending the line has nothing to escape and is kept by the last branch.
            out.text += line[++i];
        } else if (ch == u'|') {
            out.cursor = static_cast<int>(out.text.size());
        } else if (ch == u'\u00ab') {
            out.selectionStart = static_cast<int>(out.text.size());
        } else {
            out.text += ch;
        }
    }
    return out;
}

std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The separator goes before every line but the first, so no line break is added at the
        // end.
        out += (i > 0 ? u"\n" : u"") + lines[i];
    }
    return out;
}

} // namespace tavik
