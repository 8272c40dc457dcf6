// Loading text files as documents, saving them back with everything the user did not change,
// and the faults of a real machine as a table: a file-size limit, a read-only directory for an
// unprivileged user, another writer, links, owners and extended attributes.
#include "terminal/TextFile.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavik {
namespace {

// Fixture for the tests that run in this process: each one gets a fresh directory under /tmp, and
// the three variables that decide where rescues fall back to point inside it, so nothing is
// written to the developer's own home.
class TextFileTest : public ::testing::Test {
protected:
    // The order matters: path() builds on dir_, so dir_ must be set before restoreEnvironment()
    // uses it. The variables may name directories that do not exist yet, since nothing here
    // creates state, home or tmp.
    void SetUp() override {
        // A writable array rather than a pointer to a literal, because mkdtemp writes the chosen
        // name over the X's in place.
        char pattern[] = "/tmp/tavik-textfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        restoreEnvironment();
    }
    // The environment belongs to the whole process and outlives the fixture, so a test that unset
    // or redirected a variable must not leave it that way.
    void TearDown() override {
        restoreEnvironment();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }
    // Every test keeps the rescue fallback inside its own directory.
    void restoreEnvironment() {
        ::setenv("XDG_STATE_HOME", path("state").c_str(), 1);
        ::setenv("HOME", path("home").c_str(), 1);
        ::setenv("TMPDIR", path("tmp").c_str(), 1);
    }

    std::string path(const char* name) const { return dir_ + "/" + name; }
    // The unnamed stream dies at the end of the statement, so the bytes are flushed and the file
    // closed before the caller's next line. An existing file is truncated and rewritten under the
    // same inode, not replaced.
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string, so a comparison with "" does not
    // prove that the file exists.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir_;
};

// The story a file's text opens as: every line a paragraph ending with its mark.
std::u16string storyOf(const std::u16string& text) {
    // For example u"a\nb" becomes u"a\rb\r", and an empty text becomes the single mark u"\r",
    // because a story has at least one paragraph.
    std::u16string story = text;
    for (char16_t& ch : story) {
        ch = ch == u'\n' ? u'\r' : ch;
    }
    return story + u'\r';
}

// Each case is written to disk, loaded, and turned back into bytes with the format that the load
// returned. The files "" and "\n" both open as the story u"\r", so the format alone can tell them
// apart when saving.
TEST_F(TextFileTest, FilesKeepTheirBytesWhereTheTextWasNotEdited) {
    // One file with what it opens as and what it saves as. A row gives either text, for an
    // unedited round trip, or edited, for a changed story.
    struct Case {
        const char* name;
        std::string bytes;
        /// The text as opened, checked when given.
        std::u16string text;
        /// The story after an edit; the opened one when empty.
        std::u16string edited;
        // What fileBytes must return, byte for byte, including line ends, byte-order mark and
        // undecodable bytes of lines that were left alone.
        std::string saved;
        // True where an edit touched a line with undecodable bytes: the replacement character is
        // then written as EF BF BD and the original byte E9 is gone.
        bool lossy = false;
    };
    // In the mixed case, a\n b\r\n c\r d\n with b edited to B, the edited line is saved with \n
    // while c keeps its \r. The byte-order mark before "bom" is a literal of its own because a hex
    // escape swallows all hex digits that follow, and b is one.
    const Case cases[] = {
        {"lf", "one\ntwo \xc3\xa9\n", u"one\ntwo \u00e9", u"", "one\ntwo \xc3\xa9\n"},
        {"crlf", "crlf one\r\ncrlf two\r\n", u"crlf one\ncrlf two", u"",
         "crlf one\r\ncrlf two\r\n"},
        {"no final break", "no end", u"no end", u"", "no end"},
        {"mixed ends", "a\nb\r\nc\rd\n", u"a\nb\nc\nd", u"", "a\nb\r\nc\rd\n"},
        {"lone cr", "one\rtwo", u"one\ntwo", u"", "one\rtwo"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "bom\r\n",
         u"bom", u"",
         "\xEF\xBB\xBF"
         "bom\r\n"},
        {"not utf-8", "caf\xe9\nok\n", u"caf\uFFFD\nok", u"", "caf\xe9\nok\n"},
        {"empty", "", u"", u"", ""},
        {"one empty line", "\n", u"", u"", "\n"},
        {"blank lines at the end", "a\n\n\n", u"a\n\n", u"", "a\n\n\n"},
        {"crlf edited", "crlf one\r\ncrlf two\r\n", u"", u"crlf one\rchanged\rnew\r",
         "crlf one\r\nchanged\r\nnew\r\n"},
        {"mixed edited keeps the ends around", "a\nb\r\nc\rd\n", u"", u"a\rB\rc\rd\r",
         "a\nB\nc\rd\n"},
        {"appended after no final break", "a\r\nb", u"", u"a\rb\rc\r", "a\r\nb\r\nc"},
        {"byte-order mark edited", "\xEF\xBB\xBFx\n", u"", u"y\r", "\xEF\xBB\xBFy\n"},
        {"other line edited", "caf\xe9\nok\n", u"", u"caf\uFFFD\rOK\r", "caf\xe9\nOK\n"},
        {"bad bytes edited", "caf\xe9\nok\n", u"", u"caf\uFFFD!\rok\r", "caf\xEF\xBF\xBD!\nok\n",
         true},
        {"everything deleted", "a\nb\n", u"", u"\r", ""},
    };
    // The file name is reused, so each round starts by overwriting the bytes of the previous one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(path("f.txt"), c.bytes);
        LoadedFile file = loadTextFile(path("f.txt"));
        // Fatal, because the format is dereferenced below and a load that did not succeed may have
        // none.
        ASSERT_EQ(file.outcome, LoadOutcome::Loaded);
        // An empty edited means "not edited", which is why the case that deletes everything spells
        // its story u"\r" and not u"".
        if (c.edited.empty()) {
            EXPECT_EQ(file.text, c.text);
        }
        // Fresh for each case, so a flag set by one conversion cannot leak into the next.
        bool lossy = false;
        EXPECT_EQ(fileBytes(c.edited.empty() ? storyOf(file.text) : c.edited, *file.format, lossy),
                  c.saved);
        EXPECT_EQ(lossy, c.lossy);
    }
}

