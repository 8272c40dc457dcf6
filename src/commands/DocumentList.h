// The documents the editors have been active in, with the order of their most recent use, and
// what the engine asks the front end to do with documents once the key that asked returns.
#pragma once

#include "CommandServices.h"
#include "document/Host.h"
#include "document/Positions.h"
#include "foundation/WideString.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavik {

class WindowEditor;

struct DocumentEntry {
    HostRef<HostDocument> document;
    /// Where the cursor stood after the last key handled in the document's window.
    MatchPos cursor;
    /// A switch to the entry is under way: the cursor goes to the position above when the
    /// document's window is next active.
    bool restore = false;
};

/// What the front end carries out; a document's window, and with it its editor, may go away
/// with a request, so none is carried out while a key is handled in it.
enum class DocumentAction : int32_t {
    Activate,
    Save,
    /// Closes the document; ask: first ask about unsaved text, as the host's close does.
    Close,
    SaveAndClose,
    SaveAll,
    CloseAll,
    /// path: the file to open; empty: ask for one, as the host's open dialog does.
    Open,
    New,
};

struct DocumentRequest {
    DocumentAction action = DocumentAction::Activate;
    /// The document of Activate, Save, Close and SaveAndClose.
    HostRef<HostDocument> document;
    /// A file name given after the command, taken as it stands.
    WideString path;
    bool ask = true;
};

/// What the commands that save or close a document show in a mail message, which the mail
/// editor sends or closes itself.
inline constexpr const char* kMailRefusal = "Command not available in Outlook. Please use "
                                            "Ctrl-Return to send, or Ctrl-F4 to close window.";
bool inMailMessage(WindowEditor& editor);

/// The action's name in records of what the host was asked to do.
const char* documentActionName(DocumentAction action);

class DocumentList {
public:
    /// A key is about to be handled in the document's window: a new document gets an entry,
    /// and one that was not the last becomes the most recent. The position to put the cursor
    /// at when a switch to it is under way.
    std::optional<LineCol> enter(HostDocument* document);
    /// The key was handled: the entry keeps the cursor.
    void keepCursor(const HostDocument* document, LineCol cursor);

    /// The index of the document's entry, or -1.
    int32_t find(const HostDocument* document) const;
    uint32_t count() const { return static_cast<uint32_t>(entries_.size()); }
    const DocumentEntry& entry(uint32_t index) const { return entries_[index]; }
    /// The entry used before the newest, or the first when fewer than two were used; -1 when
    /// there is none.
    int32_t previous() const;
    /// Drops an entry; the higher ones move down by one.
    void remove(uint32_t index);

    void request(DocumentRequest request) { requests_.push_back(std::move(request)); }
    /// The requests made since the last call, oldest first.
    std::vector<DocumentRequest> takeRequests();

    /// Switches to the entry at index: the jump list keeps the cursor, the front end is asked
    /// to activate the document's window and its cursor goes to the entry's position. False
    /// when the document can no longer be shown.
    bool switchTo(CommandServices& services, WindowEditor& editor, uint32_t index);
    /// From the current document's entry, the entry steps places on (back when negative),
    /// wrapping, and then each following one until a switch succeeds or the walk is back.
    bool switchBy(CommandServices& services, WindowEditor& editor, int32_t steps);

private:
    std::vector<DocumentEntry> entries_;
    /// Entry indices, the most recently used last.
    std::vector<uint32_t> recent_;
    const HostDocument* last_ = nullptr;
    std::vector<DocumentRequest> requests_;
};

} // namespace tavik
