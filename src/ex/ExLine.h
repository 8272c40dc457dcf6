// Running one ex command line: what the ex layer may use of the engine, and what it asks of
// the engine when the line returns.
#pragma once

#include "ExError.h"
#include "SubstituteMemory.h"
#include "commands/CommandServices.h"
#include "document/Positions.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"
#include "vocabulary/KeyStroke.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {

class WindowEditor;
struct ExServices;

/// A command that waits for the user's answers: the engine hands it the keys that follow,
/// one at a time, until it no longer waits. Its edits stay in the line's undo step.
class ExPending {
public:
    virtual ~ExPending() = default;
    /// Takes one key as an answer; the error is the one to show.
    virtual ExError answer(ExServices& ex, KeyStroke key) = 0;
    virtual bool waiting() const = 0;
    /// The question for the status line.
    virtual TextSpan question() const = 0;
    /// The text the question is about, selected while it is asked.
    virtual MotionRange asked() const = 0;
};

/// What the substitutes run by :g add up, reported once when the walk ends.
struct SubstituteTally {
    uint32_t substitutions = 0;
    uint32_t lines = 0;
    /// Some substitute found a match.
    bool matched = false;
    bool ran = false;
    /// A substitute had the n flag: the figures count matches.
    bool countOnly = false;
    /// A substitute had the e flag: finding no match is no error.
    bool quiet = false;
};

/// What the engine does for the line after its undo group closed.
enum class HistoryRequest { None, Undo, Redo };

/// The engine's side of :normal.
class NormalKeys {
public:
    virtual ~NormalKeys() = default;
    /// Runs keys as typed in NORMAL mode at the cursor, mappings applying when remap is set; a
    /// command they leave unfinished ends as by Esc. False, with nothing run, when they would
    /// pass the engine's bound on fed keys or on nested runs.
    virtual bool runKeys(TextSpan keys, bool remap) = 0;
};

struct ExServices {
    ExServices(CommandServices& s, WindowEditor& e, SubstituteMemory& m)
        : services(s), editor(e), memory(m) {}

    CommandServices& services;
    WindowEditor& editor;
    SubstituteMemory& memory;
    /// A message to show when the line succeeds (the count of substitutions).
    WideString notice;
    /// Set by a command that asks before it goes on; the engine routes the next keys to it.
    std::unique_ptr<ExPending> pending;
    /// Inside :g: the substitutes add to it instead of reporting, and :g is not run again
    /// with a range.
    SubstituteTally* tally = nullptr;
    bool inGlobal = false;
    /// Lines for the output area, in order; the engine prints them when the line returns.
    std::vector<WideString> printed;
    HistoryRequest history = HistoryRequest::None;
    /// Turn the hlsearch option off, which removes the search highlighting.
    bool clearHighlight = false;
    /// The options ":set" writes: the engine's and the current document's copy.
    EditorOptions* options = nullptr;
    EditorOptions* documentOptions = nullptr;
    /// What ":version" shows.
    TextSpan versionText;
    /// Null where no keys can be run: :normal then does nothing.
    NormalKeys* normalKeys = nullptr;
};

/// Parses and runs one ex command line (the text after ":"); the error, if any, is the one
/// whose message the engine shows.
ExError runExLine(ExServices& services, TextSpan text);

/// The & key: the last substitute pattern and replacement over count lines from the cursor
/// line (one for a count of 0), with no flags.
ExError repeatSubstituteOnLine(ExServices& services, int32_t count);

/// The line is :u or :red, which walk the undo history and so must not be an undo step.
bool exLineWalksHistory(TextSpan text);

/// The abbreviation rule: typed begins with the whole abbreviation, and what follows it is a
/// prefix of rest. Case-sensitive.
bool matchName(TextSpan typed, const char* abbreviation, const char* rest);

} // namespace tavik