// Three outcomes are kept apart: a path with nothing there is Missing and can become a new
// document, a directory or a file with a NUL byte is Refused, and text that is not UTF-8 is still
// Loaded.
TEST_F(TextFileTest, MissingFilesOpenEmptyAndBadOnesAreRefused) {
    EXPECT_EQ(loadTextFile(path("none.txt")).outcome, LoadOutcome::Missing);

    LoadedFile file = loadTextFile(dir_);
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_NE(file.error.find("is a directory"), std::string::npos);

    write(path("latin1.txt"), "caf\xe9\n");
    file = loadTextFile(path("latin1.txt"));
    EXPECT_EQ(file.outcome, LoadOutcome::Loaded);
    // Undecodable bytes are no reason to refuse a file; the format just records that they were
    // there.
    EXPECT_TRUE(file.format->badBytes);

    // The length is given because the constructor from a plain literal stops at the first NUL and
    // would write "a", which loads normally.
    write(path("nul.txt"), std::string("a\0b", 3));
    EXPECT_EQ(loadTextFile(path("nul.txt")).outcome, LoadOutcome::Refused);
}

TEST_F(TextFileTest, SavingReplacesTheFileAndKeepsItsPermissions) {
    std::string target = path("keep.txt");
    write(target, "old\n");
    // Set explicitly so that the expected mode does not depend on the umask of whoever runs the
    // tests.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    FileStamp stamp;
    EXPECT_EQ(saveFile(target, "new\n", stamp), "");
    EXPECT_EQ(read(target), "new\n");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // st_mode also carries the file type, so the permission bits are masked out before comparing.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // The one entry allowed is keep.txt itself. ls needs -A because the temporary names begin with
    // a dot and a plain ls would not count them.
    EXPECT_EQ(std::system(("test $(ls -A '" + dir_ + "' | wc -l) -eq 1").c_str()), 0)
        << "no temporary file is left behind";
}

TEST_F(TextFileTest, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    // The directory "gone" is never created, so there is nowhere to put even a temporary file. The
    // message must carry both the path and the system's reason.
    std::string missingDir = path("gone/file.txt");
    FileStamp stamp;
    std::string error = saveFile(missingDir, "text", stamp);
    EXPECT_NE(error.find(missingDir), std::string::npos);
    EXPECT_NE(error.find("No such file"), std::string::npos);
}

