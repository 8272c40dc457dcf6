// One document in the in-memory host, shown in one window and served by the engine: the
// wiring that the key tool, the case tests and the terminal front end share.
#pragma once

#include "config/Settings.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"
#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <functional>
#include <memory>
#include <string>

namespace tavik {

class MemorySession {
public:
    /// Paragraphs of the main text, separated by "\n".
    explicit MemorySession(TextSpan text);
    /// Paragraphs of the main text, one at a time.
    explicit MemorySession(const DocumentText::LineSource& lines);
    ~MemorySession();
    MemorySession(const MemorySession&) = delete;
    MemorySession& operator=(const MemorySession&) = delete;

    /// Places the host selection before the first key (1-based line, 0-based column).
    void placeCursor(LineCol lc) { placeSelection(lc, lc); }
    /// Selects [start, end) in the host, as a mouse drag would; the next key follows it.
    void placeSelection(LineCol start, LineCol end);
    /// Delivers one key as a keyboard would: through the engine, and to the host, which acts
    /// on it as the word processor does, when the engine leaves it there. Returns whether the
    /// engine consumed it.
    bool typeKey(KeyStroke key);
    /// Delivers one key of key notation as a keyboard sends it: a capital letter with Shift.
    bool typeNotationKey(KeyStroke key);
    /// The time-out of a pending mapping, as when the user stops typing.
    void fireTimeout();
    /// Types keys written in key notation, a capital letter with Shift held as a keyboard
    /// sends it, then lets the mapping time-out pass once when it is on; returns the key count.
    uint32_t typeKeys(TextSpan notation);

    Settings& settings() { return settings_; }
    MemoryPlatform& platform() { return platform_; }
    MemoryApplication& app() { return app_; }
    MemoryDocument& document() { return *doc_; }
    MemoryWindow& window() { return *window_; }
    WindowEditor& editor() { return *editor_; }
    CommandEngine& engine() { return *engine_; }

    /// The main text, one paragraph per element.
    std::vector<std::u16string> lines() const;
    /// Calls fn with each paragraph of the main text, in order, without its mark.
    void forEachLine(const std::function<void(const std::u16string&)>& fn) const;
    /// The engine's cursor.
    LineCol cursor() { return editor_->cursorRecord().cursor; }
    /// "NORMAL", "INSERT", "REPLACE", "VISUAL", "VISUAL LINE" or "VISUAL BLOCK".
    const char* modeName() const;
    std::u16string status() const;

private:
    Settings settings_;
    MemoryPlatform platform_;
    MemoryApplication app_;
    HostRef<MemoryDocument> doc_;
    HostRef<MemoryWindow> window_;
    std::unique_ptr<CommandEngine> engine_;
    std::unique_ptr<WindowEditor> editor_;
};

} // namespace tavik
