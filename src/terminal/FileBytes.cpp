// Text files' bytes to a story's text and back, keeping the line ends, the final break, a
// byte-order mark and non-UTF-8 bytes of every line the user left alone.
#include "FileBytes.h"
#include "foundation/Utf8.h"
#include "foundation/WideString.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tavik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t kReplacement = u'\uFFFD';

/// One line of the file as read: its text is bytes [start, start + length), its line end the
/// endLength bytes after it ("\n", "\r\n", "\r", or none on a last line without one).
struct FileLine {
    uint64_t start = 0;
    uint32_t length = 0;
    uint8_t endLength = 0;
};

FileLine lineAt(std::string_view all, uint64_t at) {
    const size_t end = all.find_first_of("\r\n", at);
    FileLine line;
    line.start = at;
    line.length = static_cast<uint32_t>((end == std::string_view::npos ? all.size() : end) - at);
    if (end != std::string_view::npos) {
        line.endLength = all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1;
    }
    return line;
}

std::vector<FileLine> linesOf(std::string_view all) {
    std::vector<FileLine> lines;
    for (uint64_t at = 0; at < all.size();) {
        lines.push_back(lineAt(all, at));
        at += lines.back().length + lines.back().endLength;
    }
    return lines;
}

std::string_view lineText(std::string_view all, const FileLine& line) {
    return all.substr(line.start, line.length);
}

std::string_view lineEnd(std::string_view all, const FileLine& line) {
    return all.substr(line.start + line.length, line.endLength);
}

// Which of "\n", "\r\n" and "\r" a line end is.
size_t endKind(std::string_view end) {
    return end == "\n" ? 0 : end == "\r\n" ? 1 : 2;
}

// Tries a strict decoding first, to learn whether the bytes are UTF-8, and only on refusal decodes
// again with replacements. bad is set but never cleared, so one flag can gather the answer over
// many lines.
std::u16string decoded(std::string_view bytes, bool& bad) {
    WideString text;
    if (!decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text, BadBytes::Refuse)) {
        bad = true;
        text = WideString();
        (void)decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text,
                         BadBytes::Replace);
    }
    return std::u16string(text.data() == nullptr ? u"" : text.data(), text.length());
}

// The most common line end, "\n" on a tie with it or when there is none.
std::string commonNewline(const uint64_t (&counts)[3]) {
    if (counts[1] > counts[0] && counts[1] >= counts[2]) {
        return "\r\n";
    }
    return counts[2] > counts[0] ? "\r" : "\n";
}

// The story's paragraphs without their marks.
std::vector<std::u16string_view> storyLines(const std::u16string& storyText) {
    std::vector<std::u16string_view> lines;
    std::u16string_view rest(storyText);
    while (!rest.empty()) {
        size_t mark = rest.find(u'\r');
        lines.push_back(rest.substr(0, mark));
        rest = mark == std::u16string_view::npos ? std::u16string_view() : rest.substr(mark + 1);
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

} // namespace

FileDecoder::FileDecoder(std::string bytes, FileFormat& format) : format_(format) {
    format_ = FileFormat{};
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        format_.byteOrderMark = true;
        bytes.erase(0, kByteOrderMark.size());
    }
    format_.bytes = std::move(bytes);
}

bool FileDecoder::next(std::u16string& line) {
    const std::string_view all(format_.bytes);
    if (finished_ || at_ >= all.size()) {
        finish();
        return false;
    }
    const FileLine read = lineAt(all, at_);
    bool bad = false;
    line = decoded(lineText(all, read), bad);
    format_.badBytes = format_.badBytes || bad;
    plain_ = plain_ && !bad &&
             encodeUtf8(TextSpan(line.data(), static_cast<uint32_t>(line.size()))) ==
                 lineText(all, read);
    if (read.endLength > 0) {
        ++ends_[endKind(lineEnd(all, read))];
    }
    lastEnded_ = read.endLength > 0;
    format_.oneEmptyLine = lines_ == 0 && read.length == 0;
    ++lines_;
    at_ += read.length + read.endLength;
    return true;
}

void FileDecoder::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    format_.finalBreak = lastEnded_;
    format_.oneEmptyLine = format_.oneEmptyLine && lines_ == 1;
    format_.newline = commonNewline(ends_);
    // Bytes the text gives back need not be kept.
    if (plain_ && ends_[endKind(format_.newline)] == ends_[0] + ends_[1] + ends_[2]) {
        std::string().swap(format_.bytes);
    }
}

void decodeFileBytes(std::string bytes, std::u16string& text, FileFormat& format) {
    FileDecoder decoder(std::move(bytes), format);
    text.clear();
    bool first = true;
    for (std::u16string line; decoder.next(line); first = false) {
        if (!first) {
            text += u'\n';
        }
        text += line;
    }
}

std::string fileBytes(const std::u16string& storyText, const FileFormat& format, bool& lossy) {
    const std::vector<std::u16string_view> lines = storyLines(storyText);
    return fileBytes(
        lines.size(), [&](size_t index) { return lines[index]; }, format, lossy);
}

std::string fileBytes(size_t lineCount, const StoryLine& line, const FileFormat& format,
                      bool& lossy, size_t expected) {
    lossy = false;
    std::string out;
    out.reserve(expected);
    out += format.byteOrderMark ? kByteOrderMark : "";
    const std::string_view all(format.bytes);
    const std::vector<FileLine> read = linesOf(all);
    const size_t count = lineCount;
    const size_t known = read.size();
    // A story of one empty paragraph is an empty file, unless the file was one empty line.
    if (count == 1 && line(0).empty() && !format.oneEmptyLine) {
        return out;
    }
    bool ignored = false;
    auto same = [&](size_t index, size_t original) {
        return decoded(lineText(all, read[original]), ignored) == line(index);
    };
    size_t head = 0;
    while (head < std::min(count, known) && same(head, head)) {
        ++head;
    }
    size_t tail = 0;
    while (tail < std::min(count, known) - head && same(count - 1 - tail, known - 1 - tail)) {
        ++tail;
    }
    for (size_t index = 0; index < count; ++index) {
        const bool last = index + 1 == count;
        const bool kept = index < head || index >= count - tail;
        const FileLine* original = nullptr;
        if (kept) {
            original = &read[index < head ? index : known - (count - index)];
            out += lineText(all, *original);
        } else {
            const std::u16string_view text = line(index);
            lossy = lossy || (format.badBytes && text.find(kReplacement) != text.npos);
            out += encodeUtf8(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        }
        // The file's last line keeps its break or its lack of one, whichever line it now is.
        if (last && !format.finalBreak) {
            continue;
        }
        bool ownEnd = original != nullptr && original->endLength > 0;
        out += ownEnd ? std::string(lineEnd(all, *original)) : format.newline;
    }
    return out;
}

} // namespace tavik
