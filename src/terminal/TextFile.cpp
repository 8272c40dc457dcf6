// Text files on disk: reading them, saving over them with care, rescuing unsaved text.
#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <pwd.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavik {

namespace {

// Takes the code as an argument instead of reading errno, because callers often close or unlink
// first, and those calls can change errno.
std::string reason(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

// Folds in the bytes in order, so the same bytes moved around give another value; the unsigned
// product wraps at 64 bits. Reading each byte as unsigned keeps values above 0x7F from being
// sign-extended into the upper bits.
uint64_t hashOf(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// The hash comes from the caller, since stat knows nothing of the contents. currentStamp passes 0,
// so the hash of a stamp made there must not be compared.
FileStamp stampOf(const struct stat& info, uint64_t hash) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    stamp.hash = hash;
    return stamp;
}

// Reads from the current offset to the end, or until more than limit bytes have come.
bool readAll(int fd, std::string& out, uint64_t limit) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        out.append(buffer, static_cast<size_t>(n));
        // Checked after the append, so out can run past limit by up to one buffer, while a file of
        // exactly limit bytes passes. EFBIG lets readTextFile tell this case from a failed read.
        if (out.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

// Writes at explicit offsets and leaves the descriptor's own position alone, which lets
// writeInPlace read a file to its end and then write from 0 without seeking. After a short write
// of 4 bytes out of 10, the next round writes the other 6 at offset + 4.
bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                             offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        // A write that takes nothing would keep this loop turning for ever, so it is reported as
        // an I/O error.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Opening without blocking keeps a FIFO from holding the call until a writer comes; the check for
// a regular file then turns it away.
bool readFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool done = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && readAll(fd, out, kMaxFileBytes);
    // Kept across close, which may set errno itself.
    int error = errno;
    ::close(fd);
    errno = error;
    return done;
}

// Saving through a symbolic link writes the file it points to, not the link; a dangling link
// names the file to create.
std::string resolvedTarget(const std::string& path) {
    std::string current = path;
    // The bound ends a cycle such as a -> b -> a, which would otherwise be followed without end.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            break;
        }
        char link[PATH_MAX];
        // readlink does not end the text with a NUL, so the string is built from the length n.
        ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
        if (n <= 0) {
            break;
        }
        std::string next(link, static_cast<size_t>(n));
        size_t slash = current.rfind('/');
        // A relative link counts from the directory the link is in: "/home/u/a" pointing to
        // "notes/b" gives "/home/u/notes/b". A link named without a slash is in the working
        // directory, so its text can stand as it is.
        if (next[0] != '/' && slash != std::string::npos) {
            next = current.substr(0, slash + 1) + next;
        }
        current = next;
    }
    return current;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x", so the result can be opened as
// a directory and have "/" and a name added.
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only puts the working directory in front; "." and ".." parts stay. When the working directory
// cannot be told, the relative path is returned unchanged.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) {
        return path;
    }
    return std::string(cwd) + "/" + path;
}

// A file's full name as one file name in the fallback directory: '/' becomes '%', and a very
// long name keeps its end.
std::string flattened(const std::string& path) {
    std::string name = absolute(path);
    for (char& ch : name) {
        if (ch == '/') {
            ch = '%';
        }
    }
    // The end is kept because it holds the file's own name. At 200 bytes there is room for endings
    // such as ".backup-XXXXXX" within the 255 bytes common file systems allow a name. Two long
    // paths may come out the same; the files made from them are created exclusively, so neither
    // replaces the other.
    constexpr size_t kLongest = 200;
    return name.size() > kLongest ? name.substr(name.size() - kLongest) : name;
}

// The name a temporary file or a backup for target starts with, beside it.
std::string leftoverPrefix(const std::string& target) {
    // renameOver and writeBackup build their names on this and findLeftovers searches by it, so a
    // change here hides leftovers made under the earlier prefix. "/x/a.txt" gives ".a.txt.tavik-".
    return "." + baseOf(target) + ".tavik-";
}

