// Text files as documents: loading text, one paragraph per line, and saving it back so that
// the file keeps everything the user did not change (owner, group, mode, hard links, extended
// attributes, a symbolic link's target); rescuing unsaved text when the program must end.
#pragma once

#include "FileBytes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

/// The largest file that is opened: a story counts its positions in 32 bits.
inline constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

/// What a file on disk was when it was read or last saved, to tell whether another program
/// has changed it since.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    /// A hash of the bytes, so that a file touched but not changed is still the same.
    uint64_t hash = 0;
};

/// What opening a file gave.
enum class LoadOutcome { Loaded, Missing, Refused };

struct LoadedFile {
    LoadOutcome outcome = LoadOutcome::Refused;
    /// The paragraphs, separated by "\n", without the final line break.
    std::u16string text;
    /// The file's bytes instead, when readTextFile left them to be decoded as the document is
    /// filled, so that the text is never held whole beside its story.
    std::string bytes;
    bool undecoded = false;
    /// What saving needs to write the lines left alone as they were read.
    std::shared_ptr<const FileFormat> format = std::make_shared<FileFormat>();
    /// Why the file was refused.
    std::string error;
    /// The file as it was read (exists is false for a missing one).
    FileStamp stamp;
};

/// Reads path; a missing file is an empty document. A directory, a FIFO, a device or a socket,
/// an unreadable file, one larger than maxBytes or than memory, or one holding a NUL byte is
/// refused with a reason; a FIFO never blocks the open.
LoadedFile loadTextFile(const std::string& path, uint64_t maxBytes = kMaxFileBytes);
/// As loadTextFile, leaving a loaded file's bytes undecoded.
LoadedFile readTextFile(const std::string& path, uint64_t maxBytes = kMaxFileBytes);

/// The stamp of the file at path now (through symbolic links); hash is left 0.
FileStamp currentStamp(const std::string& path);

/// Whether the file at path is no longer what known describes: replaced, changed, created or
/// deleted by another program. A file whose bytes are the same is unchanged.
bool changedOnDisk(const std::string& path, const FileStamp& known);

/// Whether the file at path exists and has no write permission for anyone, or not for us.
bool isReadOnly(const std::string& path);

/// Whether two stamps describe the same existing file.
bool sameFile(const FileStamp& a, const FileStamp& b);

/// Saves bytes to path. A symbolic link (even a dangling one) is followed and its target
/// written. Normally a temporary file beside the target is written, given the target's
/// owner, group, mode and extended attributes and renamed over it; when a rename would change
/// any of these, break a hard link or is impossible (a read-only directory), the file is
/// written in place after a backup copy has been made and read back. No temporary file or
/// backup outlives the call, except a backup kept because the old text could not be put back,
/// which the reason names. Returns an empty string, or why it failed; stamp is set to the
/// saved file.
std::string saveFile(const std::string& path, const std::string& bytes, FileStamp& stamp);

/// The private directory (mode 0700, ours) for rescued text that cannot be written beside its
/// file: $XDG_STATE_HOME/tavik/rescue, else ~/.local/state/tavik/rescue, else one in the
/// temporary directory. Created when missing; empty when none can be had.
std::string fallbackDirectory();

/// Where writeRescueFile put a rescue.
struct RescueCopy {
    /// The file; for a rescue in parts, the name that the parts add ".part1", ".part2", ... to,
    /// numbered to one width so that a shell's "NAME".part* takes them in order.
    std::string name;
    /// 0 for a single file; else how many parts there are.
    uint32_t parts = 0;
};

/// Writes bytes to a new file readable by the user alone, named path with ".rescued" and, when
/// that is taken, a number added, so that no earlier file is overwritten; when that cannot be
/// done beside path, in fallbackDirectory() under path's full name with '/' as '%'. When the
/// file-size limit forbids one file of that size, the bytes are written in parts each within
/// it, in that order. Sets written; returns an empty string, or why no place could take it.
std::string writeRescueFile(const std::string& path, const std::string& bytes, RescueCopy& written);

/// Where a rescue went, as a message says it: the file's name in quotes, or the parts' names
/// and how to join them.
std::string rescueLocation(const RescueCopy& copy);

/// Temporary files and backups that an interrupted save of path left, beside its target or in
/// the fallback directory.
std::vector<std::string> findLeftovers(const std::string& path);

} // namespace tavik
