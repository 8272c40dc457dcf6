// The terminal's word processor: the open documents, one window each, served by one engine.
// It routes keys and mouse reports as the word processor and its keyboard hook would, saves
// documents to their files and asks before closing one with unsaved changes.
#pragma once

#include "KeyDecoder.h"
#include "ScreenGrid.h"
#include "SettingsScreen.h"
#include "TextFile.h"
#include "config/Settings.h"
#include "document/WindowEditor.h"
#include "engine/CommandEngine.h"
#include "host/PassThrough.h"
#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

/// The front end's own keys, which the host keeps for itself.
inline constexpr uint32_t kHelpKey = kVkF1;
inline constexpr uint32_t kSaveKey = kVkF1 + 1;
inline constexpr uint32_t kNextDocumentKey = kVkF1 + 5;
inline constexpr uint32_t kQuitKey = kVkF1 + 9;
// kSettingsKey (F3) opens the settings screen.

std::u16string toUtf16(const std::string& text);
TextSpan spanOf(const std::u16string& text);

/// One document with its window and the engine's per-window state.
struct OpenDocument {
    HostRef<MemoryDocument> document;
    HostRef<MemoryWindow> window;
    std::unique_ptr<WindowEditor> editor;
    /// The file it is saved to; empty for the sample document.
    std::string path;
    /// How the file's lines were written, for saving the unedited ones the same way.
    std::shared_ptr<const FileFormat> format = std::make_shared<FileFormat>();
    /// fileTextDigest of the document as last loaded or saved.
    UnitDigest saved;
    /// The file as it was read or last saved here, to notice another program's changes.
    FileStamp stamp;
    /// Another document of the same file was saved over the text saved from this one.
    /// The answer of the last look for unsaved changes, and the document's change count then:
    /// the strip asks at every redraw, and the look compares the whole text.
    mutable bool unsavedSeen = false;
    mutable uint64_t changesSeen = UINT64_MAX;
    bool overwritten = false;
    bool sample = false;
};

/// The digest of the main text as a text file holds it (paragraphs ending with '\r', each
/// indent step as kIndentColumns leading blanks), which the story keeps up to date as it is
/// edited: telling whether a document is still what was saved needs no second copy of it.
UnitDigest fileTextDigest(const MemoryDocument& document);
/// The bytes saving the document writes, and a rescue too; lossy as fileBytes tells it.
std::string savedBytes(const OpenDocument& document, bool& lossy);

class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    /// Opens a file as loaded (Loaded or Missing) under its path.
    OpenDocument& openFile(const std::string& path, LoadedFile file);
    /// Opens the sample document, which has no file.
    OpenDocument& openSample();
    /// Makes the first document opened the one shown, as it is when the program starts.
    void showFirstDocument();

    /// The program ends when no document is left.
    bool finished() const { return documents_.empty(); }
    OpenDocument& active() { return *documents_[active_]; }
    int32_t documentCount() const { return static_cast<int32_t>(documents_.size()); }

    /// Follows the terminal's size: the panes of every window share its rows.
    void resize(int32_t columns, int32_t rows);
    void handleKey(KeyStroke key);
    void handleMouse(const MouseEvent& mouse);
    /// Milliseconds the engine's pending keys may wait for the next key; -1 when none wait.
    int32_t mappingWait() const;
    void fireMappingTimeout();
    /// Composes the active window into grid, resized to the terminal.
    void compose(ScreenGrid& grid);

    bool hasUnsavedChanges(const OpenDocument& document) const;
    /// Saves to the document's file; false, with the reason on the status line, on failure.
    /// A file that is read-only or was changed on disk since it was read is not overwritten
    /// before a question in the status strip has been answered yes (false meanwhile).
    bool save(OpenDocument& document);
    /// Whether a question waits for its answer in the status strip.
    bool asking() const { return prompt_ != Prompt::None; }
    /// The program must end: every document with unsaved changes is written, as saving would
    /// write it, to a rescue file beside its own (the sample's in the working directory), or
    /// when that fails in the private fallback directory; in parts when the file-size limit
    /// forbids one file. One line per document says where its text went (and how to join
    /// parts) or why it could not be kept.
    std::vector<std::string> rescueUnsaved();

    /// Gives the next key to a modal question, the screen drawn first so that the question is
    /// seen; false when no key can come.
    using KeySource = std::function<bool(KeyStroke& key)>;
    /// Message boxes become questions in the status strip, answered from source: y is yes, n
    /// or Esc no, and other keys wait, as in a modal message box. Until then they answer as the
    /// platform is set.
    void useKeySource(KeySource source);

    Settings& settings() { return settings_; }
    /// The file the settings are kept in, whose failure to save the settings screen tells.
    void useSettingsFile(SettingsFile& file) { settingsFile_ = &file; }
    bool settingsScreenOpen() const { return settingsScreen_.isOpen(); }
    MemoryPlatform& platform() { return platform_; }
    MemoryApplication& app() { return app_; }
    CommandEngine& engine() { return *engine_; }

