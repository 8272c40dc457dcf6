// Host calls of every motion and in-line edit with WinWordWrap on, on stories of 10 and
// 1,000,000 paragraphs, counted by the in-memory host's call ledger; then the keys whose cost
// must not grow with the story (G, gg, 50%, :$, u and Ctrl-R after a distant change), a macro
// editing every line, a search that finds nothing, incremental search and gUG, with vim's time
// beside ours for the macro.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tavik {
namespace {

struct KeyRow {
    const char* keys;
    /// Typed before the measured keys, after the cursor is placed on a middle line.
    const char* before;
};

/// The calls of some keys and how many keystrokes they were.
struct KeyCost {
    uint64_t calls = 0;
    uint32_t keys = 1;

    double perKey() const { return static_cast<double>(calls) / keys; }
};

// The cursor starts on a middle line, on the "the" at column 13.
constexpr KeyRow kKeyRows[] = {
    {"h", "l"},        {"l", "h"},        {"j", "k"},       {"k", "j"},       {"w", "b"},
    {"b", "w"},        {"e", "b"},        {"W", "B"},       {"B", "W"},       {"E", "B"},
    {"0", "$"},        {"^", "$"},        {"$", "0"},       {"fw", "0"},      {"tw", "0"},
    {"Fh", "$"},       {";", "fe"},       {",", "$fe"},     {"|", "$"},       {"5|", "0"},
    {"+", "k"},        {"-", "j"},        {"_", "0"},       {"}", "k"},       {"{", "j"},
    {")", "0"},        {"(", "$"},        {"gj", "gk"},     {"gk", "gj"},     {"g0", "$"},
    {"g$", "0"},       {"x", "l"},        {"X", "l"},       {"rz", "l"},      {"~", "l"},
    {"dw", "l"},       {"de", "l"},       {"dd", "l"},      {"D", "l"},       {"C<Esc>", "l"},
    {"iab<Esc>", "l"}, {"aab<Esc>", "l"}, {"A.<Esc>", "l"}, {"s-<Esc>", "l"}, {"cwword<Esc>", "l"},
    {"yw", "l"},       {"p", "ylh"},      {".", "xl"},      {"u", "xl"},
};

std::u16string notation(const char* keys) {
    return std::u16string(keys, keys + std::char_traits<char>::length(keys));
}

KeyCost typeMeasured(MemorySession& session, const std::u16string& keys) {
    session.app().resetCallCounts();
    KeyCost cost;
    cost.keys = std::max<uint32_t>(
        session.typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size()))), 1);
    cost.calls = session.app().totalCalls();
    return cost;
}

uint64_t typeCounted(MemorySession& session, const std::u16string& keys) {
    return typeMeasured(session, keys).calls;
}

