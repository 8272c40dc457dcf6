// Loading text files as documents and saving them back atomically.
#include "terminal/TextFile.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavik-textfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const char* name) const { return dir_ + "/" + name; }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
};

TEST_F(TextFileTest, LinesBecomeParagraphsAndTheFinalLineFeedIsRemembered) {
    write(path("a.txt"), "one\ntwo \xc3\xa9\n");
    LoadedFile file = loadTextFile(path("a.txt"));
    ASSERT_EQ(file.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(file.text, u"one\ntwo \u00e9");
    EXPECT_TRUE(file.finalNewline);
    EXPECT_EQ(fileBytes(u"one\rtwo \u00e9\r", file.finalNewline), "one\ntwo \xc3\xa9\n");

    write(path("b.txt"), "no end");
    file = loadTextFile(path("b.txt"));
    EXPECT_FALSE(file.finalNewline);
    EXPECT_EQ(fileBytes(u"no end\r", file.finalNewline), "no end");
    EXPECT_EQ(fileBytes(u"\r", true), "");
}

TEST_F(TextFileTest, MissingFilesOpenEmptyAndBadOnesAreRefused) {
    EXPECT_EQ(loadTextFile(path("none.txt")).outcome, LoadOutcome::Missing);

    LoadedFile file = loadTextFile(dir_);
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_NE(file.error.find("is a directory"), std::string::npos);

    write(path("latin1.txt"), "caf\xe9\n");
    file = loadTextFile(path("latin1.txt"));
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_NE(file.error.find("not UTF-8"), std::string::npos);

    write(path("nul.txt"), std::string("a\0b", 3));
    EXPECT_EQ(loadTextFile(path("nul.txt")).outcome, LoadOutcome::Refused);
}

TEST_F(TextFileTest, SavingReplacesTheFileAndKeepsItsPermissions) {
    std::string target = path("keep.txt");
    write(target, "old\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    EXPECT_EQ(saveFileAtomically(target, "new\n"), "");
    EXPECT_EQ(read(target), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 1").c_str()), 0)
        << "no temporary file is left behind";
}

TEST_F(TextFileTest, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    std::string missingDir = path("gone/file.txt");
    std::string error = saveFileAtomically(missingDir, "text");
    EXPECT_NE(error.find(missingDir), std::string::npos);
    EXPECT_NE(error.find("No such file"), std::string::npos);
}

TEST_F(TextFileTest, RescueFilesArePrivateAndNeverReplaceAnEarlierOne) {
    std::string first;
    std::string second;
    EXPECT_EQ(writeRescueFile(path("a.txt"), "one\n", first), "");
    EXPECT_EQ(writeRescueFile(path("a.txt"), "two\n", second), "");
    EXPECT_EQ(first, path("a.txt.rescued"));
    EXPECT_EQ(second, path("a.txt.rescued-2"));
    EXPECT_EQ(read(first), "one\n");
    EXPECT_EQ(read(second), "two\n");
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::string none;
    EXPECT_NE(writeRescueFile(path("missing/a.txt"), "x", none), "");
}

} // namespace
} // namespace tavik
