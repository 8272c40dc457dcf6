// Running one ex command line: what the ex layer may use of the engine, and what it asks of
// the engine when the line returns.
#pragma once

#include "ExError.h"
#include "commands/CommandServices.h"
#include "foundation/TextSpan.h"
#include "foundation/WideString.h"

#include <vector>

namespace tavik {

class WindowEditor;

/// What the engine does for the line after its undo group closed.
enum class HistoryRequest { None, Undo, Redo };

struct ExServices {
    ExServices(CommandServices& s, WindowEditor& e) : services(s), editor(e) {}

    CommandServices& services;
    WindowEditor& editor;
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
};

/// Parses and runs one ex command line (the text after ":"); the error, if any, is the one
/// whose message the engine shows.
ExError runExLine(ExServices& services, TextSpan text);

/// The line is :u or :red, which walk the undo history and so must not be an undo step.
bool exLineWalksHistory(TextSpan text);

/// The abbreviation rule: typed begins with the whole abbreviation, and what follows it is a
/// prefix of rest. Case-sensitive.
bool matchName(TextSpan typed, const char* abbreviation, const char* rest);

} // namespace tavik
