// A day in the simulated word processor with the add-in loaded: the application with its
// documents and command bars, the add-in connected to its events, and what the user does with
// keyboard and mouse.
#pragma once

#include "CommandBarViews.h"
#include "host/AddIn.h"
#include "memoryhost/MemoryWord.h"
#include "platform/MemoryPlatform.h"

#include <string>
#include <vector>

namespace tavik {

/// The word processor's events as a connection point over the simulated application.
class WordEventSource final : public ApplicationEventSource {
public:
    explicit WordEventSource(MemoryWord& word) : word_(word) {}
    Status advise(ApplicationEventSink* sink) override;
    Status unadvise() override;
    /// Makes the next advise fail.
    void failNextAdvise() { failAdvise_ = true; }
    bool advised() const { return advised_; }

private:
    MemoryWord& word_;
    bool failAdvise_ = false;
    bool advised_ = false;
};

/// The word processor's window and document calls over the simulated application.
class WordControlView final : public WordControl {
public:
    explicit WordControlView(MemoryWord& word) : word_(word) {}
    Status activateWindow(HostWindow* window) override;
    Status addDocument() override;
    Status openDocument(TextSpan path) override;

private:
    MemoryWord& word_;
    uint32_t added_ = 0;
};

class WordDay {
public:
    WordDay();
    ~WordDay();

    /// Opens a document before the add-in starts; paragraphs separated by "\n".
    MemoryDocument& open(const char16_t* name, const char16_t* text);
    /// Starts the add-in as the word processor does at its start-up.
    Status startAddIn();

    std::u16string text(MemoryDocument& document) const;
    MemoryWindow& windowOf(MemoryDocument& document) { return *document.window(1); }
    WindowHandle paneOf(MemoryDocument& document) { return windowOf(document).paneWindow(1); }
    /// The key messages that reached a pane's own procedure since the last clear.
    std::vector<uint32_t> keyMessagesAt(WindowHandle pane) const;
    const char* modeName() const;

    Settings settings;
    MemoryPlatform platform;
    MemoryWord word{platform};
    WordEventSource events{word};
    WordControlView control{word};
    MemoryCommandBars bars;
    WordCommandBars barSource{bars};
    AddIn addIn{settings, platform, platform, platform, platform};
};

} // namespace tavik