std::unique_ptr<MemorySession> newSession(int32_t paragraphs) {
    std::u16string text = benchmarkStory(paragraphs);
    auto session =
        std::make_unique<MemorySession>(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session->settings().setSetting(SettingId::WinWordWrap, true);
    return session;
}

// The calls of some keys, from a cursor that the key before them has settled, as in a session.
KeyCost keyCost(MemorySession& session, uint32_t line, const KeyRow& row) {
    session.typeKeys(u"<Esc>"_ts);
    session.placeCursor(LineCol{line, 13});
    (void)typeCounted(session, notation(row.before));
    return typeMeasured(session, notation(row.keys));
}

// { and } scan the story for an empty line, in bulk reads of many lines each.
bool scansTheStory(const KeyRow& row) {
    return row.keys[0] == '{' || row.keys[0] == '}';
}

void printKeyTable() {
    std::unique_ptr<MemorySession> small = newSession(10);
    std::unique_ptr<MemorySession> large = newSession(1000000);
    std::printf("host calls of keys, WinWordWrap on: all of them, and a keystroke's share\n"
                "%-14s %16s %22s\n",
                "keys", "10 lines", "1,000,000 lines");
    double worst = 0;
    for (const KeyRow& row : kKeyRows) {
        const KeyCost a = keyCost(*small, 5, row);
        const KeyCost b = keyCost(*large, 500000, row);
        if (!scansTheStory(row)) {
            worst = std::max({worst, a.perKey(), b.perKey()});
        }
        std::printf("%-14s %8llu %7.1f %14llu %7.1f\n", row.keys,
                    static_cast<unsigned long long>(a.calls), a.perKey(),
                    static_cast<unsigned long long>(b.calls), b.perKey());
    }
    std::printf("most calls of one keystroke, { and } aside: %.1f\n\n", worst);
}

struct JumpRow {
    const char* title;
    const char* before;
    const char* keys;
};

constexpr JumpRow kJumpRows[] = {
    {"G", "", "G"},
    {"gg after G", "G", "gg"},
    {"50%", "", "50%"},
    {":$", "", ":$<CR>"},
    {"u after a distant dd", "G700000Gddgg", "u"},
    {"Ctrl-R after that u", "G700000Gddggu", "<C-R>"},
    {"500000G1000ddggu", "", "500000G1000ddggu"},
};

void printJumpTable() {
    std::printf("keys whose calls must not grow with the story, WinWordWrap on\n%-24s %10s %14s\n",
                "keys", "10 lines", "1,000,000 lines");
    for (const JumpRow& row : kJumpRows) {
        uint64_t cost[2] = {};
        int32_t i = 0;
        for (int32_t paragraphs : {10, 1000000}) {
            std::unique_ptr<MemorySession> session = newSession(paragraphs);
            session->placeCursor(LineCol{static_cast<uint32_t>(paragraphs / 2), 13});
            // Past the story's end a count stops at the last line, so every row runs on both.
            (void)typeCounted(*session, notation(row.before));
            cost[i++] = typeCounted(*session, notation(row.keys));
        }
        std::printf("%-24s %10llu %14llu\n", row.title, static_cast<unsigned long long>(cost[0]),
                    static_cast<unsigned long long>(cost[1]));
    }
    std::printf("\n");
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// vim's time for the same edits over the same text, when vim is on the path; -1 otherwise.
// Ex mode records no register, so the register is set and run over every line but the last.
double vimMacroSeconds(const std::u16string& text, int32_t lines) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string in = dir + "/tavik-keycalls-in.txt";
    const std::string out = dir + "/tavik-keycalls-out.txt";
    {
        std::ofstream file(in, std::ios::binary);
        for (char16_t ch : text) {
            file.put(ch == u'\n' ? '\n' : static_cast<char>(ch));
        }
        file.put('\n');
    }
    const std::string command = "vim -N -u NONE -es -c 'let @a=\"0xj\"' -c 'normal! gg" +
                                std::to_string(lines - 1) + "@a' -c 'wq! " + out + "' " + in +
                                " </dev/null >/dev/null 2>&1";
    auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    const double elapsed = seconds(start);
    std::remove(in.c_str());
    std::remove(out.c_str());
    return rc == 0 ? elapsed : -1;
}

void printMacro() {
    constexpr int32_t kLines = 100000;
    std::u16string text = benchmarkStory(kLines);
    std::unique_ptr<MemorySession> session = newSession(kLines);
    const std::u16string keys = u"qa0xjq" + notation(std::to_string(kLines - 2).c_str()) + u"@a";
    auto start = std::chrono::steady_clock::now();
    const uint64_t calls = typeCounted(*session, keys);
    const double ours = seconds(start);
    const double vim = vimMacroSeconds(text, kLines);
    std::printf("qa0xjq then %d@a on %d lines: %llu calls, %.1f a line; %.3f s, vim %.3f s\n",
                kLines - 2, kLines, static_cast<unsigned long long>(calls),
                static_cast<double>(calls) / (kLines - 1), ours, vim);
}

void printSearches() {
    constexpr int32_t kLines = 1000000;
    std::unique_ptr<MemorySession> session = newSession(kLines);
    session->placeCursor(LineCol{kLines / 2, 13});
    (void)typeCounted(*session, u"l");
    const uint64_t miss = typeCounted(*session, u"/xyzzy<CR>");
    std::printf("/xyzzy finding nothing on %d lines: %llu calls, one per %.0f lines\n", kLines,
                static_cast<unsigned long long>(miss),
                static_cast<double>(kLines) / static_cast<double>(std::max<uint64_t>(miss, 1)));
    (void)typeCounted(*session, u"<Esc>:set incsearch<CR>");
    uint64_t most = 0;
    const std::u16string typed = u"/xyzzq";
    for (char16_t ch : typed) {
        most = std::max(most, typeCounted(*session, std::u16string(1, ch)));
    }
    (void)typeCounted(*session, u"<Esc>");
    std::printf("incremental search, most calls of one typed key: %llu\n",
                static_cast<unsigned long long>(most));
}

void printCaseChange() {
    constexpr int32_t kLines = 100000;
    std::unique_ptr<MemorySession> session = newSession(kLines);
    const uint64_t change = typeCounted(*session, u"gUG");
    const uint64_t undo = typeCounted(*session, u"u");
    std::printf("gUG on %d paragraphs: %llu calls (%.2f a paragraph), its undo %llu\n", kLines,
                static_cast<unsigned long long>(change), static_cast<double>(change) / kLines,
                static_cast<unsigned long long>(undo));
}

} // namespace
} // namespace tavik

int main() {
    tavik::printKeyTable();
    tavik::printJumpTable();
    tavik::printMacro();
    tavik::printSearches();
    tavik::printCaseChange();
    return 0;
}
