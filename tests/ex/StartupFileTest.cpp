// The startup file: which lines run and which fail, the error lines and their numbers, bad
// bytes and long or many lines, where the file is found, and the announcement at the first
// window activation.
#include "ex/StartupFile.h"
#include "foundation/Utf8.h"
#include "session/MemorySession.h"
#include "session/StartupFileSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tavik {
namespace {

// Owns everything a startup line can change, so a test can look at the effects afterwards. The
// targets member is built from the members above it and has to stay last, because members are
// initialised in declaration order.
struct Targets {
    EditorOptions options;
    bool suspended = false;
    MappingStore mappings;
    WideString message;
    std::vector<WideString> printed;
    ConfigTargets targets{options, nullptr, suspended, mappings, message, printed, TextSpan()};
};

// Returns the error lines as UTF-8; an empty result means that no line failed. The size is passed
// separately so that NUL bytes inside the text reach the reader, and "rc" is the file name that
// shows up in the messages.
std::vector<std::string> run(Targets& t, const std::string& bytes) {
    std::vector<std::string> out;
    for (const WideString& line : runStartupText(t.targets, bytes.data(), bytes.size(), u"rc"_ts)) {
        out.push_back(encodeUtf8(line.span()));
    }
    return out;
}

// Here succeeds means only that the line gives no error; it does not say that the line changed
// something.
struct LineCase {
    const char* line;
    bool succeeds;
};

TEST(StartupFile, OnlyTheConfiguringCommandsRunThere) {
    const LineCase cases[] = {
        {"set ic", true},       {":set ic", true},
        {"   set ic", true},    {"\t se noic", true},
        {"\" a comment", true}, {"\"", true},
        {"   ", true},          {"map Q dd", true},
        {"map! kk x", true},    {"nnoremap j gj", true},
        {"unmap Z", true},      {"ve", true},
        {"set foo", true},      {"1,$d", false},
        {"%s/a/b/", false},     {":%s/a/b/", false},
        {"d", false},           {"'a,'bd", false},
        {"+1", false},          {"/x/", false},
        {"?x?", false},         {".", false},
        {"w", false},           {"q!", false},
        {"nmap! Q x", false},   {"noh", false},
        {"s/a/b/", false},      {"!ls", false},
        {"=", false},           {"g/x/d", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh targets for each case keep one line's options and mappings from affecting the
        // next. They also mean that "unmap Z" succeeds with nothing mapped to Z.
        Targets t;
        const std::string line = c.line;
        EXPECT_EQ(run(t, line).empty(), c.succeeds);
    }
}

TEST(StartupFile, ItsCommandsChangeOptionsAndMappings) {
    Targets t;
    // The lines also cover a leading colon, a CRLF ending and indentation, none of which may count
    // as an error.
    EXPECT_TRUE(run(t, "set noic\n:set tm=50\r\n  imap jj <Esc>\nmap Q dd\nnunmap Q\n").empty());
    EXPECT_FALSE(t.options.optionValue(OptionId::Ignorecase));
    EXPECT_EQ(t.options.optionNumber(OptionId::Timeoutlen), 50);
    ASSERT_EQ(t.mappings.mappings().size(), 2u);
    EXPECT_EQ(t.mappings.mappings()[0].classes, kMapInsert);
    // nunmap takes only the normal class away from Q, so its entry survives with the other two
    // classes and the store still holds two mappings.
    EXPECT_EQ(t.mappings.mappings()[1].classes, kMapVisual | kMapOperator);
}

TEST(StartupFile, EachFailingLineGivesOneErrorWithItsNumber) {
    Targets t;
    EXPECT_EQ(
        run(t, "set ic\n\n1,$d\n\" fine\nfoo\n"),
        (std::vector<std::string>{"Error processing rc: line 3", "Error processing rc: line 5"}));
}

TEST(StartupFile, ALineEndsAtItsFirstCarriageReturn) {
    Targets t;
    // The text after the carriage return is dropped up to the newline. If junk were run as a line
    // of its own, the result would hold an error.
    EXPECT_TRUE(run(t, "set noic\rjunk\n").empty());
    EXPECT_FALSE(t.options.optionValue(OptionId::Ignorecase));
}

TEST(StartupFile, BadInputNeverStopsTheFile) {
    struct BadCase {
        const char* title;
        std::string bytes;
        size_t errors;
    };
    // Exactly the longest length that is still read as one line. Two more bytes spill into a
    // second piece, which fails on its own and makes the second error.
    const std::string longLine(kStartupLineBytes, 'x');
    std::string many;
    // Even rounds add a good line and odd rounds a bad one, so 100,000 lines must give exactly
    // 50,000 errors.
    for (int i = 0; i < 100000; ++i) {
        many += i % 2 == 0 ? "set ic\n" : "bad\n";
    }
    // Cases that contain a NUL give their length explicitly, because a std::string built from a
    // plain literal would stop at the first NUL and never test the rest.
    const BadCase cases[] = {
        {"binary bytes", std::string("\x01\x02\x00\xff\n", 5), 1},
        {"a NUL ends the line as text", std::string("\x00junk\n", 6), 0},
        {"invalid UTF-8 in a command's argument", "map \xc3\x28 x\n", 0},
        {"invalid UTF-8 as a command", "\xe2\x28\xa1\n", 1},
        {"a NUL inside a line", std::string("set ic\0junk\n", 12), 0},
        {"a line of the longest length is one line", longLine + "\n", 1},
        {"a longer line is read as two", longLine + "xx\n", 2},
        {"a longest comment line then a command", "\"" + longLine.substr(1) + "\nset ic\n", 0},
        {"100,000 lines", many, 50000},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.title);
        Targets t;
        EXPECT_EQ(run(t, c.bytes).size(), c.errors);
    }
}

// Gives each test its own temporary directory with an empty home and bin. The search takes both
// places as arguments, so the tests never touch the real home directory.
class StartupFileSearch : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/tavik-rc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::filesystem::create_directory(dir_ + "/home");
        std::filesystem::create_directory(dir_ + "/bin");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The path starts with a slash and is appended to the temporary directory. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before a search
    // looks for it.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(dir_ + path) << text;
    }
    std::string dir_;
};

