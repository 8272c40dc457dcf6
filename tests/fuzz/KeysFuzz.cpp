// The fuzz target over a document, the keys typed into it and the settings: an input is a line
// of settings ("Name=0 Name=1 ..."), a line of keys in key notation and the document's text.
// After every key the session checks must hold; the first that does not ends the run.
#include "config/Settings.h"
#include "foundation/Utf8.h"
#include "support/SessionChecks.h"
#include "vocabulary/KeyNotation.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tavik {
namespace {

// Small enough that a run stays fast, large enough for counts, macros and long lines.
constexpr size_t kMaxDocumentBytes = 4096;
constexpr uint32_t kMaxKeys = 256;

WideString decoded(std::string_view bytes) {
    WideString text;
    (void)decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text, BadBytes::Replace);
    return text;
}

std::string_view takeLine(std::string_view& input) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return line;
}

// Each "Name=0" or "Name=1" sets a setting by its stored name; anything else is passed over.
void applySettings(Settings& settings, std::string_view line) {
    while (!line.empty()) {
        const size_t end = line.find(' ');
        const std::string word(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
        const size_t eq = word.find('=');
        if (eq == std::string::npos || eq + 2 != word.size() ||
            (word[eq + 1] != '0' && word[eq + 1] != '1')) {
            continue;
        }
        const int32_t index = findSetting(AsciiSpan(word.substr(0, eq).c_str()));
        if (index >= 0) {
            settings.setSetting(static_cast<SettingId>(index), word[eq + 1] == '1');
        }
    }
}

[[noreturn]] void report(const std::string& problem, uint32_t key, std::string_view keys) {
    std::fprintf(stderr, "tavik fuzz: %s after key %u of \"%.*s\"\n", problem.c_str(), key,
                 static_cast<int>(keys.size()), keys.data());
    std::abort();
}

void runInput(std::string_view input) {
    const std::string_view settingsLine = takeLine(input);
    const std::string_view keyLine = takeLine(input);
    if (input.size() > kMaxDocumentBytes) {
        input = input.substr(0, kMaxDocumentBytes);
    }
    const WideString text = decoded(input);
    MemorySession session(text.span());
    session.window().setViewSize(24, 6);
    applySettings(session.settings(), settingsLine);
    const GrowArray<KeyStroke> keys = parseKeyNotation(decoded(keyLine).span());
    for (uint32_t i = 0; i < keys.count() && i < kMaxKeys; ++i) {
        session.typeNotationKey(keys[i]);
        // Ctrl-W c or ZZ closed the one document.
        if (!session.document().isOpen()) {
            return;
        }
        if (std::string problem = sessionProblem(session); !problem.empty()) {
            report(problem, i + 1, keyLine);
        }
    }
}

} // namespace
} // namespace tavik

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tavik::runInput(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