// Two rescues of the same path must end in two files: the second one finds a.txt.rescued taken and
// moves on to a.txt.rescued-2.
TEST_F(TextFileTest, RescueFilesArePrivateAndNeverReplaceAnEarlierOne) {
    RescueCopy first;
    RescueCopy second;
    EXPECT_EQ(writeRescueFile(path("a.txt"), "one\n", first), "");
    EXPECT_EQ(writeRescueFile(path("a.txt"), "two\n", second), "");
    // rescueLocation is the text shown to the user, with the name in quotes; keptBytes further
    // down relies on those quotes to find the name again.
    EXPECT_EQ(rescueLocation(first), "\"" + path("a.txt.rescued") + "\"");
    EXPECT_EQ(second.name, path("a.txt.rescued-2"));
    // Zero parts means that the rescue is one whole file and that name is the file itself.
    EXPECT_EQ(second.parts, 0u);
    EXPECT_EQ(read(first.name), "one\n");
    EXPECT_EQ(read(second.name), "two\n");
    struct stat info {};
    ASSERT_EQ(::stat(first.name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Neither beside the file nor in any fallback directory: both reasons are given.
    write(path("plain"), "");
    // A regular file stands where a directory is needed, so nothing can be created below it.
    // Unlike permission bits, this also stops root, so the test fails the rescue under any user.
    for (const char* variable : {"XDG_STATE_HOME", "HOME", "TMPDIR"}) {
        ::setenv(variable, path("plain").c_str(), 1);
    }
    RescueCopy none;
    std::string error = writeRescueFile(path("missing/a.txt"), "x", none);
    // The error has to report both attempts, first the place beside the file and then the fallback
    // directory, or the user would learn just half of why nothing was kept.
    EXPECT_NE(error.find(path("missing/a.txt.rescued") + ": No such file"), std::string::npos)
        << error;
    EXPECT_NE(error.find("cannot be made private"), std::string::npos) << error;
    // On failure the copy must not name a file that does not exist.
    EXPECT_EQ(none.name, "");
    restoreEnvironment();
}

TEST_F(TextFileTest, WhatIsNotARegularFileIsRefusedAtOnceAndSoIsAFileTooLarge) {
    // This device delivers zeros without end, so the kind of file has to be checked before the
    // contents are read.
    LoadedFile file = loadTextFile("/dev/zero");
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_EQ(file.error, "/dev/zero is a device, not a regular file");

    // A FIFO with no writer: refused without waiting for one.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears; a load that did so would
    // hang the test here instead of failing it.
    file = loadTextFile(path("fifo"));
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_EQ(file.error, path("fifo") + " is a FIFO, not a regular file");

    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("sock").c_str());
    // bind is what creates the socket's entry in the directory; neither listen nor a peer is
    // needed. The path is about 31 characters long and so fits into sun_path without being cut.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    file = loadTextFile(path("sock"));
    ::close(sock);
    EXPECT_EQ(file.error, path("sock") + " is a socket, not a regular file");

    write(path("big.txt"), std::string(20, 'x'));
    // The limit is inclusive: 20 bytes are refused with a limit of 10 and loaded with a limit of
    // exactly 20.
    file = loadTextFile(path("big.txt"), 10);
    EXPECT_EQ(file.outcome, LoadOutcome::Refused);
    EXPECT_EQ(file.error, path("big.txt") + " is too large to open (more than 10 bytes)");
    EXPECT_EQ(loadTextFile(path("big.txt"), 20).outcome, LoadOutcome::Loaded);
}

// A stamp taken at load or save is compared with the disk later. The test walks through each way a
// file can differ: rewritten alike, appended to, replaced, saved by us, deleted and created.
TEST_F(TextFileTest, AnotherWritersChangeIsNoticedButATouchIsNot) {
    std::string target = path("a.txt");
    write(target, "one\n");
    LoadedFile file = loadTextFile(target);
    EXPECT_FALSE(changedOnDisk(target, file.stamp));
    // Rewritten with the same bytes and a new time: the same.
    write(target, "one\n");
    EXPECT_FALSE(changedOnDisk(target, file.stamp));
    // Appending keeps the inode and grows the file from 4 to 8 bytes.
    std::ofstream(target, std::ios::app) << "two\n";
    EXPECT_TRUE(changedOnDisk(target, file.stamp)) << "appended";

    // Loaded again so that the stamp describes the 8 bytes now on disk; with the old stamp the
    // next check would be true before anything was replaced.
    file = loadTextFile(target);
    write(path("other"), "one\ntwo\n!");
    // rename puts a different inode under the same name, which is how many editors save.
    ASSERT_EQ(::rename(path("other").c_str(), target.c_str()), 0);
    EXPECT_TRUE(changedOnDisk(target, file.stamp)) << "replaced";
    FileStamp saved;
    // saveFile fills the stamp with the state it left behind, so that the next check does not take
    // our own save for another program's.
    ASSERT_EQ(saveFile(target, "mine\n", saved), "");
    EXPECT_FALSE(changedOnDisk(target, saved)) << "what we saved ourselves";
    ::unlink(target.c_str());
    EXPECT_TRUE(changedOnDisk(target, saved)) << "deleted";
    // The stamp of a file that was missing at load matches for as long as the file stays missing.
    EXPECT_TRUE(changedOnDisk(target, loadTextFile(path("new")).stamp) == false);
    write(path("new"), "x");
    // A default-made stamp stands for "no file", so a file that has appeared since counts as a
    // change.
    EXPECT_TRUE(changedOnDisk(path("new"), FileStamp{})) << "created by another program";
}

TEST_F(TextFileTest, ARescueThatCannotGoBesideItsFileGoesToThePrivateFallbackDirectory) {
    std::string state = path("state");
    RescueCopy written;
    // The file's directory was deleted.
    EXPECT_EQ(writeRescueFile(path("gone/a.txt"), "one\r\ntwo", written), "");
    std::string flat = path("gone/a.txt");
    // The full path is folded into one file name, for example /tmp/d/gone/a.txt into
    // %tmp%d%gone%a.txt, so that files with the same name from different directories do not
    // collide in the shared fallback.
    for (char& ch : flat) {
        ch = ch == '/' ? '%' : ch;
    }
    EXPECT_EQ(written.name, state + "/tavik/rescue/" + flat + ".rescued");
    EXPECT_EQ(read(written.name), "one\r\ntwo");
    struct stat info {};
    ASSERT_EQ(::stat((state + "/tavik/rescue").c_str(), &info), 0);
    // Rescued text may be confidential, so the directory is open to its owner alone, whatever the
    // umask.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(fallbackDirectory(), state + "/tavik/rescue");
    ::unsetenv("XDG_STATE_HOME");
    // With XDG_STATE_HOME unset the path comes from HOME. The variables are read on each call, so
    // the change shows at once.
    EXPECT_EQ(fallbackDirectory(), path("home") + "/.local/state/tavik/rescue");
}

// A leftover is recognised by its name: a dot, the file's own name, then ".tavik-" and a tail. The
// file for b.txt follows the same pattern but must not be reported for a.txt.
TEST_F(TextFileTest, ALeftoverOfAKilledSaveIsFound) {
    std::string target = path("a.txt");
    write(target, "one\n");
    write(path(".a.txt.tavik-AbC123"), "partial");
    write(path(".a.txt.tavik-backup-XyZ789"), "one\n");
    write(path(".b.txt.tavik-AbC123"), "another file's");
    std::vector<std::string> found = findLeftovers(target);
    // Sorted here so that the test does not depend on the order in which the directory lists its
    // entries.
    std::sort(found.begin(), found.end());
    // Fatal, because the two lines below index into the result.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], path(".a.txt.tavik-AbC123"));
    EXPECT_EQ(found[1], path(".a.txt.tavik-backup-XyZ789"));
}

// The fault table. Each case makes a file state, saves (or rescues) under the given user and
// file-size limit in a child process, and names the bytes that must be on disk and the message.
enum class User { Self, Unprivileged };
// Which of the two calls the child makes: saveFile or writeRescueFile.
enum class Does { Save, Rescue };

// The folder one fault case plays in, and the ids its unprivileged user has.
struct Machine {
    std::string dir;
    uid_t nobody = 0;
    gid_t nogroup = 0;
    std::string path(const char* name) const { return dir + "/" + name; }
};

/// A fresh folder open to the unprivileged user, with its private state folder; false when
/// the folder cannot be made.
bool prepareMachine(const struct passwd* nobody, Machine& machine) {
    // mkdtemp creates the folder with mode 0700, which is why it is opened to 0755 below: the
    // unprivileged child could not even reach its files otherwise.
    char pattern[] = "/tmp/tavik-fault-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        return false;
    }
    // When there is no account to borrow, the ids are those of the running process.
    machine = Machine{pattern, nobody != nullptr ? nobody->pw_uid : ::geteuid(),
                      nobody != nullptr ? nobody->pw_gid : ::getegid()};
    ::chmod(machine.dir.c_str(), 0755);
    ::mkdir(machine.path("state").c_str(), 0700);
    (void)!::chown(machine.path("state").c_str(), machine.nobody, machine.nogroup);
    return true;
}

