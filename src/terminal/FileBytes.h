// How a text file's bytes become a story's text and back: line ends of every kind, a final line
// break or its absence, a byte-order mark and bytes that are not UTF-8 come back unchanged on the
// lines that were not edited.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavik {

/// What a file was made of, so that saving writes the unedited lines as they were.
struct FileFormat {
    /// The file's bytes after any byte-order mark; left empty when the text alone gives them
    /// back (every line UTF-8 and ending with `newline`, the last one perhaps with none).
    std::string bytes;
    bool byteOrderMark = false;
    /// Some line holds bytes that are not UTF-8; they are shown as U+FFFD.
    bool badBytes = false;
    /// Whether the last line ends with a line break.
    bool finalBreak = true;
    /// The file was one empty line, a line end alone.
    bool oneEmptyLine = false;
    /// The line end of new and edited lines: the file's most common one.
    std::string newline = "\n";
};

/// Decodes a file's bytes a line at a time, cut at "\r\n", "\r" and "\n", noting in the format
/// what the text alone cannot say; so a story can be filled without the whole text beside it.
class FileDecoder {
public:
    /// Takes the bytes and starts the format afresh.
    FileDecoder(std::string bytes, FileFormat& format);
    /// The next line's text; false after the last, when the format is complete.
    bool next(std::u16string& line);

private:
    void finish();

    FileFormat& format_;
    uint64_t at_ = 0;
    uint64_t lines_ = 0;
    /// Line ends seen: "\n", "\r\n", "\r".
    uint64_t ends_[3] = {0, 0, 0};
    bool lastEnded_ = true;
    bool finished_ = false;
    /// Every line so far comes back as it was from its text as UTF-8.
    bool plain_ = true;
};

/// Splits bytes into lines (see FileDecoder), each line a paragraph of text (the paragraphs
/// separated by "\n"); the format keeps what the text alone cannot say.
void decodeFileBytes(std::string bytes, std::u16string& text, FileFormat& format);

/// What saving a story's text (every paragraph ending with its mark, '\r') writes: unedited
/// lines at either end of the file as they were read, the rest as UTF-8 with the file's line
/// end. lossy tells whether an edited line writes U+FFFD where the file had other bytes.
std::string fileBytes(const std::u16string& storyText, const FileFormat& format, bool& lossy);

/// Line index of the story being saved, its mark left out; valid until the next call.
using StoryLine = std::function<std::u16string_view(size_t index)>;
/// fileBytes of a story read a line at a time, so that saving holds no copy of its text; room
/// for `expected` bytes is made at once, so that a large file's bytes are not grown and copied.
std::string fileBytes(size_t lineCount, const StoryLine& line, const FileFormat& format,
                      bool& lossy, size_t expected = 0);

} // namespace tavik
