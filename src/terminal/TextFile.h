// Text files as documents: loading UTF-8 text, one paragraph per line, and saving it back
// atomically beside the original with the original's permissions.
#pragma once

#include <string>

namespace tavik {

/// What opening a file gave.
enum class LoadOutcome { Loaded, Missing, Refused };

struct LoadedFile {
    LoadOutcome outcome = LoadOutcome::Refused;
    /// The paragraphs, separated by "\n", without the final line feed.
    std::u16string text;
    /// Whether the last line ended with a line feed; saving keeps it that way.
    bool finalNewline = true;
    /// Why the file was refused.
    std::string error;
};

/// Reads path; a missing file is an empty document, a directory, an unreadable file or one
/// that is not UTF-8 text is refused.
LoadedFile loadTextFile(const std::string& path);

/// The bytes a story's text (every paragraph ending with its mark, '\r') is saved as.
std::string fileBytes(const std::u16string& storyText, bool finalNewline);

/// Writes bytes to a temporary file beside path and renames it over path, keeping the
/// permissions of the file it replaces. Returns an empty string, or why it failed.
std::string saveFileAtomically(const std::string& path, const std::string& bytes);

/// Writes bytes to a new file readable by the user alone, named path with ".rescued" and, when
/// that exists, a number added, so that no earlier file is overwritten. Sets written to the
/// name used; returns an empty string, or why it failed.
std::string writeRescueFile(const std::string& path, const std::string& bytes,
                            std::string& written);

} // namespace tavik
