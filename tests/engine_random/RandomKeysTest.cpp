// Seeded random keys (motions, every command, INSERT typing, undo and macros) over small
// documents, with edits and mouse selections made in the host between keys: after every key
// the caches agree with the host, the cursor lies inside the story (in NORMAL mode on a character
// of its line), no surrogate stands without its other half and the engine is in one of its modes.
#include "foundation/TextChars.h"
#include "foundation/Utf8.h"
#include "session/MemorySession.h"
#include "support/SessionChecks.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

// Present only when the program runs under a sanitizer, which reports its own crashes.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace tavik {
namespace {

// A crash or a key that never returns ends the program before any assertion can speak, so the
// key being handled is kept where a signal handler or the sanitizer's death callback prints it.
char crashNote[160];

// Far more than any key takes in the sanitizer build; a key still running then is hung.
constexpr unsigned kKeySeconds = 10;

void printCrashNote() {
    (void)!write(STDERR_FILENO, crashNote, std::strlen(crashNote));
}

void onFatalSignal(int signal) {
    printCrashNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void noteCrashes() {
    std::signal(SIGALRM, &onFatalSignal);
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(&printCrashNote);
        return;
    }
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, &onFatalSignal);
    }
}

// Splitmix64, so that a seed gives the same keys with every compiler and standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint32_t below(uint32_t n) {
        state_ += 0x9E3779B97F4A7C15u;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<uint32_t>((z ^ (z >> 31)) % n);
    }
    bool percent(uint32_t p) { return below(100) < p; }
    template <size_t N> const char* pick(const char* const (&items)[N]) { return items[below(N)]; }

private:
    uint64_t state_;
};

// Key pools in key notation. No pool holds Z, Ctrl-W or Ctrl-^: those close or switch
// documents, which would end a run rather than exercise it.
constexpr const char* kMotions[] = {
    "w",     "W",        "b",          "B",         "e",        "E",         "ge",       "gE",
    "h",     "j",        "k",          "l",         "0",        "^",         "$",        "|",
    "gg",    "G",        "-",          "+",         "_",        "<CR>",      "<C-H>",    "<Space>",
    "(",     ")",        "{",          "}",         "[[",       "]]",        "[]",       "][",
    "H",     "M",        "L",          "<C-D>",     "<C-U>",    "<C-F>",     "<C-B>",    "gj",
    "gk",    "g0",       "g^",         "g$",        ";",        ",",         "%",        "n",
    "N",     "*",        "#",          "<Up>",      "<Down>",   "<Left>",    "<Right>",  "<Home>",
    "<End>", "<PageUp>", "<PageDown>", "<C-Right>", "<C-Left>", "<S-Right>", "<C-Home>", "<C-End>"};
constexpr const char* kCounts[] = {"2", "3", "5", "9", "17", "40"};
constexpr const char* kHugeCounts[] = {"999999999", "99999999999"};
constexpr const char* kFindKeys[] = {"f", "t", "F", "T"};
constexpr const char* kFindChars[] = {"a", "e", "o", " ",  ".", ",",    "(",     ")",
                                      "-", "'", "é", "中", "X", "<lt>", "<Tab>", "<Esc>"};
constexpr const char* kMarkKeys[] = {"'", "`", "m"};
constexpr const char* kMarkNames[] = {"a", "b", "A", "<lt>", ">", "[", "]", "'",
                                      "`", ".", "^", "\"",   "0", "?", "é", "<Down>"};
constexpr const char* kOperators[] = {"d", "c", "y", "<lt>", ">", "=", "gU", "gu", "g~"};
constexpr const char* kTextObjects[] = {"iw", "aw", "iW", "is", "ap", "i(", "a\"", "i'", "it"};
constexpr const char* kRegisters[] = {"a", "A", "z", "0", "_", "+", "*", "-", ".", ":", "é"};
constexpr const char* kVisualKeys[] = {"v", "V", "<C-V>", "gv", "o"};
constexpr const char* kPrompts[] = {":", "/", "?"};
constexpr const char* kLineTexts[] = {"",    "set ic", "12",   "$",        "s/a/b/g", "foo bar",
                                      "é中", "x<BS>",  "<BS>", "<BS><BS>", "\\(a",    "[a-",
                                      "a*b", ".*",     "^\\s", "<C-U>",    "<Left>x", "<Tab>"};
