// Runs every case file: each case types its keys into a fresh document through the whole
// engine and compares the outcome; on every case the caches must agree with the host and the
// undo groups must be closed.
#include "CaseFile.h"
#include "foundation/Utf8.h"
#include "session/MemorySession.h"
#include "support/CacheChecker.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

namespace tavik {
namespace {

// The comparisons of lines, status and output pass both sides through here, so gtest reports a
// mismatch as UTF-8 char strings.
std::string narrow(const std::u16string& text) {
    return encodeUtf8(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

// Lines count from 1 and columns from 0, so {0, 0} is no real position and stands for a marker
// that the case does not have.
struct Document {
    std::vector<std::u16string> lines;
    LineCol cursor{0, 0};
    LineCol selectionStart{0, 0};
};

// Takes the markers out of a whole text, line by line. If several lines carry the same kind of
// marker, the last one wins.
Document unmarkAll(const std::vector<std::u16string>& marked) {
    Document doc;
    for (size_t i = 0; i < marked.size(); ++i) {
        MarkedLine m = unmark(marked[i]);
        auto line = static_cast<uint32_t>(i + 1);
        // unmark gives -1 for an absent marker, so column 0 is a real position: a "|" at the start
        // of the second line sets the cursor to {2, 0}.
        if (m.cursor >= 0) {
            doc.cursor = LineCol{line, m.cursor};
        }
        if (m.selectionStart >= 0) {
            doc.selectionStart = LineCol{line, m.selectionStart};
        }
        doc.lines.push_back(m.text);
    }
    return doc;
}

// Finds the option by its name as kOptionTable spells it and lets the row's type decide how the
// text is read. An unknown name marks the test as failed, but the case still runs on without that
// option.
void applyOption(EditorOptions& options, const std::string& name, const std::string& value) {
    for (const OptionRow& row : kOptionTable) {
        if (name != row.name) {
            continue;
        }
        if (row.type == OptionType::Boolean) {
            // Only the exact text "1" switches the option on; any other value switches it off.
            options.setValue(row.number, value == "1");
        } else if (row.type == OptionType::Number) {
            // std::stoi throws when the text does not start with a number or the number does not
            // fit an int, which ends the test.
            options.setNumber(row.number, std::stoi(value));
        } else {
            // Each byte becomes one code unit, so the value has to be ASCII text.
            std::u16string text(value.begin(), value.end());
            options.setString(row.number,
                              TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        }
        return;
    }
    ADD_FAILURE() << "unknown option " << name;
}

/// The settings whose plain form (off) must give the same text: the engine then keeps its
/// own registers and types by itself instead of leaving it to the host.
constexpr const char* kHostFacilities[] = {"DefaultWinClipboard", "UseWordCopy",
                                           "WordLikeInsertMode"};

/// Whether the case chooses one of the host facilities itself; it then runs only as written.
bool setsHostFacility(const Case& c) {
    // setting.first is a std::string, so == compares the characters of the two names and not the
    // addresses of the strings.
    return std::any_of(c.settings.begin(), c.settings.end(), [](const auto& setting) {
        return std::any_of(std::begin(kHostFacilities), std::end(kHostFacilities),
                           [&](const char* name) { return setting.first == name; });
    });
}

/// The host operations a case may make fail: those that change text, paragraphs, marks, the
/// clipboard and the view.
constexpr std::pair<const char*, HostOp> kFailableOperations[] = {
    {"RangeInsertBefore", HostOp::RangeInsertBefore},
    {"RangeSetText", HostOp::RangeSetText},
    {"RangeDelete", HostOp::RangeDelete},
    {"SelectionDelete", HostOp::SelectionDelete},
    {"ParagraphIndent", HostOp::ParagraphIndent},
    {"ParagraphOutdent", HostOp::ParagraphOutdent},
    {"RangeSetRange", HostOp::RangeSetRange},
    {"RangeCopy", HostOp::RangeCopy},
    {"RangePaste", HostOp::RangePaste},
    {"RangeSetCase", HostOp::RangeSetCase},
    {"WindowSmallScroll", HostOp::WindowSmallScroll},
};

// Looks the operation up by name and tells the simulated host to fail it. An empty name means that
// the case wants no failure; an unknown one fails the test.
void armFailure(MemorySession& session, const Case& c) {
    if (c.failOperation.empty()) {
        return;
    }
    for (const auto& [name, op] : kFailableOperations) {
        if (c.failOperation == name) {
            // With failAfter 2 the first two calls succeed and the third fails; the final 1 limits
            // this to a single failure, so later calls succeed again.
            session.app().failOperation(op, static_cast<uint32_t>(c.failAfter), 1);
            return;
        }
    }
    ADD_FAILURE() << "unknown host operation " << c.failOperation;
}

void applySetting(MemorySession& session, const std::string& name, bool on) {
    int32_t index = findSetting(AsciiSpan(name.c_str()));
    // A fatal assertion leaves only this function, so the cast below never sees a negative index,
    // while the caller goes on with the next setting.
    ASSERT_GE(index, 0) << "unknown setting " << name;
    session.engine().applySetting(static_cast<SettingId>(index), on);
}

/// A session holding the case's text, settings, options and cursor, with its failure armed,
/// before any key.
std::unique_ptr<MemorySession> openCase(const Case& c, bool plain) {
    Document in = unmarkAll(c.in);
    std::u16string text = joinLines(in.lines);
    auto session =
        std::make_unique<MemorySession>(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    // This comes before the case's own settings. It still holds after them, because registerCases
    // adds the plain run only for cases that name none of these facilities.
    if (plain) {
        for (const char* name : kHostFacilities) {
            applySetting(*session, name, false);
        }
    }
    for (const auto& [name, on] : c.settings) {
        applySetting(*session, name, on);
    }
    for (const auto& [name, value] : c.options) {
        applyOption(session->engine().options(), name, value);
    }
    // A case without "|" starts on the first character of the text. The same position ends the
    // selection when the case marks only its start.
    LineCol cursor = in.cursor == LineCol{0, 0} ? LineCol{1, 0} : in.cursor;
    if (in.selectionStart != LineCol{0, 0}) {
        session->placeSelection(in.selectionStart, cursor);
    } else {
        session->placeCursor(cursor);
    }
    // Arming comes last, so host calls made while the text, settings and cursor are put in place
    // do not count towards failAfter.
    armFailure(*session, c);
    return session;
}

/// Where the keys of a case write "<Pause>", the user stops typing: the mapping time-out
/// passes.
constexpr const char* kPause = "<Pause>";

/// One step of a case's typing: a key, or a pause.
struct CaseKey {
    // Left at its default for a pause; typeStep looks at the flag first and then ignores the key.
    KeyStroke key;
    bool pause = false;
};

// Cuts the keys at every "<Pause>" and gives only the parts between to the notation parser, which
// therefore never meets that word. "a<Pause>b" becomes the key a, a pause and the key b.
std::vector<CaseKey> caseSteps(const Case& c) {
    std::vector<CaseKey> steps;
    size_t from = 0;
    // The bound includes the size itself, so that keys ending in a pause take one more pass with
    // an empty part. For "j<Pause>", 8 characters long, from goes from 0 to 8; nothing is found
    // there and the loop ends.
    while (from <= c.keys.size()) {
        const size_t pause = c.keys.find(kPause, from);
        const size_t end = pause == std::string::npos ? c.keys.size() : pause;
        WideString decoded;
        EXPECT_TRUE(decodeUtf8(c.keys.data() + from, static_cast<uint32_t>(end - from), decoded,
                               BadBytes::Refuse));
        // The part is empty when the keys start or end with a pause, when two pauses follow each
        // other, or when the case types nothing.
        if (end > from) {
            for (KeyStroke key : parseKeyNotation(decoded.span())) {
                steps.push_back(CaseKey{key, false});
            }
        }
        if (pause == std::string::npos) {
            break;
        }
        steps.push_back(CaseKey{KeyStroke{}, true});
        from = pause + std::char_traits<char>::length(kPause);
    }
    return steps;
}

void typeStep(MemorySession& session, const CaseKey& step) {
    if (step.pause) {
        session.fireTimeout();
    } else {
        session.typeNotationKey(step.key);
    }
}

// Acts as if the user stopped after the last key: with the timeout option on, keys still held back
// as the possible start of a mapping take effect before the outcome is compared. With it off no
// time-out passes by itself, and such keys stay pending.
void finishTyping(MemorySession& session) {
    if (session.engine().options().optionValue(OptionId::Timeout)) {
        session.fireTimeout();
    }
}

// Plays the case in one session, then compares the text and whichever other results the case
// names. The checks are not fatal, so one run reports all mismatches together.
void runCase(const Case& c, bool plain) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.lineNumber) + ": " + c.title +
                 (plain ? " (host facilities off)" : ""));
    std::unique_ptr<MemorySession> opened = openCase(c, plain);
    MemorySession& session = *opened;
    for (const CaseKey& step : caseSteps(c)) {
        typeStep(session, step);
    }
    finishTyping(session);

    Document in = unmarkAll(c.in);
    // A case without expected text states that the text stays as it was; its cursor is then not
    // checked.
    Document out = c.out.empty() ? in : unmarkAll(c.out);
    EXPECT_EQ(narrow(joinLines(session.lines())), narrow(joinLines(out.lines)));
    // Expected text without "|" leaves the cursor open, so a case can check the text alone.
    if (!c.out.empty() && out.cursor != LineCol{0, 0}) {
        LineCol actual = session.cursor();
        EXPECT_EQ(actual, out.cursor) << "cursor at " << actual.line << ":" << actual.col
                                      << ", expected " << out.cursor.line << ":" << out.cursor.col;
    }
    if (c.hasMode) {
        EXPECT_EQ(std::string(session.modeName()), c.mode);
    }
    if (c.hasStatus) {
        EXPECT_EQ(narrow(session.status()), narrow(c.status));
    }
    if (c.hasOutput) {
        std::vector<std::string> shown;
        for (const WideString& line : session.engine().outputLines()) {
            shown.push_back(narrow(std::u16string(line.data(), line.length())));
        }
        std::vector<std::string> expected;
        for (const std::u16string& line : c.output) {
            expected.push_back(narrow(line));
        }
        EXPECT_EQ(shown, expected) << "the output area";
    }
    // The default -1 means that the case says nothing about beeps, while 0 demands silence.
    if (c.beeps >= 0) {
        EXPECT_EQ(static_cast<int>(session.platform().beepCount()), c.beeps);
    }
    for (const std::string& problem : checkCaches(session.editor())) {
        ADD_FAILURE() << "cache: " << problem;
    }
    // A case may end while INSERT mode is still on, and its typing may then rightly hold an undo
    // group open. In other modes the depth has to be back at 0.
    if (session.engine().mode() != Mode::Insert) {
        EXPECT_EQ(session.editor().undoDepth(), 0) << "an undo group was left open";
    }
}

/// Between two keys the engine waits for a new command.
bool atCommandBoundary(MemorySession& session) {
    const CommandEngine& engine = session.engine();
    // NORMAL mode alone is not enough: after the d of dw, or with a command line open, the mode
    // has not changed but the command is unfinished. A boundary taken there would split one
    // command into two undo steps.
    return engine.mode() == Mode::Normal && engine.parser().isIdle() &&
           !engine.parser().commandLineOpen() && engine.pendingKeyCount() == 0 &&
           !engine.waitingForKey() && !engine.questionPending();
}

/// The ex lines :u and :red, which undo and redo as u and Ctrl-R do.
bool isHistoryExLine(const std::vector<CaseKey>& keys, uint32_t from, uint32_t to) {
    std::u16string typed;
    for (uint32_t i = from; i < to; ++i) {
        // A key that is not a plain character cannot be part of one of the lines below. Enter
        // counts as the character "\r" here.
        if (keys[i].key.kind != KeyKind::Char) {
            return false;
        }
        typed += static_cast<char16_t>(keys[i].key.code);
    }
    // The whole line has to match, Enter included, so :u with an argument does not count as one of
    // these.
    for (const char16_t* line : {u":u\r", u":un\r", u":und\r", u":undo\r", u":red\r", u":redo\r"}) {
        if (typed == line) {
            return true;
        }
    }
    return false;
}

/// Keys that undo or redo themselves; their change is not a command's own step.
bool undoesOrRedoes(const std::vector<CaseKey>& keys, uint32_t from, uint32_t to) {
    if (isHistoryExLine(keys, from, to)) {
        return true;
    }
    // The range must hold at least one key. checkUndoSteps ensures it, since each boundary lies at
    // least one key after the one before.
    KeyStroke last = keys[to - 1].key;
    if (last.kind != KeyKind::Char || (last.code != u'u' && last.code != ctrlChar('R'))) {
        return false;
    }
    // Only a count may stand before the last key: 3u is an undo, but fu is a search for the letter
    // u.
    for (uint32_t i = from; i + 1 < to; ++i) {
        const KeyStroke key = keys[i].key;
        if (key.kind != KeyKind::Char || key.code < u'0' || key.code > u'9') {
            return false;
        }
    }
    return true;
}

/// Every command that changed the text is one undo step: typed up to its end in a fresh
/// session, one u gives the text before it and a redo the text after it.
void checkUndoSteps(const Case& c) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.lineNumber) + ": " + c.title + " (undo steps)");
    const std::vector<CaseKey> keys = caseSteps(c);
    // Each entry holds the number of keys typed so far and the text at that moment. For dwx the
    // entries are 0, 2 and 3, as d alone is no boundary, so dw and x are checked as separate
    // commands.
    std::vector<std::pair<uint32_t, std::vector<std::u16string>>> boundaries;
    {
        // This pass only collects boundaries; its session ends with the block, before the replays
        // begin.
        std::unique_ptr<MemorySession> session = openCase(c, false);
        boundaries.emplace_back(0, session->lines());
        for (uint32_t i = 0; i < keys.size(); ++i) {
            typeStep(*session, keys[i]);
            if (atCommandBoundary(*session)) {
                boundaries.emplace_back(i + 1, session->lines());
            }
        }
    }
    for (size_t b = 1; b < boundaries.size(); ++b) {
        const auto& [from, before] = boundaries[b - 1];
        const auto& [to, after] = boundaries[b];
        // A command that left the text alone has no step to undo, and after a command that itself
        // undoes or redoes, one more u need not bring back the text before it.
        if (before == after || undoesOrRedoes(keys, from, to)) {
            continue;
        }
        // Each command gets its own session, so the u and the redo of one check cannot disturb the
        // history of the next. openCase arms the failure again, so it strikes at the same call as
        // in the first pass.
        std::unique_ptr<MemorySession> session = openCase(c, false);
        for (uint32_t i = 0; i < to; ++i) {
            typeStep(*session, keys[i]);
        }
        session->typeKeys(u"u"_ts);
        EXPECT_EQ(narrow(joinLines(session->lines())), narrow(joinLines(before)))
            << "one u after keys " << from << " to " << to;
        // With viundo the next u redoes what the previous one undid.
        const bool viundo = session->engine().options().optionValue(OptionId::Viundo);
        session->typeKeys(viundo ? u"u"_ts : u"<C-R>"_ts);
        EXPECT_EQ(narrow(joinLines(session->lines())), narrow(joinLines(after)))
            << "Ctrl-R after keys " << from << " to " << to;
    }
}