// One row of the table. setUp and check run in the parent, before and after the child, so neither
// is held back by the child's size limit or its changed user.
struct FaultCase {
    // More than a label: the test looks for "root-owned" in it to decide whether the case needs
    // root, so rewording it can change what is skipped.
    const char* state;
    // Also read by the test: exactly "save as root" marks a case that needs root.
    const char* action;
    User user;
    /// RLIMIT_FSIZE in bytes; 0 for none.
    rlim_t sizeLimit;
    // Must create the target as a.txt, or as a.txt inside a directory ro. The test picks the file
    // by whether ro exists.
    std::function<void(const Machine&)> setUp;
    // The new contents handed to the save or the rescue.
    std::string bytes;
    /// The bytes that must be in the file afterwards.
    std::string onDisk;
    /// A part of the message; empty for a save's success. A rescue's message is where it
    /// says the bytes went, and what is there must be them.
    std::string message;
    /// What else must hold; empty when it held, else what did not.
    std::function<std::string(const Machine&)> check = nullptr;
    // Last and with a default, so that the rows for saves can leave it out.
    Does does = Does::Save;
};

// GoogleTest finds this by argument lookup and prints a readable name where it would otherwise
// dump the raw bytes of the row.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.state << ", " << fault.action;
}

// A missing or unreadable file gives an empty string. Opening a FIFO would block here, so callers
// must rule that out first.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// lstat describes a symbolic link itself and not its target, which the link cases rely on. If the
// path is missing the result stays zeroed, so it has mode 0 and matches no file type.
struct stat statOf(const std::string& path) {
    struct stat info {};
    (void)::lstat(path.c_str(), &info);
    return info;
}

// The names in a directory that keep accepts, in a shell's order, each followed by a space.
std::string namesIn(const std::string& dir, const std::function<bool(const std::string&)>& keep) {
    std::vector<std::string> names;
    // A directory that cannot be opened gives the same empty result as one without matches.
    if (DIR* listing = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            if (keep(entry->d_name)) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(listing);
    }
    // Plain byte order, so part10 sorts before part2; numbered parts join correctly just when
    // their numbers are padded to equal width.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) {
        // The space also follows the last name, so a single match reads "a.txt " when compared.
        joined += name + " ";
    }
    return joined;
}