// A directory of ours alone, made (with its parents) when missing.
bool privateDirectory(const std::string& dir) {
    // Makes each prefix in turn, for "/a/b" first "/a" and then "/a/b"; starting at 1 passes over
    // the empty prefix before the leading slash. A prefix that already exists is no failure.
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at == dir.size() || dir[at] == '/') {
            std::string prefix = dir.substr(0, at);
            if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    struct stat info {};
    // lstat does not follow a link, so a symbolic link under the last name is refused, as is a
    // directory that belongs to another user.
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        return false;
    }
    // A directory that group or others can reach is narrowed to 0700, and refused when that fails.
    return (info.st_mode & 077) == 0 || ::chmod(dir.c_str(), 0700) == 0;
}

// Lists the places in order of preference without touching the disk; privateDirectory makes them
// when they are needed. writeBackup and findLeftovers both go through this list, so a backup is
// found again only while the environment gives the same places.
std::vector<std::string> fallbackCandidates() {
    std::vector<std::string> dirs;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        dirs.push_back(std::string(state) + "/tavik/rescue");
    }
    const char* home = std::getenv("HOME");
    // Without an absolute HOME the password database supplies the home directory; if that has none
    // either, this place is left out.
    if (home == nullptr || home[0] != '/') {
        struct passwd* entry = ::getpwuid(::geteuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home != nullptr && home[0] == '/') {
        dirs.push_back(std::string(home) + "/.local/state/tavik/rescue");
    }
    const char* temp = std::getenv("TMPDIR");
    // This last place is added whatever the environment holds, so the list is not empty. The user
    // id in the name gives users who share /tmp separate directories.
    std::string tempDir = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
    dirs.push_back(tempDir + "/tavik-" + std::to_string(::geteuid()) + "/rescue");
    return dirs;
}

