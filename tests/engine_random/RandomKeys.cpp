// Seeded random keys for a whole session, typed one by one with the session's checks after each.
#include "RandomKeys.h"

#include "foundation/TextChars.h"
#include "foundation/Utf8.h"
#include "support/SessionChecks.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNotation.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Present only when the program runs under a sanitizer, which reports its own crashes.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace tavik {
namespace {

// Kept where a signal handler or the sanitizer's death callback can print it.
char crashNote[160];

// A signal handler may call write but not buffered output. The note starts zero-filled, so nothing
// is printed before the first noteStep.
void printCrashNote() {
    (void)!write(STDERR_FILENO, crashNote, std::strlen(crashNote));
}

// Raises the signal again under its default action after printing, so that the process still ends
// with the signal that stopped it.
void onFatalSignal(int signal) {
    printCrashNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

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
// The first fits a signed 32-bit integer and the second does not, so runs meet both a large count
// and one that overflows such a type.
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
// Enter fills two of the five slots. The empty end can leave the command line open, and the keys
// of the next steps then go into it.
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
// Some entries are several keys, and the emoji is typed as two, one for each half of its surrogate
// pair. The last entry is a letter with a combining mark.
constexpr const char* kInsertKeys[] = {
    "a",        "foo ",       "é",        "中",         "<CR>",   "<BS>",    "<Delete>", "<Tab>",
    "<C-W>",    "<C-U>",      "<C-T>",    "<C-D>",      "<C-Y>",  "<C-E>",   "<C-N>",    "<C-P>",
    "<C-R>a",   "<C-R>\"",    "<Up>",     "<Down>",     "<Left>", "<Right>", "<Home>",   "<End>",
    "<PageUp>", "<PageDown>", "<Insert>", "<C-R><Esc>", "<C-O>",  "<F2>",    "😀",        "u\u0308"};
constexpr const char* kInsertEnds[] = {"<Esc>", "<Esc>", "<C-C>"};
constexpr const char* kMacroKeys[] = {"qa", "qA", "q", "@a", "@@", "3@a", "qz"};
constexpr const char16_t* kHostTexts[] = {u"x", u"ab ", u"\n", u"new line\nmore", u"é", u"  "};

std::string show(LineCol lc) {
    return std::to_string(lc.line) + ":" + std::to_string(lc.col);
}

// TAVIK_RANDOM_ROUND=N runs round N of other seeds.
uint64_t seedRound() {
    // strtoull gives 0 for text that is not a number, so such a value runs the same seeds as an
    // unset variable.
    const char* round = std::getenv("TAVIK_RANDOM_ROUND");
    return round == nullptr ? 0 : std::strtoull(round, nullptr, 10);
}

} // namespace

// SIGALRM is handled in every build because run uses it to stop a key that hangs. The weak symbol
// is null without a sanitizer. With one, the early return leaves the other signals to the
// sanitizer's own handlers, which the loop below would replace.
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

// The text is built ahead of time because a signal handler cannot safely format it. snprintf cuts
// the note to 159 characters and terminates it, which the strlen in printCrashNote needs.
void noteStep(const std::string& step) {
    std::snprintf(crashNote, sizeof crashNote, "%s\n", step.c_str());
}

std::span<const char* const> motionKeys() {
    return kMotions;
}

std::span<const char* const> hugeCounts() {
    return kHugeCounts;
}

bool noSetup(MemoryDocument&) {
    return true;
}

// Gives each document two runs whose flags agree and, when mixed, a third whose flags differ: 3
// documents make 6 runs, or 9. A run names its document by index, so runName needs the same list
// in the same order.
std::vector<RunParam> runsOver(std::span<const StartDocument> documents, bool mixed) {
    std::vector<RunParam> runs;
    for (uint32_t d = 0; d < documents.size(); ++d) {
        runs.push_back({d, true, true});
        runs.push_back({d, false, false});
        if (mixed) {
            runs.push_back({d, true, false});
        }
    }
    return runs;
}

std::string runName(std::span<const StartDocument> documents, const RunParam& run) {
    return std::string(documents[run.document].name) +
           (run.winWordWrap ? "_WinWordWrap" : "_ViColumns") +
           (run.hostTyping ? "_HostTyping" : "_EngineTyping");
}

// Document 2 with salt 0 and both flags set gives 7919 * 3 + 1 + 2 = 23760 in round 0. The flags
// add at most 3, so they separate the runs of one document without reaching the next multiple of
// 7919. seed_ must be declared before random_, since members are initialised in declaration order.
RandomRun::RandomRun(const StartDocument& start, const RunParam& param, uint32_t salt)
    : seed_(7919u * (param.document + salt + 1) + (param.winWordWrap ? 1 : 0) +
            (param.hostTyping ? 2 : 0) + 1000003u * seedRound()),
      random_(seed_),
      session_(TextSpan(start.text,
                        static_cast<uint32_t>(std::char_traits<char16_t>::length(start.text)))) {
    session_.window().setViewSize(start.columns, start.rows);
    session_.settings().setSetting(SettingId::WinWordWrap, param.winWordWrap);
    session_.settings().setSetting(SettingId::WordLikeInsertMode, param.hostTyping);
}

// Returns an empty string when no problem was found. The limit is tested between steps, so a step
// is typed to its end: with a limit of 100, a five-key step begun at 98 ends at 103. keysTyped_ is
// a member, so a second call counts on from the first.
std::string RandomRun::run(uint32_t keys, const std::function<std::string()>& check) {
    while (keysTyped_ < keys) {
        const std::string notation = nextStep();
        WideString decoded;
        if (!decodeUtf8(notation.data(), static_cast<uint32_t>(notation.size()), decoded,
                        BadBytes::Refuse)) {
            return "bad key notation " + notation;
        }
        for (KeyStroke key : parseKeyNotation(decoded.span())) {
            WideString one;
            renderKey(one, key);
            const std::string shown = encodeUtf8(one.span());
            ++keysTyped_;
            // Written before the key is typed, so that a crash or hang is reported under the key
            // that caused it.
            noteStep("random keys stopped at seed " + std::to_string(seed_) + ", key " +
                     std::to_string(keysTyped_) + " " + shown);
            // The time limit covers this one key; alarm(0) cancels it before the checks, which are
            // not timed.
            alarm(kKeySeconds);
            session_.typeNotationKey(key);
            alarm(0);
            // Typing a character beyond the Basic Multilingual Plane is two keys, its halves.
            const bool pairPending =
                key.kind == KeyKind::Char && isHighSurrogate(static_cast<WideChar>(key.code));
            // After the first half of a pair the text may hold a lone surrogate. The session
            // checks are told so, and the caller's check waits for the second half.
            std::string problem = sessionProblem(session_, pairPending);
            if (problem.empty() && !pairPending) {
                problem = check();
            }
            if (!problem.empty()) {
                return problem + "\nat seed " + std::to_string(seed_) + ", key " +
                       std::to_string(keysTyped_) + " " + shown + "\nsteps: " + history_;
            }
            // Ctrl-W c or ZZ closed the one document: the word processor would quit here.
            if (!session_.document().isOpen()) {
                return {};
            }
        }
    }
    return {};
}

const MemoryStory& RandomRun::story() {
    return *session_.document().text().story(story::kMainText);
}

// The keys of the next command, sometimes after an edit or selection made in the host.
std::string RandomRun::nextStep() {
    if (random_.percent(5)) {
        actInHost();
    }
    std::string keys = token();
    // The whole step is recorded before its first key is typed, so after a failure the end of the
    // history may hold keys that were never reached.
    history_ += keys;
    return keys;
}

std::string RandomRun::count() {
    return random_.percent(25) ? random_.pick(kHugeCounts) : random_.pick(kCounts);
}

// A count and the motion it moves; "0" would only lengthen the count.
std::string RandomRun::countAndMotion() {
    std::string motion = random_.pick(kMotions);
    while (motion == "0") {
        motion = random_.pick(kMotions);
    }
    return count() + motion;
}

std::string RandomRun::token() {
    // Each label is one slot of 26: insert commands have three, and motions, as the default, have
    // the nine from 17 to 25. A new case takes its slot from the motions unless 26 is raised too.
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
std::string RandomRun::insertCommand() {
    // The count comes from kCounts, at most 40, and not from count(), which may pick a huge one: a
    // count repeats the insertion, and the text would grow with it.
    std::string keys = (random_.percent(15) ? std::string(random_.pick(kCounts)) : "") +
                       random_.pick(kInsertEntries);
    for (uint32_t n = random_.below(6); n > 0; --n) {
        keys += random_.pick(kInsertKeys);
    }
    // One time in ten no end key is added, so the commands of later steps can arrive as typed
    // text.
    return random_.percent(90) ? keys + random_.pick(kInsertEnds) : keys;
}

std::string RandomRun::operatorCommand() {
    std::string op = random_.pick(kOperators);
    bool counted = random_.percent(20);
    switch (random_.below(6)) {
    case 0:
        // The doubled form works on whole lines: d becomes dd, while a g operator repeats only its
        // second character, so gU becomes gUU. A count goes in front, as in 3dd.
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

LineCol RandomRun::randomPlace() {
    auto line =
        static_cast<int32_t>(random_.below(static_cast<uint32_t>(story().paragraphCount()))) + 1;
    const MemoryStory::Located held = story().atIndex(line - 1);
    const Paragraph& p = *held.paragraph;
    auto col = static_cast<int32_t>(random_.below(p.characterCount() + 1));
    return LineCol{static_cast<uint32_t>(line), col};
}

// Edits in the word processor begin and end on whole code points: a position between the
// halves of a surrogate pair moves before the pair, or after it.
TextPos RandomRun::outsidePair(TextPos pos, bool after) {
    const MemoryStory::Located at = story().atPosition(pos);
    const Paragraph& p = *at.paragraph;
    const uint32_t glyph = p.glyphCovering(pos - at.start);
    // For a pair at glyphs 3 and 4, a position at glyph 4 has its code point start at 3, so it is
    // inside the pair. It moves to glyph 3, or to glyph 5 when after is set.
    if (p.codePointStart(glyph) == glyph) {
        return pos;
    }
    return at.start + p.offsetOf(after ? glyph + 1 : glyph - 1);
}

void RandomRun::actInHost() {
    MemoryDocument& doc = session_.document();
    // The final paragraph mark stays; every edit lies before it.
    auto last = static_cast<uint32_t>(story().length() - 1);
    // The draw includes last, the position of the final mark, because text inserted there still
    // goes before the mark. In a document with only the mark, pos is 0.
    TextPos pos = outsidePair(static_cast<TextPos>(random_.below(last + 1)), false);
    // Position and text are drawn even for actions that ignore them. Moving the draws into the
    // cases would change all the later choices of a given seed.
    const char16_t* text = kHostTexts[random_.below(std::size(kHostTexts))];
    TextSpan span(text, static_cast<uint32_t>(std::char_traits<char16_t>::length(text)));
    std::string shown = encodeUtf8(span);
    switch (random_.below(6)) {
    case 0:
        (void)doc.insertText(story::kMainText, pos, span);
        history_ += "{insert " + std::to_string(pos) + " \"" + shown + "\"}";
        break;
    case 1: {
        // The range is 1 to 6 positions, cut at the final mark, before any widening for a pair:
        // with last 10, pos 8 and a draw of 5, 14 becomes 10. A pos equal to last gives an empty
        // range, which is not deleted but still enters the history.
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
        // The two ends are drawn independently, so a drag may run backwards or be empty.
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

} // namespace tavik
