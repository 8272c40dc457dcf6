// A simulated mail program: inspectors that show received mail or mail being written, with a
// Word editor whose view sits in the inspector's frame behind the container chain, and the
// events NewInspector and Activate.
#pragma once

#include "MemoryWord.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

/// What an inspector shows.
enum class OutlookItemKind { Mail, Contact };

class MemoryInspector {
public:
    OutlookItemKind kind = OutlookItemKind::Mail;
    bool sent = false;
    /// 4: Word; anything else the program's own editors.
    int32_t editorType = 4;
    std::u16string caption;
    /// The Word editor's document; null for the program's own editors.
    MemoryDocument* document = nullptr;
    WindowHandle frame = 0;
    /// The InspectorEvents subscriber's Activate.
    std::function<void()> onActivate;
};

class MemoryOutlook {
public:
    explicit MemoryOutlook(MemoryPlatform& platform) : platform_(platform), word_(platform) {}
    ~MemoryOutlook();
    MemoryOutlook(const MemoryOutlook&) = delete;
    MemoryOutlook& operator=(const MemoryOutlook&) = delete;

    /// The Word behind every mail editor: its application, its events, its message loop.
    MemoryWord& word() { return word_; }
    std::u16string version = u"16.0.0.0";
    /// The InspectorsEvents subscriber's NewInspector.
    std::function<void(MemoryInspector&)> onNewInspector;

    /// The user opens an item: NewInspector fires, its frame appears and it is activated. A
    /// mail in the Word editor gets a document of paragraphs separated by "\n".
    MemoryInspector& open(OutlookItemKind kind, bool sent, const char16_t* subject,
                          const char16_t* text);
    /// The inspector's frame comes to the front: its pane takes the focus, Activate fires.
    void activate(MemoryInspector& inspector);
    uint32_t inspectorCount() const { return static_cast<uint32_t>(inspectors_.size()); }
    /// References to the document beyond those of its application and its windows.
    uint32_t extraReferences(MemoryDocument& document) const;

private:
    void placeEditor(MemoryInspector& inspector);

    MemoryPlatform& platform_;
    MemoryWord word_;
    std::vector<std::unique_ptr<MemoryInspector>> inspectors_;
};

} // namespace tavik