// Copies the extended attributes of source to fd and removes any that source lacks (a
// default ACL the directory gave the new file); false when any cannot be made the same.
bool copyAttributes(const std::string& source, int fd) {
    // The kernel returns the names back to back, each ended by a NUL: "user.a" and "user.b" take
    // 14 bytes and start at 0 and 7. A size of zero or less gives no names.
    auto names = [](ssize_t size, const std::string& buffer) {
        std::vector<std::string> list;
        for (size_t at = 0; size > 0 && at < static_cast<size_t>(size);) {
            std::string name(buffer.c_str() + at);
            at += name.size() + 1;
            list.push_back(name);
        }
        return list;
    };
    std::string buffer(65536, '\0');
    ssize_t size = ::listxattr(source.c_str(), buffer.data(), buffer.size());
    // A file system without extended attributes counts as a source that has none.
    if (size < 0 && (errno == ENOTSUP || errno == ENOSYS)) {
        size = 0;
    } else if (size < 0) {
        return false;
    }
    std::vector<std::string> wanted = names(size, buffer);
    for (const std::string& name : wanted) {
        std::string value(65536, '\0');
        ssize_t length = ::getxattr(source.c_str(), name.c_str(), value.data(), value.size());
        // One attribute that cannot be read or set fails the whole copy; renameOver then reports
        // Unsuitable, and saveFile writes in place, where the inode keeps its attributes.
        if (length < 0 ||
            ::fsetxattr(fd, name.c_str(), value.data(), static_cast<size_t>(length), 0) != 0) {
            return false;
        }
    }
    ssize_t present = ::flistxattr(fd, buffer.data(), buffer.size());
    if (present < 0) {
        // Where the new file cannot hold attributes at all, the copy is still exact if there were
        // none to carry over.
        return wanted.empty() && (errno == ENOTSUP || errno == ENOSYS);
    }
    for (const std::string& name : names(present, buffer)) {
        bool keep = false;
        for (const std::string& want : wanted) {
            keep = keep || want == name;
        }
        if (!keep && ::fremovexattr(fd, name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

// A rename changes the directory, which syncing the file itself does not cover. The result is
// ignored, since by now the new file is already under its name.
void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Failed ends the save with an error, while Unsuitable sends saveFile on to writeInPlace.
// Unsuitable comes only when there is an old file to write into.
enum class Attempt { Saved, Failed, Unsuitable };

// A temporary file beside target, given old's owner, group, mode and extended attributes (or a
// new file's mode when old is null), renamed over target. Unsuitable when the result would
// differ from old in any of these or cannot be made beside it; nothing is left behind.
Attempt renameOver(const std::string& path, const std::string& target, const std::string& bytes,
                   const struct stat* old, FileStamp& stamp, std::string& error) {
    // The temporary file is in the target's own directory because rename works only within one
    // file system. mkostemp writes the chosen letters over the X's in temp.
    std::string temp = directoryOf(target) + "/" + leftoverPrefix(target) + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        int code = errno;
        error = reason(path, code);
        // A directory that takes no new files may still hold a file that can be written, so an
        // existing target gets its chance in place.
        return old != nullptr && (code == EACCES || code == EPERM || code == EROFS)
                   ? Attempt::Unsuitable
                   : Attempt::Failed;
    }
    // Callers pass errno by value, so the code is fixed before close and unlink can change it.
    auto abandon = [&](Attempt attempt, int code) {
        ::close(fd);
        ::unlink(temp.c_str());
        error = reason(path, code);
        return attempt;
    };
    if (!writeAllAt(fd, bytes, 0)) {
        return abandon(Attempt::Failed, errno);
    }
    struct stat made {};
    if (old != nullptr) {
        // The owner is changed before the mode, as a change of owner can clear the set-user-ID and
        // set-group-ID bits. When the old file has our own user and group, no change is tried, and
        // the check below finds out whether the new file really got them.
        bool kept = (old->st_uid == ::geteuid() && old->st_gid == ::getegid()) ||
                    ::fchown(fd, old->st_uid, old->st_gid) == 0;
        kept = kept && ::fchmod(fd, old->st_mode & 07777) == 0 && copyAttributes(target, fd);
        // Reads back what the file ended up with, since chmod can succeed and still drop a
        // set-group-ID bit, and a directory can hand its own group to new files.
        kept = kept && ::fstat(fd, &made) == 0 && made.st_uid == old->st_uid &&
               made.st_gid == old->st_gid && made.st_mode == old->st_mode;
        if (!kept) {
            return abandon(Attempt::Unsuitable, EPERM);
        }
    } else {
        // The mask can only be read by setting it, so it is set to 0 and put straight back.
        // mkostemp made the file 0600; with a mask of 022 it becomes 0644, as an ordinary new file
        // would.
        mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) {
            return abandon(Attempt::Failed, errno);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // a file without its text. The fstat comes after the last write, so the stamp has the final
    // size and time, and the rename keeps the inode.
    if (::fsync(fd) != 0 || ::fstat(fd, &made) != 0) {
        return abandon(Attempt::Failed, errno);
    }
    // close can be the first to report a failed write. The descriptor is not to be closed again
    // after that, so this path does not go through abandon.
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        error = reason(path, code);
        return Attempt::Failed;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temp.c_str());
        error = reason(path, code);
        // A sticky directory keeps another user's file from being replaced.
        return old != nullptr && (code == EACCES || code == EPERM || code == EROFS)
                   ? Attempt::Unsuitable
                   : Attempt::Failed;
    }
    syncDirectory(directoryOf(target));
    // Set only once the rename is done, so a failed attempt leaves the caller's stamp as it was.
    stamp = stampOf(made, hashOf(bytes));
    return Attempt::Saved;
}

// Writes a copy of bytes that has been read back, beside target or else in the fallback
// directory; sets name to it.
bool writeBackup(const std::string& target, const std::string& bytes, std::string& name) {
    std::vector<std::string> places = {directoryOf(target) + "/" + leftoverPrefix(target) +
                                       "backup-XXXXXX"};
    for (const std::string& dir : fallbackCandidates()) {
        places.push_back(dir + "/" + flattened(target) + ".backup-XXXXXX");
    }
    for (size_t index = 0; index < places.size(); ++index) {
        name = places[index];
        // Index 0 is the target's own directory, which is used as it is; only the fallback
        // directories are made and checked.
        if (index > 0 && !privateDirectory(directoryOf(name))) {
            continue;
        }
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        bool written = writeAllAt(fd, bytes, 0) && ::fsync(fd) == 0;
        // close stands first so that it runs even when the write has failed.
        written = ::close(fd) == 0 && written;
        std::string check;
        // Only a copy that reads back byte for byte counts, because writeInPlace is about to
        // overwrite the original on the strength of it.
        if (written && readFile(name, check) && check == bytes) {
            return true;
        }
        ::unlink(name.c_str());
    }
    name.clear();
    return false;
}

// Writes bytes into target itself, keeping its inode and so everything about it, after a
// verified backup; a failed write puts the old bytes back.
std::string writeInPlace(const std::string& path, const std::string& target,
                         const std::string& bytes, FileStamp& stamp) {
    // Opened for reading and writing without truncation: the old text is read through the
    // descriptor that later writes the new one, so both concern the same file.
    int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return reason(path, errno);
    }
    std::string old;
    std::string backup;
    try {
        // The old text stays in memory as well as in the backup, and a failed write is undone from
        // memory.
        if (!readAll(fd, old, kMaxFileBytes)) {
            int code = errno;
            ::close(fd);
            return reason(path, code);
        }
        if (!writeBackup(target, old, backup)) {
            ::close(fd);
            return path + ": not saved, as no copy of the old text could be made to save it in "
                          "place";
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return path + ": not enough memory to save it in place";
    }
    // Room for the longer text is claimed first, so that a full disk or a size limit is met
    // before a byte of the file changes.
    if (bytes.size() > old.size() && ::fallocate(fd, 0, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        // A failed claim may already have lengthened the file, so it is cut back to its old size.
        // The text is unchanged at this point, and the backup can go.
        int code = errno;
        (void)::ftruncate(fd, static_cast<off_t>(old.size()));
        ::close(fd);
        ::unlink(backup.c_str());
        return reason(path, code);
    }
    struct stat made {};
    // The cut comes after the write: saving 60 bytes over 100 replaces the first 60, then drops
    // the last 40.
    bool written = writeAllAt(fd, bytes, 0) &&
                   ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0 &&
                   ::fstat(fd, &made) == 0;
    int code = errno;
    if (!written) {
        bool restored = writeAllAt(fd, old, 0) &&
                        ::ftruncate(fd, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0;
        ::close(fd);
        // Only here does the backup outlive the call, since the file may now hold a mixture of
        // both texts; the message tells the user where the copy is.
        if (!restored) {
            return reason(path, code) + "; its old text is kept in \"" + backup + "\"";
        }
        ::unlink(backup.c_str());
        return reason(path, code);
    }
    ::close(fd);
    ::unlink(backup.c_str());
    stamp = stampOf(made, hashOf(bytes));
    return "";
}

// Creates name exclusively, readable by the user alone, and writes bytes to it. Returns 0, or
// the error (EEXIST when the name is taken).
int writeNewFile(const std::string& name, std::string_view bytes) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return errno;
    }
    bool done = writeAllAt(fd, bytes, 0) && ::fsync(fd) == 0;
    int error = errno;
    // A close error counts only if all went well before it; otherwise the earlier error is the one
    // to report.
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done) {
        return 0;
    }
    ::unlink(name.c_str());
    // writeRescueAt takes EEXIST to mean that the name is in use and tries the next number, so
    // that code may come only from the open above.
    return error == EEXIST ? EIO : error;
}

// The names in dir; none when it cannot be listed.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            names.emplace_back(entry->d_name);
        }
        ::closedir(listing);
    }
    return names;
}