constexpr const char* kLineEnds[] = {"<CR>", "<CR>", "<Esc>", "<C-C>", ""};
constexpr const char* kEscapes[] = {"<Esc>", "<C-C>", "<A-x>", "<A-j>", "<M-w>"};
constexpr const char* kOthers[] = {"é",        "ß",    "中",    "😀",     "§",     "~",
                                   "!",        "&",    ".",     "u",     "<C-R>", "<Delete>",
                                   "<Insert>", "<F1>", "<C-A>", "<C-E>", "<C-Y>", "x"};
constexpr const char* kChanges[] = {"x",     "X", "D",     "C",  "s",  "S",     "R",     "Y", "J",
                                    "gJ",    "p", "P",     "gp", "gP", "]p",    "[p",    "~", "ra",
                                    "r<CR>", "u", "<C-R>", "U",  ".",  "<C-A>", "<C-X>", "&"};
constexpr const char* kInsertEntries[] = {"i", "a", "I", "A", "o",  "O",  "gi", "gI",
                                          "R", "s", "S", "C", "cw", "cc", "c$", "ciw"};
constexpr const char* kInsertKeys[] = {
    "a",        "foo ",       "é",        "中",         "<CR>",   "<BS>",    "<Delete>", "<Tab>",
    "<C-W>",    "<C-U>",      "<C-T>",    "<C-D>",      "<C-Y>",  "<C-E>",   "<C-N>",    "<C-P>",
    "<C-R>a",   "<C-R>\"",    "<Up>",     "<Down>",     "<Left>", "<Right>", "<Home>",   "<End>",
    "<PageUp>", "<PageDown>", "<Insert>", "<C-R><Esc>", "<C-O>",  "<F2>",    "😀",        "u\u0308"};
constexpr const char* kInsertEnds[] = {"<Esc>", "<Esc>", "<C-C>"};
constexpr const char* kMacroKeys[] = {"qa", "qA", "q", "@a", "@@", "3@a", "qz"};
constexpr const char16_t* kHostTexts[] = {u"x", u"ab ", u"\n", u"new line\nmore", u"é", u"  "};

// A document the runs start from: its text, its pane geometry and what the host adds to it.
struct StartDocument {
    const char* name;
    const char16_t* text;
    int32_t columns;
    int32_t rows;
    bool (*setup)(MemoryDocument&);
};

bool noSetup(MemoryDocument&) {
    return true;
}

const StartDocument kDocuments[] = {
    {"EmptyStory", u"", 20, 5, noSetup},
    {"OneLine", u"The quick brown fox jumps over the lazy dog.", 80, 25, noSetup},
    {"BlanksAndPunctuation",
     u"  Leading blanks, then (brackets) and {braces}!\n\tTabbed; 'quoted' -- dashes... end.\n"
     u"foo.bar(baz)[0] = \"x\";  ",
     80, 25, noSetup},
    {"EmptyLines", u"first\n\n\nfourth line\n\n", 20, 4, noSetup},
    {"WrappedParagraphs",
     u"A long paragraph that wraps in a narrow pane, so that gj and gk have lines to walk. "
     u"It goes on.\nshort\nAnother one: wrapping words, wrapping words, wrapping.",
     16, 4, noSetup},
    {"Field", u"A field here: X and after it.\nSecond line.", 40, 6,
     [](MemoryDocument& d) { return d.markField(story::kMainText, 14, 5); }},
    {"TrackedDeletion", u"Keep this, drop that, keep the rest.\nAnd a second line.", 40, 6,
     [](MemoryDocument& d) { return d.markDeleted(story::kMainText, 11, 21); }},
    {"TableCell", u"Before the table.\nCell one.\nCell two, longer.\nAfter the table.", 40, 6,
     [](MemoryDocument& d) { return d.makeCell(story::kMainText, 2, 3); }},
    {"Mixed", u"naïve café — 中文 (text)\nfield Y here, gone here.\n\ncell\nlast", 16, 4,
     [](MemoryDocument& d) {
         return d.markField(story::kMainText, 29, 3) && d.markDeleted(story::kMainText, 39, 44) &&
                d.makeCell(story::kMainText, 4, 4);
     }},
    {"Emoji",
     u"Emoji \U0001F600 and \U0001F44D\U0001F3FD "
     u"ok\n\U0001F600\U0001F600\t\U00020000x\n\n\t\U0001F680",
     24, 5, noSetup},
    {"CombiningMarks",
     u"cafe\u0301 nai\u0308ve a\u0323\u0302 x\n\u0301lone "
     u"mark\n\u4E2D\u6587\u0301\tq\u0307\U0001D165\n\U0001F600\u0301 end",
     20, 5, noSetup},
};