// The names in a directory that a save may have left.
std::string temporaryNames(const std::string& dir) {
    return namesIn(dir, [](const std::string& name) {
        return name.find(".tavik-") != std::string::npos ||
               name.find(".backup-") != std::string::npos;
    });
}

// Runs action in a child process, as the unprivileged user when asked, under the size limit;
// returns what it returned.
std::string inChild(const Machine& machine, User user, rlim_t sizeLimit,
                    const std::function<std::string()>& action) {
    // A child is needed because neither change can be taken back: a process that gave up root or
    // lowered its hard limit would stay so for the tests after it. The result comes back as text
    // through this pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        return "no pipe";
    }
    pid_t child = ::fork();
    // The child must never return into GoogleTest, or the remaining tests would run twice. It
    // leaves through _exit, which skips exit handlers and the stdio buffers copied from the
    // parent.
    if (child == 0) {
        ::close(fds[0]);
        std::string result;
        bool ready = true;
        // A process that is not root is already unprivileged and has no right to change its ids.
        if (user == User::Unprivileged && ::geteuid() == 0) {
            // The user id goes last: once it is given up, the process may no longer change its
            // groups.
            ready = ::setgroups(0, nullptr) == 0 && ::setgid(machine.nogroup) == 0 &&
                    ::setuid(machine.nobody) == 0;
        }
        ::setenv("XDG_STATE_HOME", (machine.dir + "/state").c_str(), 1);
        if (sizeLimit != 0) {
            // By default this signal kills the process that writes past the limit. Ignored, it
            // lets the write fail with "File too large", which the code under test can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // Soft and hard limit are both set, so the code under test cannot simply raise the
            // soft one again.
            rlimit limit{sizeLimit, sizeLimit};
            ready = ready && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        // If the setup failed, the action is not run under the wrong conditions; this sentence
        // goes back as the message and does not match what the case expects.
        result = ready ? action() : "the child could not become the user";
        (void)!::write(fds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    ssize_t n = 0;
    // Read to the end before waiting: a child with more text than the pipe holds would block in
    // write while the parent waited for it to exit. The end is seen because the parent has closed
    // its own writing end.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A crash would otherwise look like an empty message, which means success for a save.
    if (!WIFEXITED(status)) {
        return "the child died of signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

// Returns an empty string when owner and mode fit. The mode is printed in decimal, so a stray 0640
// shows up as "mode 416".
std::string sameOwner(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    struct stat info = statOf(path);
    if (info.st_uid != uid || info.st_gid != gid) {
        return "owner " + std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid);
    }
    // The mask 07777 includes the set-id and sticky bits, so a save that added or lost one is
    // noticed too.
    return (info.st_mode & 07777) == mode ? "" : "mode " + std::to_string(info.st_mode & 07777);
}

// Four times the 1024-byte limit used in the table, so a save of it must be cut off part-way.
const std::string kBig(4096, 'n');

// Numbered lines cut to size bytes: no two parts of a rescue are alike, so their order tells.
std::string numberedLines(size_t size) {
    std::string lines;
    for (int number = 1; lines.size() < size; ++number) {
        lines += "line " + std::to_string(number) + "\n";
    }
    lines.resize(size);
    return lines;
}

// The bytes a rescue's message says were kept, read back as the user would join them: the one
// file, or the parts that cat "NAME".part* takes in a shell's order. Each must be the user's
// alone and within the size limit; fault says what was not.
std::string keptBytes(const std::string& message, rlim_t sizeLimit, std::string& fault) {
    // The message has two shapes. A rescue in parts contains the command cat "NAME".part*, and the
    // name starts 5 characters after its beginning; a whole rescue has its name in the first pair
    // of quotes.
    size_t cat = message.find("cat \"");
    size_t from = cat == std::string::npos ? message.find('"') + 1 : cat + 5;
    // If the message has no quote at all, npos + 1 wraps to 0 and the whole message is taken as
    // the name. No such file exists, so the bytes read back are empty and the comparison fails as
    // it should.
    std::string name = message.substr(from, message.find('"', from) - from);
    std::vector<std::string> files;
    if (cat == std::string::npos) {
        files.push_back(name);
    } else {
        std::string dir = name.substr(0, name.rfind('/'));
        // For /tmp/d/a.txt.rescued this gives the prefix a.txt.rescued.part, which the shell's
        // pattern would match as well.
        std::string parts = name.substr(dir.size() + 1) + ".part";
        // The names come back joined by spaces and are split at white space again, so a rescue's
        // file name must not contain any.
        std::istringstream names(namesIn(dir, [&](const std::string& entry) {
            return entry.compare(0, parts.size(), parts) == 0;
        }));
        for (std::string entry; names >> entry;) {
            files.push_back(dir + "/" + entry);
        }
    }
    std::string bytes;
    for (const std::string& file : files) {
        struct stat info = statOf(file);
        // A limit of 0 means none, so the size is compared just when one was set. A missing file
        // has mode 0 and is reported here too.
        if ((info.st_mode & 0777) != 0600 ||
            (sizeLimit != 0 && static_cast<rlim_t>(info.st_size) > sizeLimit)) {
            fault += file + " is not private or too large; ";
        }
        bytes += slurp(file);
    }
    return bytes;
}

// The columns follow FaultCase: state, action, user, size limit, setup, new bytes, bytes expected
// on disk, part of the message, and optionally a check and Does::Rescue.
std::vector<FaultCase> faultCases() {
    return {
        {"a file of 4 bytes", "save 4096 bytes under a 1024-byte size limit", User::Self, 1024,
         [](const Machine& m) { put(m.path("a.txt"), "old\n"); }, kBig, "old\n", "File too large"},
        {"a hard-linked file (saved in place)", "save 4096 bytes under a 1024-byte size limit",
         User::Self, 1024,
         [](const Machine& m) {
             // Replacing the file would leave b.txt with the old inode, so a linked file is
             // written in place. The limit then strikes in the middle of the write, and the old
             // bytes must still be back under both names.
             put(m.path("a.txt"), "old\n");
             (void)::link(m.path("a.txt").c_str(), m.path("b.txt").c_str());
         },
         kBig, "old\n", "File too large",
         [](const Machine& m) { return slurp(m.path("b.txt")) == "old\n" ? "" : "link changed"; }},
        {"a hard-linked file", "save", User::Self, 0,
         [](const Machine& m) {
             put(m.path("a.txt"), "old\n");
             (void)::link(m.path("a.txt").c_str(), m.path("b.txt").c_str());
         },
         "new\n", "new\n", "",
         [](const Machine& m) {
             // Equal inode numbers show that both names still mean one file.
             return statOf(m.path("a.txt")).st_ino == statOf(m.path("b.txt")).st_ino &&
                            slurp(m.path("b.txt")) == "new\n"
                        ? ""
                        : "the link was broken";
         }},
        {"a symbolic link to a file", "save", User::Self, 0,
         [](const Machine& m) {
             // The link's target is relative, so it resolves inside the machine's folder wherever
             // that lies.
             put(m.path("target.txt"), "old\n");
             (void)!::symlink("target.txt", m.path("a.txt").c_str());
         },
         "new\n", "new\n", "",
         [](const Machine& m) {
             return S_ISLNK(statOf(m.path("a.txt")).st_mode) &&
                            slurp(m.path("target.txt")) == "new\n"
                        ? ""
                        : "the link was replaced";
         }},
        {"a dangling symbolic link", "save", User::Self, 0,
         [](const Machine& m) { (void)!::symlink("made.txt", m.path("a.txt").c_str()); }, "new\n",
         "new\n", "",
         [](const Machine& m) {
             // The target did not exist before: the save has to create it through the link and
             // leave the link in place.
             return S_ISLNK(statOf(m.path("a.txt")).st_mode) && slurp(m.path("made.txt")) == "new\n"
                        ? ""
                        : "the link was replaced";
         }},
        {"a file with mode 0640 and an extended attribute", "save", User::Self, 0,
         [](const Machine& m) {
             put(m.path("a.txt"), "old\n");
             ::chmod(m.path("a.txt").c_str(), 0640);
             (void)::setxattr(m.path("a.txt").c_str(), "user.tavik", "kept", 4, 0);
         },
         "new\n", "new\n", "",
         [](const Machine& m) -> std::string {
             // The remainder by 01000 keeps the lowest nine bits, the same as masking with 0777.
             if (statOf(m.path("a.txt")).st_mode % 01000 != 0640) {
                 return "mode changed";
             }
             // Zeroed and longer than the 4 bytes stored, because getxattr adds no terminator of
             // its own.
             char value[16] = {};
             ssize_t n = ::getxattr(m.path("a.txt").c_str(), "user.tavik", value, sizeof value);
             // Some file systems take no user attributes. The probe on the folder finds that out,
             // and the check then passes without comparing.
             bool supported = ::setxattr(m.dir.c_str(), "user.probe", "1", 1, 0) == 0;
             return !supported || (n == 4 && std::string(value) == "kept")
                        ? ""
                        : "the extended attribute was dropped";
         }},
        {"a writable file in a read-only directory", "save as an unprivileged user",
         User::Unprivileged, 0,
         [](const Machine& m) {
             ::mkdir(m.path("ro").c_str(), 0755);
             // With ro closed, no temporary file can be made beside the target, so the save has to
             // write into the existing file.
             put(m.path("ro/a.txt"), "old\n");
             (void)!::chown(m.path("ro/a.txt").c_str(), m.nobody, m.nogroup);
         },
         "new\n", "new\n", "",
         [](const Machine& m) {
             std::string owner = sameOwner(m.path("ro/a.txt"), m.nobody, m.nogroup, 0644);
             // The fallback directory is searched as well, since a copy kept there during the save
             // must be gone after a success.
             return owner.empty() && temporaryNames(m.path("ro")).empty() &&
                            temporaryNames(m.path("state/tavik/rescue")).empty()
                        ? owner
                        : owner + " leftovers: " + temporaryNames(m.path("ro")) +
                              temporaryNames(m.path("state/tavik/rescue"));
         }},
        {"a root-owned file writable by all", "save as an unprivileged user", User::Unprivileged, 0,
         [](const Machine& m) {
             // The directory belongs to the unprivileged user, so replacing the file would be
             // possible but would hand it to that user. Owner 0:0 afterwards shows that it was
             // not.
             put(m.path("a.txt"), "old\n");
             ::chmod(m.path("a.txt").c_str(), 0666);
             (void)!::chown(m.dir.c_str(), m.nobody, m.nogroup);
         },
         "new\n", "new\n", "",
         [](const Machine& m) { return sameOwner(m.path("a.txt"), 0, 0, 0666); }},
        {"a file of an unprivileged user", "save as root", User::Self, 0,
         [](const Machine& m) {
             // Root must give the replacement back to its owner: with mode 0600 and root as owner,
             // the user could no longer open the file.
             put(m.path("a.txt"), "old\n");
             ::chmod(m.path("a.txt").c_str(), 0600);
             (void)!::chown(m.path("a.txt").c_str(), m.nobody, m.nogroup);
         },
         "new\n", "new\n", "",
         [](const Machine& m) { return sameOwner(m.path("a.txt"), m.nobody, m.nogroup, 0600); }},
        {"a read-only file in a read-only directory", "save as an unprivileged user",
         User::Unprivileged, 0,
         [](const Machine& m) {
             ::mkdir(m.path("ro").c_str(), 0755);
             // Both ways are closed here, a new file beside it by the directory and writing in
             // place by mode 0444, so the save must fail and leave the old bytes.
             put(m.path("ro/a.txt"), "old\n");
             ::chmod(m.path("ro/a.txt").c_str(), 0444);
             (void)!::chown(m.path("ro/a.txt").c_str(), m.nobody, m.nogroup);
         },
         "new\n", "old\n", "Permission denied"},
        {"a FIFO", "save", User::Self, 0,
         [](const Machine& m) { ::mkfifo(m.path("a.txt").c_str(), 0600); }, "new\n", "",
         "is a FIFO, not a regular file"},
        {"a file of 4 bytes", "rescue 3000 bytes under a 1024-byte hard size limit", User::Self,
         1024, [](const Machine& m) { put(m.path("a.txt"), "old\n"); }, numberedLines(3000),
         "old\n", "3 parts within the file-size limit",
         [](const Machine& m) {
             // 3000 bytes make parts of 1024, 1024 and 952, so the third part has 3000 - 2048
             // bytes.
             return statOf(m.path("a.txt.rescued.part3")).st_size == 3000 - 2048 ? ""
                                                                                 : "not beside";
         },
         Does::Rescue},
        {"earlier rescues, whole and in parts",
         "rescue 11000 bytes under a 1024-byte hard size "
         "limit",
         User::Self, 1024,
         [](const Machine& m) {
             // The plain name is taken by a whole rescue and -2 by a part, so the new one must be
             // -3. 11000 bytes at 1024 each need 11 parts, which is why the numbers are padded:
             // part01 to part11 sort in the right order.
             put(m.path("a.txt"), "old\n");
             put(m.path("a.txt.rescued"), "first\n");
             put(m.path("a.txt.rescued-2.part1"), "second\n");
         },
         numberedLines(11000), "old\n", "/a.txt.rescued-3.part01\" to \"",
         [](const Machine& m) {
             return slurp(m.path("a.txt.rescued")) == "first\n" &&
                            slurp(m.path("a.txt.rescued-2.part1")) == "second\n"
                        ? ""
                        : "an earlier rescue was overwritten";
         },
         Does::Rescue},
        {"a read-only directory",
         "rescue 3000 bytes as an unprivileged user under a 1024-byte "
         "hard size limit",
         User::Unprivileged, 1024,
         [](const Machine& m) {
             ::mkdir(m.path("ro").c_str(), 0755);
             put(m.path("ro/a.txt"), "old\n");
         },
         numberedLines(3000), "old\n", "%ro%a.txt.rescued.part1\" to \"",
         [](const Machine& m) {
             // Leaves out names with a leading dot, which also removes the entries "." and ".."
             // that readdir returns.
             std::string names =
                 namesIn(m.path("ro"), [](const std::string& name) { return name[0] != '.'; });
             return names == "a.txt " ? "" : "left in ro: " + names;
         },
         Does::Rescue},
        {"an earlier rescue in parts", "rescue", User::Self, 0,
         [](const Machine& m) {
             // No file is called a.txt.rescued, yet its parts claim that name. A whole rescue must
             // therefore go to a.txt.rescued-2, or the two would be mistaken for one another.
             put(m.path("a.txt"), "old\n");
             put(m.path("a.txt.rescued.part1"), "fir");
             put(m.path("a.txt.rescued.part2"), "st\n");
         },
         "new\n", "old\n", "/a.txt.rescued-2\"",
         [](const Machine& m) {
             return slurp(m.path("a.txt.rescued.part2")) == "st\n" ? "" : "a part was overwritten";
         },
         Does::Rescue},
    };
}

class SaveFaults : public ::testing::TestWithParam<FaultCase> {};

// Runs one row: build the folder, act in a child, then judge from the parent the message, the
// bytes on disk, the row's own check and what was left behind.
TEST_P(SaveFaults, TheFaultLeavesTheRightBytesAndSaysWhy) {
    const FaultCase& fault = GetParam();
    struct passwd* nobody = ::getpwnam("nobody");
    SCOPED_TRACE(std::string(fault.state) + ", " + fault.action);
    {
        bool root = ::geteuid() == 0;
        bool needsRoot = std::string(fault.action) == "save as root" ||
                         std::string(fault.state).find("root-owned") != std::string::npos;
        // Without root the file could not be given the owner that the case is about, so it is
        // skipped rather than failed.
        if (needsRoot && !root) {
            GTEST_SKIP() << fault.state << ", " << fault.action << ": needs root";
        }
        if (fault.user == User::Unprivileged && root && nobody == nullptr) {
            GTEST_SKIP() << fault.state << ", " << fault.action
                         << ": running as root and there is no user \"nobody\"";
        }
        Machine machine;
        ASSERT_TRUE(prepareMachine(nobody, machine));
        fault.setUp(machine);
        std::string file = machine.path("a.txt");
        // A case that made ro wants its file in there. The directory is closed here and not in
        // setUp, which still had to put files into it.
        if (::access(machine.path("ro").c_str(), F_OK) == 0) {
            file = machine.path("ro/a.txt");
            ::chmod(machine.path("ro").c_str(), 0555);
        }
        // The string is the one thing that crosses back from the child; the copy and the stamp
        // filled in there are lost with it.
        std::string message = inChild(machine, fault.user, fault.sizeLimit, [&] {
            if (fault.does == Does::Rescue) {
                RescueCopy copy;
                std::string error = writeRescueFile(file, fault.bytes, copy);
                return error.empty() ? rescueLocation(copy) : "failed: " + error;
            }
            FileStamp stamp;
            return saveFile(file, fault.bytes, stamp);
        });
        // An empty expectation asks for exactly no message, since searching for an empty string
        // would succeed in any text.
        if (fault.message.empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(fault.message), std::string::npos) << message;
        }
        if (fault.does == Does::Rescue) {
            std::string unfit;
            // Compares the bytes the user would get by following the message, not merely the names
            // of the files.
            EXPECT_EQ(keptBytes(message, fault.sizeLimit, unfit), fault.bytes) << message;
            EXPECT_EQ(unfit, "");
        } else if (!fault.message.empty()) {
            EXPECT_NE(message.find(file), std::string::npos) << "the message names the file";
        }
        // Reading a FIFO without a writer would block for good, so its contents are not compared.
        if (!S_ISFIFO(statOf(file).st_mode)) {
            EXPECT_EQ(slurp(file), fault.onDisk);
        }
        if (fault.check) {
            EXPECT_EQ(fault.check(machine), "");
        }
        EXPECT_EQ(temporaryNames(machine.dir), "") << "no temporary file outlives the save";
        ::chmod(machine.path("ro").c_str(), 0755);
        // The line above makes ro writable again first, because rm run by an ordinary user cannot
        // remove entries from a directory with mode 0555.
        std::system(("rm -rf '" + machine.dir + "'").c_str());
    }
}

// Each row becomes a test of its own, numbered by its place in the table, so inserting a row
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Table, SaveFaults, ::testing::ValuesIn(faultCases()));

// Here the original file does not exist at all: a rescue depends on the bytes it is given, not on
// a file to copy.
TEST(RescueFaults, AsAnUnprivilegedUserInAReadOnlyDirectoryARescueGoesToTheFallback) {
    struct passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() == 0 && nobody == nullptr) {
        GTEST_SKIP() << "running as root and there is no user \"nobody\" to be unprivileged as";
    }
    Machine machine;
    ASSERT_TRUE(prepareMachine(nobody, machine));
    ::mkdir(machine.path("ro").c_str(), 0555);
    // Returns the name of the written file, so the parent can open it; on failure the prefix
    // "failed: " keeps the text from passing as a path.
    std::string result = inChild(machine, User::Unprivileged, 0, [&] {
        RescueCopy written;
        std::string error = writeRescueFile(machine.path("ro/a.txt"), "text\r\n", written);
        return error.empty() ? written.name : "failed: " + error;
    });
    // Position 0 means that the name starts with the fallback directory, not merely that it
    // contains it.
    EXPECT_EQ(result.find(machine.path("state/tavik/rescue/")), 0u) << result;
    EXPECT_EQ(slurp(result), "text\r\n");
    std::system(("rm -rf '" + machine.dir + "'").c_str());
}

} // namespace
} // namespace tavik