// A rescue's name is taken by a file of that name or by parts of one: a later rescue that
// joined them would otherwise be overwritten, or would take in another's parts.
bool rescueNameTaken(const std::vector<std::string>& names, const std::string& name) {
    // For "a.rescued" this catches "a.rescued.part07" as well as the plain name, but not
    // "a.rescued-2", which is a name of its own.
    std::string parts = name + ".part";
    for (const std::string& present : names) {
        if (present == name || present.compare(0, parts.size(), parts) == 0) {
            return true;
        }
    }
    return false;
}

std::string partName(const std::string& name, uint32_t index, uint32_t count) {
    // Pads the number to the width of count, so part 3 of 12 ends in ".part03" and sorting by name
    // gives the order in which the parts are joined. index must not be above count, or the
    // subtraction of sizes could wrap.
    std::string number = std::to_string(index);
    return name + ".part" + std::string(std::to_string(count).size() - number.size(), '0') + number;
}

// Writes bytes under base + ".rescued", numbered when taken; in parts of partSize bytes when
// they are more.
std::string writeRescueAt(const std::string& base, const std::string& bytes, uint64_t partSize,
                          RescueCopy& written) {
    // Rounds up: 25 bytes in parts of 10 give 24 / 10 + 1 = 3, and 20 bytes give 2. Zero stands
    // for a single file without a part ending. Empty text never reaches the division, and
    // writeRescueFile turns away a partSize of 0 for any other.
    const uint32_t parts =
        bytes.size() > partSize ? static_cast<uint32_t>((bytes.size() - 1) / partSize + 1) : 0;
    // Listed once for all attempts; a name taken since then shows up as EEXIST when the file is
    // created.
    const std::vector<std::string> present = namesIn(directoryOf(base));
    constexpr int kAttempts = 100;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        written.name = base + ".rescued";
        written.parts = parts;
        if (attempt > 1) {
            written.name += '-';
            written.name += std::to_string(attempt);
        }
        if (rescueNameTaken(present, baseOf(written.name))) {
            continue;
        }
        // Exclusive creation: an earlier rescue, or a link planted under a name, stays.
        std::vector<std::string> made;
        int error = 0;
        // Runs at least once, so empty text still leaves an empty file.
        for (uint32_t index = 0; error == 0 && index < std::max(parts, 1u); ++index) {
            std::string name = parts == 0 ? written.name : partName(written.name, index + 1, parts);
            // substr stops at the end of the text: 25 bytes in parts of 10 are taken from 0, 10
            // and 20 as 10, 10 and 5 bytes.
            error = writeNewFile(name, std::string_view(bytes).substr(index * partSize, partSize));
            made.push_back(name);
        }
        if (error == 0) {
            return "";
        }
        // The part that failed is not there; those before it must not pass for a rescue.
        for (size_t index = 0; index + 1 < made.size(); ++index) {
            ::unlink(made[index].c_str());
        }
        // Only a taken name is worth another number. Any other error ends the attempts here, told
        // with the name of the part that failed.
        if (error != EEXIST) {
            return reason(made.back(), error);
        }
    }
    return base + ": every name for a rescued copy is taken";
}