constexpr uint32_t kKeysPerRun = 400;

struct RunParam {
    uint32_t document;
    bool winWordWrap;
    bool hostTyping;
};

class RandomKeysTest : public testing::TestWithParam<RunParam> {
protected:
    static void SetUpTestSuite() { noteCrashes(); }
};

class RandomRun {
public:
    RandomRun(const StartDocument& start, uint64_t seed)
        : seed_(seed), random_(seed),
          session_(TextSpan(
              start.text, static_cast<uint32_t>(std::char_traits<char16_t>::length(start.text)))) {
        session_.window().setViewSize(start.columns, start.rows);
    }

    MemorySession& session() { return session_; }
    uint32_t keysTyped() const { return keysTyped_; }

    /// The keys of the next command, sometimes after an edit or selection made in the host.
    std::string nextStep() {
        if (random_.percent(5)) {
            actInHost();
        }
        std::string keys = token();
        history_ += keys;
        return keys;
    }

    /// Types one key; the first problem it leaves, or an empty string.
    std::string typeKey(KeyStroke key, const std::string& notation) {
        ++keysTyped_;
        std::snprintf(crashNote, sizeof crashNote, "random keys stopped at seed %llu, key %u %s\n",
                      static_cast<unsigned long long>(seed_), keysTyped_, notation.c_str());
        alarm(kKeySeconds);
        session_.typeNotationKey(key);
        alarm(0);
        // Typing a character beyond the Basic Multilingual Plane is two keys, its halves.
        const bool pairPending =
            key.kind == KeyKind::Char && isHighSurrogate(static_cast<WideChar>(key.code));
        return problem(pairPending);
    }

    std::string where(const std::string& notation) const {
        return "seed " + std::to_string(seed_) + ", key " + std::to_string(keysTyped_) + " " +
               notation + "\nsteps: " + history_;
    }

private:
    const MemoryStory& story() { return *session_.document().text().story(story::kMainText); }

    std::string count() {
        return random_.percent(25) ? random_.pick(kHugeCounts) : random_.pick(kCounts);
    }

    // A count and the motion it moves; "0" would only lengthen the count.
    std::string countAndMotion() {
        std::string motion = random_.pick(kMotions);
        while (motion == "0") {
            motion = random_.pick(kMotions);
        }
        return count() + motion;
    }

    std::string token() {
        switch (random_.below(26)) {
        case 0:
            return countAndMotion();
        case 1:
        case 2:
            return std::string(random_.pick(kFindKeys)) + random_.pick(kFindChars);
        case 3:
            return std::string(random_.pick(kMarkKeys)) + random_.pick(kMarkNames);
        case 4:
        case 5:
            return operatorCommand();
        case 6:
            return "\"" + std::string(random_.pick(kRegisters)) +
                   (random_.percent(50) ? operatorCommand() : random_.pick(kMotions));
        case 7:
            return random_.pick(kVisualKeys);
        case 8:
            return std::string(random_.pick(kPrompts)) + random_.pick(kLineTexts) +
                   random_.pick(kLineEnds);
        case 9:
            return random_.pick(kEscapes);
        case 10:
            return random_.pick(kOthers);
        case 11:
        case 12:
            return (random_.percent(20) ? count() : "") + random_.pick(kChanges);
        case 13:
        case 14:
        case 15:
            return insertCommand();
        case 16:
            return random_.pick(kMacroKeys);
        default:
            return random_.pick(kMotions);
        }
    }

