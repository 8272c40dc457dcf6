#include "TextFile.h"
#include "foundation/Utf8.h"
#include "foundation/WideString.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavik {

namespace {

std::string reason(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
}

bool readAll(int fd, std::string& out) {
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
    }
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::string resolvedTarget(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

} // namespace

LoadedFile loadTextFile(const std::string& path) {
    LoadedFile file;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            file.outcome = LoadOutcome::Missing;
        } else {
            file.error = reason(path, errno);
        }
        return file;
    }
    if (S_ISDIR(info.st_mode)) {
        file.error = path + " is a directory";
        return file;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    if (fd < 0 || !readAll(fd, bytes)) {
        file.error = reason(path, errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return file;
    }
    ::close(fd);
    WideString text;
    if (bytes.find('\0') != std::string::npos ||
        !decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text, BadBytes::Refuse)) {
        file.error = path + " is not UTF-8 text";
        return file;
    }
    file.text.assign(text.data() == nullptr ? u"" : text.data(), text.length());
    file.finalNewline = !file.text.empty() && file.text.back() == u'\n';
    if (!file.text.empty() && file.text.back() == u'\n') {
        file.text.pop_back();
    }
    file.outcome = LoadOutcome::Loaded;
    return file;
}

std::string fileBytes(const std::u16string& storyText, bool finalNewline) {
    // A story of one empty paragraph is an empty file.
    if (storyText.size() <= 1) {
        return "";
    }
    std::u16string lines = storyText;
    for (char16_t& ch : lines) {
        if (ch == u'\r') {
            ch = u'\n';
        }
    }
    if (!finalNewline && !lines.empty() && lines.back() == u'\n') {
        lines.pop_back();
    }
    return encodeUtf8(TextSpan(lines.data(), static_cast<uint32_t>(lines.size())));
}

std::string saveFileAtomically(const std::string& path, const std::string& bytes) {
    std::string target = resolvedTarget(path);
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = dir + (slash == std::string::npos ? "/." : ".") + base + ".tavik-XXXXXX";

    struct stat info {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return reason(path, errno);
    }
    bool written = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temp.c_str(), target.c_str()) == 0) {
        return "";
    }
    if (written) {
        error = errno;
    }
    ::unlink(temp.c_str());
    return reason(path, error);
}

std::string writeRescueFile(const std::string& path, const std::string& bytes,
                            std::string& written) {
    constexpr int kAttempts = 100;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        written = path + ".rescued";
        if (attempt > 1) {
            written += '-';
            written += std::to_string(attempt);
        }
        // Exclusive creation: an earlier rescue, or a link planted under the name, stays.
        int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return reason(written, errno);
        }
        bool done = writeAll(fd, bytes) && ::fsync(fd) == 0;
        int error = errno;
        if (::close(fd) != 0 && done) {
            done = false;
            error = errno;
        }
        if (done) {
            return "";
        }
        ::unlink(written.c_str());
        return reason(written, error);
    }
    return path + ": every name for a rescued copy is taken";
}

} // namespace tavik