// A test built from data: TestBody is overridden by hand because the cases are known only at run
// time, when the TEST macros can no longer help. It keeps its own copy of the case.
class CaseTest : public testing::Test {
public:
    enum class Run { AsWritten, HostFacilitiesOff, UndoSteps };
    CaseTest(Case c, Run run) : case_(std::move(c)), run_(run) {}
    void TestBody() override {
        switch (run_) {
        case Run::AsWritten:
            runCase(case_, false);
            break;
        case Run::HostFacilitiesOff:
            runCase(case_, true);
            break;
        case Run::UndoSteps:
            checkUndoSteps(case_);
            break;
        }
    }

private:
    Case case_;
    Run run_;
};

// Turns a parse error into a failing test, so that a broken case file shows up in the results
// instead of just adding no tests.
class ParseErrorTest : public testing::Test {
public:
    explicit ParseErrorTest(std::string error) : error_(std::move(error)) {}
    void TestBody() override { ADD_FAILURE() << error_; }

private:
    std::string error_;
};

std::string testName(const Case& c) {
    std::string name = std::to_string(c.lineNumber) + "_";
    for (char ch : c.title) {
        // std::isalnum is undefined for negative values, which the bytes of non-ASCII characters
        // can be where char is signed.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

void registerCases() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAVIK_CASE_DIR)) {
        if (entry.path().extension() == ".cases") {
            files.push_back(entry.path());
        }
    }
    // A directory is listed in no set order; sorting registers the tests in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        std::vector<Case> cases = parseCaseFile(file.string(), error);
        std::string suite = file.stem().string();
        if (!error.empty()) {
            testing::RegisterTest(
                suite.c_str(), "file_parses", nullptr, nullptr, __FILE__, __LINE__,
                [error]() -> testing::Test* { return new ParseErrorTest(error); });
            // After an error none of the file's cases are registered, not even those parsed before
            // it.
            continue;
        }
        for (const Case& c : cases) {
            auto add = [&](const std::string& name, CaseTest::Run run) {
                // The file and line passed on are those of the case, so a report points to its
                // text and not to this code.
                testing::RegisterTest(
                    suite.c_str(), name.c_str(), nullptr, nullptr, c.file.c_str(), c.lineNumber,
                    [c, run]() -> testing::Test* { return new CaseTest(c, run); });
            };
            add(testName(c), CaseTest::Run::AsWritten);
            // A case that sets a host facility itself would switch it back on in the plain run, so
            // it gets none.
            if (!setsHostFacility(c)) {
                add(testName(c) + "_plain", CaseTest::Run::HostFacilitiesOff);
            }
            add(testName(c) + "_undo", CaseTest::Run::UndoSteps);
        }
    }
}

} // namespace
} // namespace tavik

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Registration has to lie between InitGoogleTest and RUN_ALL_TESTS, as gtest accepts no new
    // tests once the run has begun.
    tavik::registerCases();
    return RUN_ALL_TESTS();
}
