// Text files' bytes to a story's text and back, keeping the line ends, the final break, a
// byte-order mark and non-UTF-8 bytes of every line the user left alone.
#include "FileBytes.h"
#include "foundation/Utf8.h"
#include "foundation/WideString.h"

#include <algorithm>
#include <string_view>

namespace tavik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t kReplacement = u'\uFFFD';

// This and lineEnd return views into format.bytes, valid only while that string is neither changed
// nor destroyed.
std::string_view lineText(const FileFormat& format, const FileLine& line) {
    return std::string_view(format.bytes).substr(line.start, line.length);
}

std::string_view lineEnd(const FileFormat& format, const FileLine& line) {
    return std::string_view(format.bytes).substr(line.start + line.length, line.endLength);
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
std::string commonNewline(const FileFormat& format) {
    // Counts of "\n", "\r\n" and "\r", in that order. When "\r\n" and "\r" tie ahead of "\n",
    // "\r\n" is chosen.
    size_t counts[3] = {0, 0, 0};
    for (const FileLine& line : format.lines) {
        std::string_view end = lineEnd(format, line);
        if (!end.empty()) {
            ++counts[end == "\n" ? 0 : end == "\r\n" ? 1 : 2];
        }
    }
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

void decodeFileBytes(std::string bytes, std::u16string& text, FileFormat& format) {
    format = FileFormat{};
    if (std::string_view(bytes).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        format.byteOrderMark = true;
        bytes.erase(0, kByteOrderMark.size());
    }
    format.bytes = std::move(bytes);
    const std::string& all = format.bytes;
    text.clear();
    // "a\r\nb\n" gives lines with start 0, length 1, end 2 and start 3, length 1, end 1, and the
    // text "a\nb". Each pass takes a character or a line end, so the loop always advances.
    for (uint64_t at = 0; at < all.size();) {
        size_t end = all.find_first_of("\r\n", at);
        FileLine line;
        line.start = at;
        line.length = static_cast<uint32_t>((end == std::string::npos ? all.size() : end) - at);
        if (end != std::string::npos) {
            line.endLength =
                all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1;
        }
        // The separator goes before every line but the first, so "a" and "a\n" give the same text;
        // only endLength and finalBreak tell them apart.
        if (!format.lines.empty()) {
            text += u'\n';
        }
        text += decoded(lineText(format, line), format.badBytes);
        format.lines.push_back(line);
        at += line.length + line.endLength;
    }
    // An empty file counts as ending with a break, so text later typed into it is saved with one.
    format.finalBreak = format.lines.empty() || format.lines.back().endLength > 0;
    format.newline = commonNewline(format);
}

// Finds the unedited lines by matching from the top and then from the bottom; all that lies
// between counts as edited and is encoded anew, even a line there that equals an old one.
std::string fileBytes(const std::u16string& storyText, const FileFormat& format, bool& lossy) {
    lossy = false;
    std::string out(format.byteOrderMark ? kByteOrderMark : "");
    const std::vector<std::u16string_view> lines = storyLines(storyText);
    const size_t count = lines.size();
    const size_t known = format.lines.size();
    // A story of one empty paragraph is an empty file, unless the file was one empty line.
    if (count == 1 && lines[0].empty() && !(known == 1 && format.lines[0].length == 0)) {
        return out;
    }
    bool ignored = false;
    // Decoded texts are compared, so a line with bad bytes matches as long as its U+FFFD
    // characters are untouched, and its original bytes are then written. The flag goes to ignored
    // because format.badBytes already holds that answer.
    auto same = [&](size_t line, size_t original) {
        return decoded(lineText(format, format.lines[original]), ignored) == lines[line];
    };
    size_t head = 0;
    while (head < std::min(count, known) && same(head, head)) {
        ++head;
    }
    size_t tail = 0;
    // Subtracting head keeps a line from being matched twice. With file lines a, a and a story of
    // one a, head is 1 and tail must stay 0.
    while (tail < std::min(count, known) - head && same(count - 1 - tail, known - 1 - tail)) {
        ++tail;
    }
    for (size_t index = 0; index < count; ++index) {
        const bool last = index + 1 == count;
        const bool kept = index < head || index >= count - tail;
        const FileLine* original = nullptr;
        if (kept) {
            // Tail lines are counted from the end. If a, b, c became a, x, b, c, head is 1 and
            // tail 2, and index 2 maps to 3 - (4 - 2) = 1, the old b.
            original = &format.lines[index < head ? index : known - (count - index)];
            out += lineText(format, *original);
        } else {
            std::u16string_view line = lines[index];
            // Without bad bytes in the file, a U+FFFD is a genuine character and nothing is lost.
            lossy = lossy || (format.badBytes && line.find(kReplacement) != line.npos);
            out += encodeUtf8(TextSpan(line.data(), static_cast<uint32_t>(line.size())));
        }
        // The file's last line keeps its break or its lack of one, whichever line it now is.
        if (last && !format.finalBreak) {
            continue;
        }
        // A kept line that had no break, but is no longer last, gets the common one. Adding c to
        // "a\nb" therefore writes "a\nb\nc".
        bool ownEnd = original != nullptr && original->endLength > 0;
        out += ownEnd ? std::string(lineEnd(format, *original)) : format.newline;
    }
    return out;
}

} // namespace tavik
