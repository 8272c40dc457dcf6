// The startup file's places on a Unix system and the reading of its bytes.
#include "StartupFileSearch.h"
#include "foundation/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {

namespace {

/// A regular file that opens for reading; a directory or a device of that name is not one.
bool readableFile(const std::string& path) {
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang the search. The type
    // is then asked of the open descriptor, so it belongs to the very file that was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

std::string withSlash(std::string dir) {
    // An empty directory stays empty and does not turn into the root "/".
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

} // namespace

std::string findStartupFile(const char* home, const std::string& executableDir) {
    std::vector<std::string> dirs;
    if (home != nullptr && home[0] != '\0') {
        dirs.push_back(withSlash(home));
    }
    if (!executableDir.empty()) {
        dirs.push_back(withSlash(executableDir));
    }
    // Directories form the outer loop, so either name in the home directory wins over both names
    // beside the executable.
    for (const std::string& dir : dirs) {
        for (const char* name : {".tavikwrc", "_tavikwrc"}) {
            if (readableFile(dir + name)) {
                return dir + name;
            }
        }
    }
    return "";
}

std::string executableDirectory() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no terminator and cuts a long path without an error, so a result that fills
    // the whole buffer counts as a failure.
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) {
        return "";
    }
    path.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    // The slash is kept: "/opt/bin/app" gives "/opt/bin/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

StartupOutcome loadStartupFile(CommandEngine& engine, const std::string& path) {
    StartupOutcome outcome;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // The order matters: fstat runs only on an open descriptor, and info is read only after fstat
    // has filled it. Since a failure may come before or after the open succeeded, the branch
    // closes the descriptor only when there is one.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > kMaxStartupFileBytes) {
        if (fd >= 0) {
            ::close(fd);
        }
        outcome.problem = path + ": not read (not a readable file of at most 64 MB)";
        return outcome;
    }
    std::string bytes;
    char buffer[65536];
    ssize_t n = 0;
    // The size was tested before reading, and a file can grow meanwhile; the second condition
    // stops the loop once the limit is passed.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kMaxStartupFileBytes) {
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // A Unix path may hold bytes that are not UTF-8, so they are replaced here and do not stop the
    // run.
    WideString name;
    (void)decodeUtf8(path.data(), static_cast<uint32_t>(path.size()), name, BadBytes::Replace);
    for (const WideString& line : engine.runStartupFile(bytes.data(), bytes.size(), name.span())) {
        outcome.errors.push_back(encodeUtf8(line.span()));
    }
    return outcome;
}

} // namespace tavik
