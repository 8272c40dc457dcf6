// The startup table (the no-range table's 24 rows: options, mappings, the comment and the
// version) and the reading of the file's lines.
#include "StartupFile.h"
#include "ExChars.h"
#include "ExLine.h"
#include "foundation/Utf8.h"

#include <array>
#include <cwctype>
#include <string>

namespace tavik {

namespace {

struct StartupRow {
    // The name is stored in two parts, both handed to matchName: "se" and "t" for "set".
    const char* abbreviation;
    const char* rest;
    ConfigHandler handler;
    // Tested by runStartupLine before the handler is called, so a handler whose row says false
    // never sees a "!".
    bool bangAllowed;
    const char* description;
};

// Short spellings of true and false for the bangAllowed column of the table below.
constexpr bool B = true;
constexpr bool _ = false;

// Searched from the top, and the first row that matches is run, so order matters wherever two rows
// could match one name. The size is fixed at 24: one row fewer would still compile and leave an
// entry of null pointers at the end, so change it together with the rows. The mapping rows that
// allow "!" are those whose two class arguments differ.
constexpr std::array<StartupRow, 24> kStartupRows{{
    {"se", "t", configSet, _, "set options"},
    {"map", "", configMap<kMapCommandClasses, kMapBangClasses, true>, B, "map keys"},
    {"nm", "ap", configMap<kMapNormal, kMapNormal, true>, _, "map NORMAL keys"},
    {"vm", "ap", configMap<kMapVisual, kMapVisual, true>, _, "map VISUAL keys"},
    {"om", "ap", configMap<kMapOperator, kMapOperator, true>, _, "map keys after an operator"},
    {"im", "ap", configMap<kMapInsert, kMapInsert, true>, _, "map INSERT keys"},
    {"lm", "ap", configMap<kLanguageClasses, kLanguageClasses, true>, _, "map language keys"},
    {"cm", "ap", configMap<kMapCommandLine, kMapCommandLine, true>, _, "map command-line keys"},
    {"no", "remap", configMap<kMapCommandClasses, kMapBangClasses, false>, B,
     "map keys without remapping"},
    {"nn", "oremap", configMap<kMapNormal, kMapNormal, false>, _, "NORMAL, without remapping"},
    {"vn", "oremap", configMap<kMapVisual, kMapVisual, false>, _, "VISUAL, without remapping"},
    {"ono", "remap", configMap<kMapOperator, kMapOperator, false>, _,
     "after an operator, without remapping"},
    {"ino", "remap", configMap<kMapInsert, kMapInsert, false>, _, "INSERT, without remapping"},
    {"ln", "oremap", configMap<kLanguageClasses, kLanguageClasses, false>, _,
     "language keys, without remapping"},
    {"cno", "remap", configMap<kMapCommandLine, kMapCommandLine, false>, _,
     "command line, without remapping"},
    {"unm", "ap", configUnmap<kMapCommandClasses, kMapBangClasses>, B, "remove a mapping"},
    {"nun", "map", configUnmap<kMapNormal, kMapNormal>, _, "remove a NORMAL mapping"},
    {"vu", "nmap", configUnmap<kMapVisual, kMapVisual>, _, "remove a VISUAL mapping"},
    {"ou", "nmap", configUnmap<kMapOperator, kMapOperator>, _, "remove an operator mapping"},
    {"iu", "nmap", configUnmap<kMapInsert, kMapInsert>, _, "remove an INSERT mapping"},
    {"lu", "nmap", configUnmap<kLanguageClasses, kLanguageClasses>, _, "remove a language mapping"},
    {"cu", "nmap", configUnmap<kMapCommandLine, kMapCommandLine>, _,
     "remove a command-line mapping"},
    {"\"", "", configComment, B, "a comment, which does nothing"},
    {"ve", "rsion", configVersion, _, "show the version text"},
}};

/// The characters that begin a line address, which the file cannot hold.
bool beginsAddress(WideChar ch) {
    return (ch >= u'0' && ch <= u'9') || ch == u'\'' || ch == u'+' || ch == u'-' || ch == u'.' ||
           ch == u'/' || ch == u'?' || ch == u'%' || ch == u'$';
}

uint32_t skipSpace(TextSpan text, uint32_t i) {
    while (i < text.length && std::iswspace(static_cast<wint_t>(text[i])) != 0) {
        ++i;
    }
    return i;
}

} // namespace

bool runStartupLine(ConfigTargets& targets, TextSpan line) {
    uint32_t i = skipSpace(line, 0);
    if (i == line.length) {
        return true;
    }
    // Tested after the blanks are skipped, so an indented address is refused too.
    if (beginsAddress(line[i])) {
        return false;
    }
    const uint32_t nameStart = i;
    // The quote is no letter, so it is taken here as a name of one character, and the rest of the
    // comment becomes its argument.
    if (line[i] == u'"') {
        ++i;
    } else {
        while (i < line.length && isExLetter(line[i])) {
            ++i;
        }
    }
    const TextSpan name = line.subspan(nameStart, i - nameStart);
    // Counts only directly after the name: in "map !x" the "!" belongs to the argument. A comment
    // that begins with "! right after its quote also sets this, which is why the comment row must
    // allow it.
    const bool bang = i < line.length && line[i] == u'!';
    i = skipSpace(line, bang ? i + 1 : i);
    for (const StartupRow& row : kStartupRows) {
        // The name is empty when the line starts with some other character, such as "#"; no row is
        // tried then and the line fails.
        if (!name.empty() && matchName(name, row.abbreviation, row.rest)) {
            if (bang && !row.bangAllowed) {
                return false;
            }
            ConfigCall call{targets, line.subspan(i, line.length - i), bang};
            (void)row.handler(call);
            return true;
        }
    }
    return false;
}

std::vector<WideString> runStartupText(ConfigTargets& targets, const char* bytes, size_t size,
                                       TextSpan path) {
    std::vector<WideString> errors;
    size_t start = 0;
    uint32_t number = 1;
    while (start < size) {
        size_t end = start;
        // Stops at the line feed or after kStartupLineBytes bytes, whichever comes first. The rest
        // of a longer line is read as the next line, with a number of its own.
        while (end < size && bytes[end] != '\n' && end - start < kStartupLineBytes) {
            ++end;
        }
        // A line ends at its first carriage return or line feed.
        size_t textEnd = start;
        // What lies between the carriage return and the line feed is dropped, so "set all\r\n"
        // reads as "set all". A lone carriage return does not start a new line.
        while (textEnd < end && bytes[textEnd] != '\r') {
            ++textEnd;
        }
        // Owns the decoded characters that text points into, so it must outlive the call below.
        // The length is at most kStartupLineBytes, so the cast to 32 bits loses nothing.
        WideString line;
        (void)decodeUtf8(bytes + start, static_cast<uint32_t>(textEnd - start), line,
                         BadBytes::Replace);
        TextSpan text = line.span();
        // Takes off one colon, and only at the very start of the line; a second one would leave an
        // empty name and the line would fail.
        if (!text.empty() && text[0] == u':') {
            text = text.subspan(1, text.length - 1);
        }
        // A failing line is noted and the reading goes on, so the errors come back in the order of
        // the lines.
        if (!text.empty() && !runStartupLine(targets, text)) {
            WideString error(AsciiSpan("Error processing "));
            error.append(path);
            error.appendAscii(AsciiSpan((": line " + std::to_string(number)).c_str()));
            errors.push_back(std::move(error));
        }
        // Steps over the line feed if there is one. After a cut at the length limit the next piece
        // starts exactly at end, so no byte is lost. Either way start moves forward, which ends
        // the loop.
        start = end < size && bytes[end] == '\n' ? end + 1 : end;
        ++number;
    }
    return errors;
}

} // namespace tavik