// The most bytes one file may have under the file-size limit.
uint64_t largestFile() {
    struct rlimit limit {};
    // No limit, or one that cannot be read, gives the largest value, so the text is not split.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return UINT64_MAX;
    }
    return static_cast<uint64_t>(limit.rlim_cur);
}

std::string refusedKind(const std::string& path, mode_t mode) {
    if (S_ISDIR(mode)) {
        return path + " is a directory";
    }
    const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "something else";
    return path + " is " + kind + ", not a regular file";
}

} // namespace

LoadedFile readTextFile(const std::string& path, uint64_t maxBytes) {
    LoadedFile file;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is an outcome of its own without an error text, so that the caller can
        // tell it from a file that cannot be read.
        if (errno == ENOENT) {
            file.outcome = LoadOutcome::Missing;
        } else {
            file.error = reason(path, errno);
        }
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.error = refusedKind(path, info.st_mode);
        return file;
    }
    std::string tooLarge =
        path + " is too large to open (more than " + std::to_string(maxBytes) + " bytes)";
    // Turns a large file away before anything is read; readAll applies the limit again, since the
    // file can grow after this check.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        file.error = tooLarge;
        return file;
    }
    // Not blocking: what the name shows now may have been swapped for a FIFO.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file.error = reason(path, errno);
        return file;
    }
    // Checks the file actually opened, which need not be the one stat saw under the name.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.error = refusedKind(path, info.st_mode);
        ::close(fd);
        return file;
    }
    try {
        std::string bytes;
        bytes.reserve(static_cast<size_t>(info.st_size));
        if (!readAll(fd, bytes, maxBytes)) {
            file.error = errno == EFBIG ? tooLarge : reason(path, errno);
            ::close(fd);
            return file;
        }
        ::close(fd);
        // Tells the handler below that the descriptor is closed already.
        fd = -1;
        if (bytes.find('\0') != std::string::npos) {
            file.error = path + " is not text: it holds NUL bytes";
            return file;
        }
        file.stamp = stampOf(info, hashOf(bytes));
        // The count of bytes read replaces the size from fstat, which differs if the file changed
        // in between; the size then fits the bytes that were hashed.
        file.stamp.size = bytes.size();
        file.bytes = std::move(bytes);
        file.undecoded = true;
    } catch (const std::bad_alloc&) {
        if (fd >= 0) {
            ::close(fd);
        }
        file.text.clear();
        file.error = path + " is too large to hold in memory";
        return file;
    }
    file.outcome = LoadOutcome::Loaded;
    return file;
}