    // An INSERT-mode entry, some typing, and usually Esc; the rest of the run may go on typing.
    std::string insertCommand() {
        std::string keys = (random_.percent(15) ? std::string(random_.pick(kCounts)) : "") +
                           random_.pick(kInsertEntries);
        for (uint32_t n = random_.below(6); n > 0; --n) {
            keys += random_.pick(kInsertKeys);
        }
        return random_.percent(90) ? keys + random_.pick(kInsertEnds) : keys;
    }

    std::string operatorCommand() {
        std::string op = random_.pick(kOperators);
        bool counted = random_.percent(20);
        switch (random_.below(6)) {
        case 0:
            return (counted ? count() : "") + op + (op[0] == 'g' ? op.substr(1) : op);
        case 1:
            return op + (counted ? count() : "") + random_.pick(kTextObjects);
        case 2:
            return op + random_.pick(kFindKeys) + random_.pick(kFindChars);
        case 3:
            return op + random_.pick(kVisualKeys) + random_.pick(kMotions);
        default:
            return op + (counted ? countAndMotion() : random_.pick(kMotions));
        }
    }

    LineCol randomPlace() {
        auto line =
            static_cast<int32_t>(random_.below(static_cast<uint32_t>(story().paragraphCount()))) +
            1;
        const MemoryStory::Located held = story().atIndex(line - 1);
        const Paragraph& p = *held.paragraph;
        auto col = static_cast<int32_t>(random_.below(p.characterCount() + 1));
        return LineCol{static_cast<uint32_t>(line), col};
    }

    static std::string show(LineCol lc) {
        return std::to_string(lc.line) + ":" + std::to_string(lc.col);
    }

    // Edits in the word processor begin and end on whole code points: a position between the
    // halves of a surrogate pair moves before the pair, or after it.
    TextPos outsidePair(TextPos pos, bool after) {
        const MemoryStory::Located at = story().atPosition(pos);
        const Paragraph& p = *at.paragraph;
        const uint32_t glyph = p.glyphCovering(pos - at.start);
        if (p.codePointStart(glyph) == glyph) {
            return pos;
        }
        return at.start + p.offsetOf(after ? glyph + 1 : glyph - 1);
    }