TEST_F(StartupFileSearch, TheFirstPlaceThatHoldsAFileWins) {
    const std::string home = dir_ + "/home";
    const std::string bin = dir_ + "/bin";
    // With no file in either place the result is an empty path.
    EXPECT_EQ(findStartupFile(home.c_str(), bin), "");
    // Files are added from the lowest priority to the highest, and the earlier ones stay. Each
    // step therefore proves that the new file beats all those already there: home goes before bin,
    // and the dotted name before the underscored one.
    write("/bin/_tavikwrc", "");
    EXPECT_EQ(findStartupFile(home.c_str(), bin), bin + "/_tavikwrc");
    write("/bin/.tavikwrc", "");
    EXPECT_EQ(findStartupFile(home.c_str(), bin), bin + "/.tavikwrc");
    write("/home/_tavikwrc", "");
    EXPECT_EQ(findStartupFile(home.c_str(), bin), home + "/_tavikwrc");
    write("/home/.tavikwrc", "");
    EXPECT_EQ(findStartupFile(home.c_str(), bin), home + "/.tavikwrc");
    // A null or an empty home is skipped and the search goes on in bin. The slash at the end of
    // bin in the second call must not be doubled in the result.
    EXPECT_EQ(findStartupFile(nullptr, bin), bin + "/.tavikwrc");
    EXPECT_EQ(findStartupFile("", bin + "/"), bin + "/.tavikwrc");
}

TEST_F(StartupFileSearch, ADirectoryOfTheNameIsNoFile) {
    // The directory takes the name that would win, so the search has to pass over it and go on to
    // the next name.
    std::filesystem::create_directory(dir_ + "/home/.tavikwrc");
    write("/home/_tavikwrc", "");
    EXPECT_EQ(findStartupFile((dir_ + "/home").c_str(), ""), dir_ + "/home/_tavikwrc");
}

TEST_F(StartupFileSearch, ErrorsWaitForTheFirstActivationAndAnyKeyClosesThem) {
    write("/home/.tavikwrc", "set noic\nimap jj <Esc>\n1,$d\n");
    MemorySession session(u"abc"_ts);
    // The third line fails, yet the option set by the first still holds below: an error does not
    // roll back earlier lines.
    const StartupOutcome outcome =
        loadStartupFile(session.engine(), findStartupFile((dir_ + "/home").c_str(), ""));
    const std::string line = "Error processing " + dir_ + "/home/.tavikwrc: line 3";
    EXPECT_EQ(outcome.errors, std::vector<std::string>{line});
    EXPECT_FALSE(session.engine().options().optionValue(OptionId::Ignorecase));
    // Loading only collects the errors. They reach the output area and the status line with this
    // separate call.
    session.engine().announceStartupErrors();
    EXPECT_EQ(session.status(), u"Errors in .tavikwrc file - press any key to continue");
    ASSERT_EQ(session.engine().outputLines().size(), 1u);
    // In NORMAL mode x would delete the a, so the unchanged line below shows that the key was
    // consumed by closing the message.
    session.typeKeys(u"x"_ts);
    EXPECT_TRUE(session.engine().outputLines().empty());
    EXPECT_EQ(session.lines(), std::vector<std::u16string>{u"abc"}) << "the key only closed it";
    session.engine().announceStartupErrors();
    EXPECT_FALSE(session.engine().waitingForKey()) << "announced once";
}

} // namespace
} // namespace tavik
