// Reading and writing the settings file, line by line, and saving it beside itself so that a
// failed write never leaves half a file.
#include "SettingsFile.h"
#include "TextFile.h"
#include "config/SettingsStore.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tavik {

namespace {

bool isNameChar(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

/// The setting a line's name stands for, or -1; only letters make a name, so that no byte of
/// the file can reach another setting than the one it spells.
int32_t settingNamed(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return -1;
    }
    for (char ch : name) {
        if (!isNameChar(ch)) {
            return -1;
        }
    }
    // The letter check has already refused a NUL byte, so the C string carries the whole name and
    // is not cut short. Blanks are refused too, so "Name =1" names no setting.
    return findSetting(AsciiSpan(name.c_str()));
}

// The key under which parseSettingsFile stores a value and settingsFileBytes looks it up; both
// must use it to find the same entry.
std::u16string storedName(SettingId id) {
    const WideString name = storedSettingName(id);
    return std::u16string(name.data() == nullptr ? u"" : name.data(), name.length());
}

/// Makes the directories above path, one level after the other.
bool makeParents(const std::string& path) {
    // The search starts at 1 to step over a leading slash. For "/a/b/settings" it makes "/a" and
    // then "/a/b"; the last part is the file's name and is not made.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        // A level that already exists is the usual case. After any other failure errno holds the
        // reason, which save turns into its message.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    // A variable that is set but empty counts as unset. With neither usable the path is empty,
    // which attach and save both test for.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] != '\0') {
        return std::string(xdgConfigHome) + "/tavik/settings";
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/tavik/settings";
    }
    return "";
}

uint32_t parseSettingsFile(const std::string& bytes, MemoryPlatform& platform,
                           uint32_t& firstSkipped) {
    uint32_t skipped = 0;
    uint32_t number = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without a newline is still read.
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        // Blank lines and comments count as well, so the number reported is the line's place in
        // the file.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') {
            continue;
        }
        const size_t eq = line.find('=');
        const int32_t index = eq == std::string::npos ? -1 : settingNamed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        // The value must be exactly 0 or 1: "1 " with a trailing blank is skipped, as is a line
        // without "=".
        if (index < 0 || (value != "0" && value != "1")) {
            // firstSkipped is written at the first bad line and otherwise left alone, so it means
            // something just when the result is not 0.
            if (skipped++ == 0) {
                firstSkipped = number;
            }
            continue;
        }
        // A DWORD is four bytes with the lowest first, so 1 is stored as 1, 0, 0, 0.
        platform.putStoredValue(storedName(static_cast<SettingId>(index)), kRegDword,
                                {static_cast<uint8_t>(value == "1" ? 1 : 0), 0, 0, 0});
    }
    return skipped;
}

// The file is rebuilt from the stored values alone: comments and unknown lines of the old file are
// not carried over.
std::string settingsFileBytes(const MemoryPlatform::StoredValues& values) {
    std::string out = "# Tavik's settings: one Name=1 (on) or Name=0 (off) line each; lines that\n"
                      "# begin with # are comments. " +
                      std::string(kFunctionKeysName) +
                      " is the setting that passes F1 to F12 to the word\n# processor.\n";
    for (const SettingRow& row : kSettingTable) {
        auto it = values.find(storedName(row.index));
        // A setting with no stored DWORD gets no line, so the file does not pin it to a value.
        if (it == values.end() || it->second.type != kRegDword || it->second.bytes.size() != 4) {
            continue;
        }
        // Any byte other than 0 means on, so a stored 2 or 256 is written as 1.
        bool on = false;
        for (uint8_t byte : it->second.bytes) {
            on = on || byte != 0;
        }
        out += std::string(settingFileName(row)) + (on ? "=1\n" : "=0\n");
    }
    return out;
}

std::string SettingsFile::attach(MemoryPlatform& platform) {
    std::string report;
    if (!path_.empty()) {
        std::ifstream in(path_, std::ios::binary);
        struct stat info {};
        // A directory may open as a stream without being readable, hence the test for a regular
        // file.
        if (in && ::stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            std::ostringstream bytes;
            bytes << in.rdbuf();
            uint32_t first = 0;
            if (const uint32_t skipped = parseSettingsFile(bytes.str(), platform, first);
                skipped != 0) {
                report = "settings file " + path_ + ": " + std::to_string(skipped) +
                         (skipped == 1 ? " line" : " lines") + " skipped (the first is line " +
                         std::to_string(first) + ")";
            }
        } else if (::stat(path_.c_str(), &info) == 0) {
            report = "settings file " + path_ + " could not be read: the defaults apply";
        }
    }
    // Set after the file is read, so loading its values does not call save through this function.
    // It captures this, so the object must stay at its address for as long as the platform may
    // call it.
    platform.setStorePersister(
        [this](const MemoryPlatform::StoredValues& values) { return save(values); });
    return report;
}

int32_t SettingsFile::save(const MemoryPlatform::StoredValues& values) {
    std::string error = path_.empty() ? "no home directory to keep them in" : "";
    // This runs on each save, so the directories appear with the first setting saved and not at
    // start.
    if (error.empty() && !makeParents(path_)) {
        error = std::strerror(errno);
    }
    if (error.empty()) {
        FileStamp written;
        error = saveFile(path_, settingsFileBytes(values), written);
    }
    if (error.empty()) {
        return kErrorSuccess;
    }
    // The first failure is kept, and later ones do not replace its text, though each still returns
    // the error code.
    if (failure_.empty()) {
        failure_ = "settings not saved (" + error + "); they apply until tavik ends";
    }
    return kErrorAccessDenied;
}

std::string SettingsFile::takeFailure() {
    if (failure_.empty() || failureTold_) {
        return "";
    }
    // failure_ stays filled, so save stores no new text and the user is told once per run of this
    // object.
    failureTold_ = true;
    return failure_;
}

} // namespace tavik
