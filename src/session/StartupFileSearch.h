// Finding the startup command file on this platform, reading it and running it on the engine.
#pragma once

#include "engine/CommandEngine.h"
#include "ex/StartupFile.h"

#include <string>
#include <vector>

namespace tavik {

/// The first of HOME/.tavikwrc, HOME/_tavikwrc, DIR/.tavikwrc and DIR/_tavikwrc (DIR the
/// executable's directory) that is a regular file open for reading; empty when none is.
/// An unset or empty HOME, or an empty DIR, is skipped.
std::string findStartupFile(const char* home, const std::string& executableDir);

/// The directory of the running executable, ending with "/"; empty when it cannot be told.
std::string executableDirectory();

struct StartupOutcome {
    /// The error lines, in UTF-8, as the output area holds them.
    std::vector<std::string> errors;
    /// Why the file could not be run at all; empty when it ran.
    std::string problem;
};

/// Reads the file and runs it on the engine (see CommandEngine::runStartupFile).
StartupOutcome loadStartupFile(CommandEngine& engine, const std::string& path);

} // namespace tavik
