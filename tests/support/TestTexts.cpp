/*
 * Builds the UTF-16 texts that tests type or load, widening characters one unit at a time.
 * Multi-line texts put the line feed between lines and none after the last, so n lines hold n - 1
 * separators.
 */
#include "TestTexts.h"

namespace tavik {

std::u16string benchmarkStory(int32_t paragraphs) {
    std::u16string text;
    // A line takes 52 units and its separator one, so this reserve is an estimate that the string
    // may outgrow.
    text.reserve(static_cast<size_t>(paragraphs) * 48);
    for (int32_t i = 0; i < paragraphs; ++i) {
        if (i > 0) {
            text += u'\n';
        }
        // The letter repeats after 26 lines: index 27 gives B again.
        text += u"Paragraph " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                u" of the benchmark story, with some words.";
    }
    return text;
}

std::u16string numberedLines(int32_t count, const char* prefix) {
    std::u16string text;
    for (int32_t i = 1; i <= count; ++i) {
        std::string line = prefix + std::to_string(i);
        text.append(line.begin(), line.end());
        if (i < count) {
            text.push_back(u'\n');
        }
    }
    return text;
}

std::u16string joinedLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? u"\n" : u"") + lines[i];
    }
    return text;
}

std::u16string countKeys(uint32_t n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace tavik