private:
    enum class Prompt {
        None,
        SaveChanges,
        DiscardSample,
        OverwriteChanged,
        OverwriteReadOnly,
        OverwriteLossy,
        Leftover,
        FileName
    };
    enum class SaveOutcome { Saved, Failed, Asked };

    /// Saves the active document unless a check asks first; closeAfter closes it once saved
    /// after the answer.
    SaveOutcome saveActive(bool closeAfter, bool changedAnswered, bool readOnlyAnswered);
    /// Asks before a save that would write U+FFFD for bytes the file had; true when asked.
    bool askBeforeLossySave(OpenDocument& document);
    /// Says on opening that a file holds bytes that are not UTF-8.
    void warnAboutBytes(const OpenDocument& document);
    /// Asks about the next leftover of an interrupted save, if any.
    void askAboutLeftover();
    void answerLeftover(KeyStroke key);
    /// The other open document holding the same file as document, or null.
    const OpenDocument* sameFileAs(const OpenDocument& document) const;

    OpenDocument& open(TextSpan name, const std::function<void(MemoryDocument&)>& fill);
    /// Saving writes the document's text to its path.
    void attachFile(OpenDocument& entry);

    // What commands asked to be done with documents (WorkspaceRequests.cpp).
    /// Carries out the engine's requests in order, until one asks a question in the strip;
    /// the rest wait for its answer.
    void carryOutRequests();
    void carryOut(const DocumentRequest& request);
    /// A message box asked in the middle of a command: its answer, or 0 when no key came.
    int32_t askModally(TextSpan question);
    /// Makes the document holding host the active one; false when none does.
    bool selectDocument(const HostDocument* host);
    /// :w FILE: a document without a file takes it; another document writes a copy there.
    void saveAs(const std::string& path, bool ask);
    void openNamed(const std::string& path);
    void answerFileName(KeyStroke key);
    void showFileNamePrompt();
    bool frontEndKey(KeyStroke key);
    /// F1: the terminal's own keys, then what each NORMAL mode key does.
    void listKeys();
    /// The word processor's own handling of a key; pastEngine when the pass-through rules sent
    /// it by the engine.
    void hostKey(KeyStroke key, bool pastEngine);
    void requestQuit();
    void answerPrompt(KeyStroke key);
    void closeActive();
    /// Whether key may end a search: Enter on the search line, or n or N.
    bool searchKey(KeyStroke key) const;
    /// A search that beeped without a word says that the pattern was not found.
    void sayWhenNotFound(const std::u16string& pattern, uint32_t beepsBefore);
    /// Drops the active document when a command closed it in the host (ZZ).
    void dropClosedDocument();
    /// A terminal row: the pane whose text or strip it shows and the row within that pane.
    struct PaneRow {
        int32_t pane = 0;
        int32_t row = 0;
        bool onStrip = false;
    };
    /// Shares the rows out among the window's panes, each with its strip below it.
    void layoutPanes(MemoryWindow& window);
    /// The pane with the focus is the active pane of the active document's window.
    void focusActivePane();
    /// The first terminal row of the index-th pane of the active window.
    int32_t paneTop(int32_t index);
    PaneRow paneRowAt(int32_t row);
    /// The position shown at a row of the active pane (clamped to its rows) and a column.
    TextPos positionAtCell(int32_t row, int32_t column);
    void showMessage(const std::string& text);
    void showDocumentName();

    Settings settings_;
    OnOffSwitch onOff_;
    MemoryPlatform platform_;
    MemoryApplication app_;
    std::unique_ptr<CommandEngine> engine_;
    std::vector<std::unique_ptr<OpenDocument>> documents_;
    size_t active_ = 0;
    int32_t columns_ = 80;
    int32_t rows_ = 24;
    Prompt prompt_ = Prompt::None;
    TextPos dragAnchor_ = -1;
    std::string saveError_;
    bool closeAfterSave_ = false;
    /// The question about bytes that are not UTF-8 was answered yes for the save under way.
    bool lossyAnswered_ = false;
    /// Temporary files and backups of interrupted saves still to be asked about.
    std::vector<std::string> leftovers_;
    std::deque<DocumentRequest> requests_;
    /// The file name typed so far for :e.
    std::u16string fileName_;
    int32_t newDocuments_ = 0;
    SettingsScreen settingsScreen_;
    SettingsFile* settingsFile_ = nullptr;
    KeySource keySource_;
};

} // namespace tavik
