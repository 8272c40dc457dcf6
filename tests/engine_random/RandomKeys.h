// Seeded random keys for a whole session: motions, every command, INSERT typing, undo and
// macros, with edits and mouse selections made in the host between keys. The random-key suites
// share them and add their own checks after every key.
#pragma once

#include "session/MemorySession.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tavik {

/// A crash or a key that never returns ends the program before any assertion can speak: from
/// now on the step last noted is printed then.
void noteCrashes();
void noteStep(const std::string& step);

/// Far more than any key takes in the sanitizer build; a key still running then is hung.
inline constexpr unsigned kKeySeconds = 10;

/// The motion keys of the pools, and the counts too large for any document.
std::span<const char* const> motionKeys();
std::span<const char* const> hugeCounts();

/// Splitmix64, so that a seed gives the same keys with every compiler and standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint32_t below(uint32_t n) {
        state_ += 0x9E3779B97F4A7C15u;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<uint32_t>((z ^ (z >> 31)) % n);
    }
    bool percent(uint32_t p) { return below(100) < p; }
    const char* pick(std::span<const char* const> items) {
        return items[below(static_cast<uint32_t>(items.size()))];
    }

private:
    uint64_t state_;
};

/// A document the runs start from: its text, its pane geometry and what the host adds to it.
struct StartDocument {
    const char* name;
    const char16_t* text;
    int32_t columns;
    int32_t rows;
    bool (*setup)(MemoryDocument&);
};

bool noSetup(MemoryDocument&);

/// One run of a suite: a document of its table, with the two settings that change most.
struct RunParam {
    uint32_t document;
    bool winWordWrap;
    bool hostTyping;
};

/// Runs over each of a table's documents with WinWordWrap and the host's typing both on and
/// both off, and with `mixed` also WinWordWrap alone.
std::vector<RunParam> runsOver(std::span<const StartDocument> documents, bool mixed);

/// A run's test name: its document's, then its settings.
std::string runName(std::span<const StartDocument> documents, const RunParam& run);

/// One session typed at by random keys.
class RandomRun {
public:
    /// A run of the given document and settings, seeded by them, by TAVIK_RANDOM_ROUND (0
    /// when unset, as CI runs it) and by the suite's salt, which keeps suites' seeds apart.
    RandomRun(const StartDocument& start, const RunParam& param, uint32_t salt);

    MemorySession& session() { return session_; }

    /// Types keys until `keys` were typed or the one document closed, checking after each key
    /// the session's soundness and then `check`; the first problem found, told with the seed,
    /// the key and the steps that led there, or an empty string.
    std::string run(uint32_t keys, const std::function<std::string()>& check);

private:
    const MemoryStory& story();
    std::string nextStep();
    std::string count();
    std::string countAndMotion();
    std::string token();
    std::string insertCommand();
    std::string operatorCommand();
    LineCol randomPlace();
    TextPos outsidePair(TextPos pos, bool after);
    void actInHost();

    uint64_t seed_;
    Random random_;
    MemorySession session_;
    uint32_t keysTyped_ = 0;
    std::string history_;
};

} // namespace tavik