    void actInHost() {
        MemoryDocument& doc = session_.document();
        // The final paragraph mark stays; every edit lies before it.
        auto last = static_cast<uint32_t>(story().length() - 1);
        TextPos pos = outsidePair(static_cast<TextPos>(random_.below(last + 1)), false);
        const char16_t* text = kHostTexts[random_.below(std::size(kHostTexts))];
        TextSpan span(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
        std::string shown = encodeUtf8(span);
        switch (random_.below(6)) {
        case 0:
            (void)doc.insertText(story::kMainText, pos, span);
            history_ += "{insert " + std::to_string(pos) + " \"" + shown + "\"}";
            break;
        case 1: {
            TextPos end =
                outsidePair(std::min<TextPos>(pos + 1 + static_cast<TextPos>(random_.below(6)),
                                              static_cast<TextPos>(last)),
                            true);
            if (pos < end) {
                (void)doc.deleteText(story::kMainText, pos, end);
            }
            history_ += "{delete " + std::to_string(pos) + " " + std::to_string(end) + "}";
            break;
        }
        case 2: {
            // Typing at a click; the host selection of the engine's caret would be replaced by
            // text of the same length, which the validation before a key does not look for.
            LineCol at = randomPlace();
            session_.placeCursor(at);
            (void)doc.typeText(session_.window(), span);
            history_ += "{click " + show(at) + "}{type \"" + shown + "\"}";
            break;
        }
        case 3: {
            // Ctrl-Z left to the host; an undo that comes without a key (a toolbar button) may
            // restore text of the same length, which the validation before a key cannot see.
            session_.engine().hostTakesKey(session_.editor(),
                                           KeyStroke{ctrlChar('Z'), KeyKind::Char, kCtrl});
            bool done = false;
            (void)doc.undo(done);
            history_ += "{undo}";
            break;
        }
        case 4: {
            LineCol from = randomPlace();
            LineCol to = randomPlace();
            session_.placeSelection(from, to);
            history_ += "{drag " + show(from) + " " + show(to) + "}";
            break;
        }
        default: {
            LineCol at = randomPlace();
            session_.placeCursor(at);
            history_ += "{click " + show(at) + "}";
            break;
        }
        }
    }

    std::string problem(bool pairPending) { return sessionProblem(session_, pairPending); }

    uint64_t seed_;
    Random random_;
    MemorySession session_;
    uint32_t keysTyped_ = 0;
    std::string history_;
};

// TAVIK_RANDOM_ROUND=N runs round N of other seeds; CI runs round 0.
uint64_t seedRound() {
    const char* round = std::getenv("TAVIK_RANDOM_ROUND");
    return round == nullptr ? 0 : std::strtoull(round, nullptr, 10);
}

TEST_P(RandomKeysTest, KeepCachesCursorAndModeSound) {

    const StartDocument& start = kDocuments[GetParam().document];
    const uint64_t seed = 7919u * (GetParam().document + 1) + (GetParam().winWordWrap ? 1 : 0) +
                          (GetParam().hostTyping ? 2 : 0) + 1000003u * seedRound();
    RandomRun run(start, seed);
    MemorySession& session = run.session();
    session.settings().setSetting(SettingId::WinWordWrap, GetParam().winWordWrap);
    session.settings().setSetting(SettingId::WordLikeInsertMode, GetParam().hostTyping);
    ASSERT_TRUE(start.setup(session.document())) << start.name << " setup";
    while (run.keysTyped() < kKeysPerRun) {
        std::string notation = run.nextStep();
        WideString decoded;
        ASSERT_TRUE(decodeUtf8(notation.data(), static_cast<uint32_t>(notation.size()), decoded,
                               BadBytes::Refuse));
        GrowArray<KeyStroke> keys = parseKeyNotation(decoded.span());
        for (KeyStroke key : keys) {
            WideString one;
            renderKey(one, key);
            std::string shown = encodeUtf8(one.span());
            std::string problem = run.typeKey(key, shown);
            ASSERT_EQ(problem, "") << run.where(shown);
            // Ctrl-W c or ZZ closed the one document: the word processor would quit here.
            if (!session.document().isOpen()) {
                return;
            }
        }
    }
}

// Every motion with the largest counts, from the first and the last line, in both line
// modes: each run that cannot go on must end the count, or the key takes for ever.
TEST(HugeCounts, EveryMotionEndsAtTheEdgesOfTheStory) {
    noteCrashes();
    const char16_t* text = u"{ first line\n  second (line) here.\n\n}\nfourth line. Last words";
    const auto length = static_cast<uint32_t>(std::char_traits<char16_t>::length(text));
    for (bool winWordWrap : {true, false}) {
        for (const char* start : {"gg0", "G$"}) {
            for (const char* count : kHugeCounts) {
                for (const char* motion : kMotions) {
                    const std::string keys = std::string(start) + count + motion;
                    SCOPED_TRACE(keys + (winWordWrap ? " with WinWordWrap" : ""));
                    std::snprintf(crashNote, sizeof crashNote, "huge count stopped at %s\n",
                                  keys.c_str());
                    MemorySession session(TextSpan(text, length));
                    session.window().setViewSize(12, 4);
                    session.settings().setSetting(SettingId::WinWordWrap, winWordWrap);
                    WideString notation;
                    ASSERT_TRUE(decodeUtf8(keys.data(), static_cast<uint32_t>(keys.size()),
                                           notation, BadBytes::Refuse));
                    alarm(kKeySeconds);
                    session.typeKeys(notation.span());
                    alarm(0);
                    EXPECT_EQ(session.engine().mode(), Mode::Normal);
                }
            }
        }
    }
}

std::vector<RunParam> allRuns() {
    std::vector<RunParam> runs;
    for (uint32_t d = 0; d < std::size(kDocuments); ++d) {
        runs.push_back({d, true, true});
        runs.push_back({d, false, false});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Documents, RandomKeysTest, testing::ValuesIn(allRuns()),
                         [](const testing::TestParamInfo<RunParam>& info) {
                             return std::string(kDocuments[info.param.document].name) +
                                    (info.param.winWordWrap ? "_WinWordWrap" : "_ViColumns") +
                                    (info.param.hostTyping ? "_HostTyping" : "_EngineTyping");
                         });

} // namespace
} // namespace tavik