LoadedFile loadTextFile(const std::string& path, uint64_t maxBytes) {
    LoadedFile file = readTextFile(path, maxBytes);
    // Nothing to decode means that the file is missing or could not be read, and the result
    // already says which.
    if (!file.undecoded) {
        return file;
    }
    try {
        auto format = std::make_shared<FileFormat>();
        decodeFileBytes(std::move(file.bytes), file.text, *format);
        file.format = std::move(format);
        file.undecoded = false;
    } catch (const std::bad_alloc&) {
        // Replaces the whole result, so that no half-decoded text or stamp goes out with the
        // error.
        file = LoadedFile{};
        file.error = path + " is too large to hold in memory";
    }
    return file;
}

FileStamp currentStamp(const std::string& path) {
    struct stat info {};
    // Whatever makes stat fail, the file counts as not there.
    if (::stat(path.c_str(), &info) != 0) {
        return FileStamp{};
    }
    return stampOf(info, 0);
}

// Compares cheap facts first and reads the file only when one differs. A file that was merely
// touched, or replaced by an identical copy, has the known hash and counts as unchanged; one that
// cannot be read counts as changed.
bool changedOnDisk(const std::string& path, const FileStamp& known) {
    FileStamp now = currentStamp(path);
    if (!now.exists || !known.exists) {
        return now.exists != known.exists;
    }
    if (now.device == known.device && now.inode == known.inode && now.size == known.size &&
        now.modifiedSeconds == known.modifiedSeconds &&
        now.modifiedNanoseconds == known.modifiedNanoseconds) {
        return false;
    }
    std::string bytes;
    try {
        return !readFile(path, bytes) || hashOf(bytes) != known.hash;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

bool isReadOnly(const std::string& path) {
    struct stat info {};
    // A file that is not there yet is not read-only, as saving may create it.
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    // Write permission for nobody counts even for a user whom permissions do not stop.
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Two missing files are not the same file, even though their stamps may agree in device and inode.
bool sameFile(const FileStamp& a, const FileStamp& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

std::string saveFile(const std::string& path, const std::string& bytes, FileStamp& stamp) {
    std::string target = resolvedTarget(path);
    std::string error;
    struct stat info {};
    // Asks about the resolved target, so a dangling link leads to ENOENT and the file it names is
    // created. Messages still use the path the user gave.
    if (::stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return reason(path, errno);
        }
        (void)renameOver(path, target, bytes, nullptr, stamp, error);
        // renameOver sets error only when it does not save, so this is empty after success.
        return error;
    }
    if (!S_ISREG(info.st_mode)) {
        return refusedKind(path, info.st_mode);
    }
    // A rename would leave the other names of a hard link with the old text.
    if (info.st_nlink <= 1) {
        Attempt attempt = renameOver(path, target, bytes, &info, stamp, error);
        // A plain failure such as a full disk ends here with the file untouched; only Unsuitable
        // goes on to write in place.
        if (attempt != Attempt::Unsuitable) {
            return attempt == Attempt::Saved ? "" : error;
        }
    }
    return writeInPlace(path, target, bytes, stamp);
}

// Returns the first place that can be made private, creating it on the way, or an empty string
// when none can.
std::string fallbackDirectory() {
    for (const std::string& dir : fallbackCandidates()) {
        if (privateDirectory(dir)) {
            return dir;
        }
    }
    return "";
}

std::string writeRescueFile(const std::string& path, const std::string& bytes,
                            RescueCopy& written) {
    // Past this many the parts would be too many files to be of use.
    constexpr uint64_t kMostParts = 10000;
    const uint64_t partSize = largestFile();
    // The zero test comes first to keep the division defined. With parts of 10 bytes, 100000 bytes
    // give 9999 and pass as 10000 parts; one byte more gives 10000 and is refused.
    if (!bytes.empty() && (partSize == 0 || (bytes.size() - 1) / partSize >= kMostParts)) {
        written = RescueCopy{};
        return path + ": a rescued copy would need more than " + std::to_string(kMostParts) +
               " parts within the file-size limit of " + std::to_string(partSize) + " bytes";
    }
    std::string error = writeRescueAt(path, bytes, partSize, written);
    if (error.empty()) {
        return "";
    }
    std::string last;
    for (const std::string& dir : fallbackCandidates()) {
        if (!privateDirectory(dir)) {
            last = dir + ": cannot be made private";
            continue;
        }
        last = writeRescueAt(dir + "/" + flattened(path), bytes, partSize, written);
        if (last.empty()) {
            return "";
        }
    }
    // A failed attempt leaves the last name it tried in written, which must not be taken for a
    // copy.
    written = RescueCopy{};
    // Gives the reason beside the file and that of the last fallback place; those in between are
    // dropped.
    return error + "; " + last;
}

std::string rescueLocation(const RescueCopy& copy) {
    if (copy.parts == 0) {
        return "\"" + copy.name + "\"";
    }
    // The shell expands "part*" in sorted order, which is the right one only because partName pads
    // the numbers.
    return std::to_string(copy.parts) + " parts within the file-size limit, \"" +
           partName(copy.name, 1, copy.parts) + "\" to \"" +
           partName(copy.name, copy.parts, copy.parts) + "\"; join them in order with: cat \"" +
           copy.name + "\".part* >\"" + copy.name + "\"";
}

std::vector<std::string> findLeftovers(const std::string& path) {
    std::vector<std::string> found;
    std::string target = resolvedTarget(path);
    auto scan = [&](const std::string& dir, const std::string& prefix, bool besideTarget) {
        DIR* listing = ::opendir(dir.c_str());
        if (listing == nullptr) {
            return;
        }
        while (const dirent* entry = ::readdir(listing)) {
            std::string name = entry->d_name;
            // A name that is just the prefix is skipped too, as nothing would be left to examine.
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
                continue;
            }
            std::string rest = name.substr(prefix.size());
            // mkostemp fills in six characters, so a temporary file leaves 6 after the prefix and
            // a backup 7 + 6 = 13. Temporary files are made only beside the target, so six
            // characters elsewhere prove nothing.
            bool temporary = besideTarget && rest.size() == 6;
            bool backup = rest.size() == 13 && rest.compare(0, 7, "backup-") == 0;
            if (temporary || backup) {
                found.push_back(dir + "/" + name);
            }
        }
        ::closedir(listing);
    };
    scan(directoryOf(target), leftoverPrefix(target), true);
    for (const std::string& dir : fallbackCandidates()) {
        // Must build the same name as writeBackup, from the resolved target and with the dot
        // before "backup-". A place that does not exist is passed over, not created.
        scan(dir, flattened(target) + ".", false);
    }
    return found;
}

} // namespace tavik
