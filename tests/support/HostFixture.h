// A document in the in-memory host, shown in one window served by a WindowEditor.
#pragma once

#include "document/WindowEditor.h"
#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <memory>
#include <string>

namespace tavik {

class HostFixture {
public:
    /// Lines separated by "\n"; each becomes one paragraph of the main text.
    explicit HostFixture(const std::u16string& text);
    ~HostFixture();

    MemoryPlatform& platform() { return platform_; }
    MemoryApplication& app() { return app_; }
    MemoryDocument& host() { return *doc_; }
    MemoryWindow& window() { return *window_; }
    WindowEditor& editor() { return *editor_; }
    TextDocument main() { return editor_->document(story::kMainText); }

    /// The main story's text with paragraphs separated by "\n" (the final mark left out).
    std::u16string text(int32_t story = story::kMainText);
    /// Puts the host selection at a position of the main story.
    void select(TextPos start, TextPos end);

private:
    MemoryPlatform platform_;
    MemoryApplication app_;
    HostRef<MemoryDocument> doc_;
    HostRef<MemoryWindow> window_;
    std::unique_ptr<WindowEditor> editor_;
};

/// Renders a LineCol for test messages.
std::string show(LineCol lc);

} // namespace tavik
