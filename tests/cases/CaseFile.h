// Behaviour cases written as plain text: a small document with the cursor marked, the keys
// typed, a host call made to fail, and the expected document, cursor, mode, status and beeps.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavik {

/// One "=== title" block of a case file.
struct Case {
    std::string file;
    int lineNumber = 0;
    std::string title;
    /// Lines of text with "|" before the cursor character and "«" where a host selection starts;
    /// "\x07" is a control character, "\ud83d" one code unit (half of a pair, say), and "\"
    /// before any other character takes it as it is.
    std::vector<std::u16string> in;
    /// Key notation; "<Pause>" stands for the user stopping, so that the mapping time-out passes.
    std::string keys;
    std::vector<std::u16string> out;
    bool hasMode = false;
    std::string mode;
    bool hasStatus = false;
    std::u16string status;
    int beeps = -1;
    /// The lines of the output area, when the case names them ("output:" lines).
    bool hasOutput = false;
    std::vector<std::u16string> output;
    std::vector<std::pair<std::string, bool>> settings;
    /// ":set" options by name, with the value as text (0 or 1 for a boolean option).
    std::vector<std::pair<std::string, std::string>> options;
    /// "fail: OPERATION [after N]": the host operation's call after the first N from the first
    /// key on fails, once; empty for none.
    std::string failOperation;
    int failAfter = 0;
};

/// Parses a case file; errors name the file and line.
std::vector<Case> parseCaseFile(const std::string& path, std::string& error);

/// A document line with its markers taken out: the text, the cursor column and the column of
/// the selection start, each -1 when absent.
struct MarkedLine {
    std::u16string text;
    int cursor = -1;
    int selectionStart = -1;
};

MarkedLine unmark(const std::u16string& line);

/// Lines joined with "\n", as a document's paragraphs are written in a case.
std::u16string joinLines(const std::vector<std::u16string>& lines);

} // namespace tavik
