// The startup command file: its table of the commands allowed there, one line at a time, and
// the whole file's text with an error line for each line that fails.
#pragma once

#include "ConfigCommands.h"

#include <cstddef>
#include <vector>

namespace tavik {

/// Files larger than this are not read: a startup file is a few lines of configuration.
inline constexpr size_t kMaxStartupFileBytes = 64u << 20;

/// The longest line the file holds; a longer one is read as several lines.
inline constexpr size_t kStartupLineBytes = 65535;

/// Runs one line (no ":" before it): blanks only succeed; an address, a command outside the
/// startup table or a "!" after a command without a "!" form fails. A command of the table
/// makes the line succeed whatever the command reports.
bool runStartupLine(ConfigTargets& targets, TextSpan line);

/// Runs every line of the file's bytes (UTF-8; a bad byte reads as U+FFFD), each without its
/// line ending and a leading ":", and returns one line "Error processing PATH: line N" for
/// each line that failed. Empty lines count for the numbers.
std::vector<WideString> runStartupText(ConfigTargets& targets, const char* bytes, size_t size,
                                       TextSpan path);

} // namespace tavik
