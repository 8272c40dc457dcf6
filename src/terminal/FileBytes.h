// How a text file's bytes become a story's text and back: line ends of every kind, a final line
// break or its absence, a byte-order mark and bytes that are not UTF-8 come back unchanged on the
// lines that were not edited.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

/// One line of the file as read: its text is bytes [start, start + length), its line end the
/// endLength bytes after it ("\n", "\r\n", "\r", or none on a last line without one).
struct FileLine {
    uint64_t start = 0;
    uint32_t length = 0;
    uint8_t endLength = 0;
};

/// What a file was made of, so that saving writes the unedited lines as they were.
struct FileFormat {
    /// The file's bytes after any byte-order mark.
    std::string bytes;
    std::vector<FileLine> lines;
    bool byteOrderMark = false;
    /// Some line holds bytes that are not UTF-8; they are shown as U+FFFD.
    bool badBytes = false;
    /// Whether the last line ends with a line break.
    bool finalBreak = true;
    /// The line end of new and edited lines: the file's most common one.
    std::string newline = "\n";
};

/// Splits bytes into lines at "\r\n", "\r" and "\n", each line a paragraph of text (the
/// paragraphs separated by "\n"); the format keeps what the text alone cannot say.
void decodeFileBytes(std::string bytes, std::u16string& text, FileFormat& format);

/// What saving a story's text (every paragraph ending with its mark, '\r') writes: unedited
/// lines at either end of the file as they were read, the rest as UTF-8 with the file's line
/// end. lossy tells whether an edited line writes U+FFFD where the file had other bytes.
std::string fileBytes(const std::u16string& storyText, const FileFormat& format, bool& lossy);

} // namespace tavik
