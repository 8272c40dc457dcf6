// The one vi engine shared by every window: the mode, the half-typed command, the pending-key
// queue, macro recording, the options and the view state, and the entry points for keys.
#pragma once

#include "CommandParser.h"
#include "KeyContext.h"
#include "commands/CommandContext.h"
#include "commands/DocumentList.h"
#include "commands/InsertSession.h"
#include "commands/RegisterStore.h"
#include "config/Settings.h"
#include "document/HostSelection.h"
#include "ex/ExLine.h"
#include "foundation/GrowArray.h"
#include "foundation/WideString.h"
#include "motions/ViewState.h"
#include "platform/Platform.h"
#include "vocabulary/EditorOptions.h"
#include "vocabulary/KeyStroke.h"
#include "vocabulary/Mode.h"
#include "vocabulary/ParsedCommand.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace tavik {

class WindowEditor;

/// A key waiting to be interpreted; keys from a mapping's right-hand side may not be mapped
/// again when the mapping says so.
struct PendingKey {
    KeyStroke key;
    bool remapAllowed = true;
    /// Fed by a mapping or a register rather than typed: a failing command drops it.
    bool fed = false;
};

/// What the mapping layer says about the head of the queue.
enum class MappingOutcome { NoMapping, Waiting, Matched };

/// The timer that decides a pending mapping when the user stops typing.
inline constexpr uintptr_t kMappingTimerId = 1953066345;

/// The mapping expansions one drain may make: a mapping that produces its own keys again
/// (":map x yx") ends there with a beep.
inline constexpr uint32_t kMaxMappingExpansions = 1000;

/// The keys that executed registers may feed while one typed key is drained. It bounds the
/// memory of a huge count and the time of a macro that executes itself, which would otherwise
/// hold the host's thread, where nothing can interrupt it, for ever.
inline constexpr uint32_t kMaxMacroKeys = 1000000;

/// How deep :normal may run within :normal (through a mapping or a register, say), as deep as
/// vim nests ex commands: deeper runs fail instead of exhausting the host thread's stack.
inline constexpr uint32_t kMaxNormalDepth = 200;

class CommandEngine {
public:
    CommandEngine(Settings& settings, Platform& platform);
    CommandEngine(const CommandEngine&) = delete;
    CommandEngine& operator=(const CommandEngine&) = delete;

    // The entry points from the host: keys, the timer, clicks and the host's own keys. Each
    // is an allocation barrier: an allocation failure inside it (WideString, the standard
    // containers and key notation throw std::bad_alloc, the program's only exception) ends
    // there, with the engine put back in a sound state, and is reported.

    /// A key typed into the editor's window; true when it was consumed and must not reach the
    /// host (also when an allocation failure abandoned it half-done).
    bool handleKey(WindowEditor& editor, KeyStroke key);
    /// The window's mapping timer fired: the pending keys are decided as typed.
    void handleMappingTimeout(WindowEditor& editor);

    bool keyIn(KeyStroke key, KeyContext& context);
    bool drainKeys(KeyContext& context, bool timedOut);
    /// :normal: runs keys as typed in NORMAL mode at once, with the queued keys set aside, and
    /// ends what they leave unfinished as Esc does. A run from a key typed or fed has a key
    /// budget of its own; a run within a run charges its keys to the budget it runs in. False,
    /// with nothing run, past that budget or kMaxNormalDepth.
    bool runNormalKeys(TextSpan keys, bool remap, KeyContext& context);
    bool processKey(KeyStroke key, KeyContext& context);
    /// Puts keys at the front of the queue, in order (mappings, executed registers).
    void pushKeysFront(const GrowArray<KeyStroke>& keys, bool remapAllowed);
    /// Follows a selection the user made in the host: VISUAL when it is not empty.
    void adoptSelection(KeyContext& context);
    /// In INSERT mode or on the command line, keys type text.
    bool isTypingText() const;
    bool statusVisible() const;
    CaretShape caretShape() const;
    /// What the host is to show of the editor's cursor or VISUAL selection now; a front end
    /// that writes the cursor itself starts from it.
    SelectionRequest selectionRequest(WindowEditor& editor) const;
    /// The caret the last selection written after a key asked for.
    const CaretRequest& lastCaret() const { return lastCaret_; }

    // Messages and the output area.
    void showMessage(TextSpan text);
    void showMessage(AsciiSpan text);
    void clearMessage();
    /// A command could not act: one system beep when the Beep setting is on, and the keys a
    /// register or a mapping still had queued are dropped, so that a macro ends there.
    void beep();
    /// Adds a line to the output area, which then waits for a key.
    void printLine(TextSpan text);
    void dismissOutput();
    bool waitingForKey() const { return waitingForKey_; }
    const std::vector<WideString>& outputLines() const { return outputLines_; }

    // INSERT and REPLACE modes.
    /// A command's INSERT request takes effect: mark "[" at the cursor, the record cleared
    /// with the placement stored, the placement applied, INSERT mode entered.
    void beginInsert(WindowEditor& editor, InsertWhere placement, bool replace, bool firstTime);
    /// One key typed in INSERT mode other than Esc and Ctrl-C.
    void insertKey(KeyStroke key, KeyContext& context);
    /// Esc or Ctrl-C in INSERT mode: the repetitions, the block copy, NORMAL mode.
    void leaveInsert(KeyContext& context);
    /// The host's cursor moved elsewhere during INSERT mode: typing begins afresh there.
    void restartInsert(KeyContext& context);
    /// Plays the INSERT-repeat record times times (at least once); the placement is applied
    /// as the first time only for the first of them and only when firstTime is set.
    void playInsert(WindowEditor& editor, int32_t times, bool firstTime);
    InsertRepeatRecord& insertRepeat() { return insert_.record(); }
    InsertState& insertState() { return insert_.state(); }
    /// The host acted on a key that handleKey left to it (the key's release): the engine
    /// follows the selection, which in INSERT mode moved by the key and leaves INSERT mode
    /// going on. Every front end calls it, so that the next key sees only the user's moves.
    void followHostKey(WindowEditor& editor);
    /// The host is about to handle a key itself: what it may change with the key is forgotten
    /// first. handleKey calls it for the keys it leaves; a front end calls it for the keys its
    /// pass-through rules send past the engine.
    void hostTakesKey(WindowEditor& editor, KeyStroke key);
    /// The user placed the host selection with a click or a drag: the engine follows it at
    /// once, into VISUAL mode or, in INSERT mode, to a fresh start of the typing there.
    void followHostClick(WindowEditor& editor);
    /// The same, deferred to the next key, also one that the host types in INSERT mode.
    void userMovedSelection() { userMovedSelection_ = true; }

    RegisterStore& registers() { return registers_; }

    // Documents.
    DocumentList& documentList() { return documents_; }
    /// What commands asked the front end to do with documents since the last call; the front
    /// end carries them out once the key that asked has returned.
    std::vector<DocumentRequest> takeDocumentRequests() { return documents_.takeRequests(); }
    /// The front end made the editor's window the active one: the document list follows, and
    /// a switch under way puts the cursor where the document was left.
    void documentShown(WindowEditor& editor);

    // Macros.
    /// q with a register name: the keys typed from now on are recorded for it.
    void startRecording(uint8_t name);
    /// q while recording: the keys as key notation become the register's characterwise text
    /// (an upper-case name appends).
    void stopRecording();
    /// An executed register's keys, times over, at the front of the queue, mapped again when
    /// remap is set; false, with nothing queued, when they would take the keys fed during this
    /// drain past kMaxMacroKeys.
    bool pushMacroKeys(const GrowArray<KeyStroke>& keys, uint32_t times, bool remap);

    Mode mode() const { return mode_; }
    RangeKind visualKind() const { return visualKind_; }
    bool recording() const { return recording_; }
    /// REPLACE mode: INSERT with the replace flag.
    bool replaceMode() const { return insert_.state().replaceMode; }
    const CommandParser& parser() const { return parser_; }
    ViewState& viewState() { return view_; }
    const ViewState& viewState() const { return view_; }
    EditorOptions& options() { return options_; }
    /// The copy of the options of a document, made when it is first seen.
    DocumentOptions& documentOptions(HostDocument* document);
    /// Search matches are highlighted: hlsearch on and not suspended by :noh.
    bool searchHighlightShown() const {
        return options_.optionValue(OptionId::Hlsearch) && !view_.highlightSuspended;
    }
    /// The running engine follows a persistent setting: those that start an option set it.
    void applySetting(SettingId id, bool value);
    /// Reads the stored settings and applies every one, stored or not; the store's error
    /// (kErrorFileNotFound when nothing was stored yet) or kErrorSuccess.
    int32_t loadSettings();
    /// Stores one setting and applies it, also when the store refused it; the store's error.
    int32_t writeSetting(SettingId id, bool value);
    /// Runs the startup file's text (path names it in the error lines): its options and
    /// mappings take effect, and its error lines wait in the output area until the first
    /// window is activated. Returns them.
    std::vector<WideString> runStartupFile(const char* bytes, size_t size, TextSpan path);
    /// A window became active: errors of the startup file, once, open the output area.
    void announceStartupErrors();
    bool startupErrorsPending() const { return startupErrorsPending_; }
    void setVersionText(TextSpan text) { versionText_.assign(text); }
    TextSpan versionText() const { return versionText_.span(); }
    Settings& settings() { return *settings_; }
    Platform& platform() { return *platform_; }
    const ParsedCommand& lastCommand() const { return lastCommand_; }
    /// An ex command waits for an answer: the next keys go to it.
    bool questionPending() const { return question_ != nullptr; }
    uint32_t pendingKeyCount() const { return static_cast<uint32_t>(pendingKeys_.size()); }

    /// Enters VISUAL mode over the given ends.
    void enterVisual(RangeKind kind, LineCol start, LineCol end);
    /// ":set selection=inclusive": the VISUAL cursor stands on the selection's last character
    /// instead of after it.
    bool inclusiveSelection() const;
    /// The VISUAL selection's kind and whether it runs to every line's end.
    LastVisual visualShape() const;
    /// The VISUAL selection as commands and the host take it: with an inclusive selection the
    /// later end goes past its character; a block after $ ends at every line's end (column -1).
    MotionRange visualRegion(const TextDocument& doc) const;
    void setMode(Mode mode) { mode_ = mode; }

    /// The desired-column form of a position: its display column (WinWordWrap decides).
    int32_t displayColumnOf(WindowEditor& editor, LineCol lc) const;
    /// The desired column of a position in the cursor's story, measured when a motion reads it.
    DesiredColumn desiredAt(WindowEditor& editor, LineCol lc) const;

private:
    // The entry points' work; the public entry points run it behind the allocation barrier.
    bool takeKey(WindowEditor& editor, KeyStroke key);
    /// Interprets the queued keys until none is left or a mapping waits for more.
    bool runQueuedKeys(KeyContext& context, bool timedOut);
    /// What keys run by :normal left unfinished: a command, a mode other than NORMAL, a
    /// question.
    bool keysUnfinished(const WindowEditor& editor) const;
    void decidePendingKeys(WindowEditor& editor);
    void forgetForHostKey(WindowEditor& editor, KeyStroke key);
    /// After an allocation failure: the undo groups closed, INSERT mode and the half-typed
    /// command dropped, the queue emptied, the caches forgotten, and the failure reported.
    void recoverFromAllocationFailure(WindowEditor& editor) noexcept;

    /// The mapping class of the engine's state: one of the kMap bits, or 0 where no mapping
    /// applies (the second key of a prefix, a mark or register name).
    uint32_t currentMappingClass() const;
    /// The mapping layer's answer for the keys at the head of the queue; a match has replaced
    /// its keys by the mapping's keys when it returns.
    MappingOutcome lookupMapping(bool timedOut);
    /// Puts a matched mapping's keys in place of its left-hand side.
    void expandMapping(uint32_t index);
    /// While the host types in INSERT mode, a key that may begin an INSERT mapping (or follows
    /// keys already held) stays with the engine until the mapping is decided.
    bool holdsForMapping(KeyStroke key) const;
    /// A held key that no mapping took: the host types it as if it had never been held.
    void hostTypesHeldKey(KeyStroke key, KeyContext& context);
    /// What "." runs: the last repeatable command, with count (when not 0) replacing the
    /// motion's count when it has a motion and the command's otherwise.
    ParsedCommand repeatedCommand(int32_t count) const;
    /// The beep alone, for Esc: a macro that presses it in NORMAL mode goes on.
    void playBeep();
    /// Drops the fed keys at the front of the queue: what a failing command leaves of a macro.
    void dropFedKeys();
    void executeParsed(const ParsedCommand& command, bool repeating, KeyContext& context);
    void applyPureMotion(const struct MotionResult& result, KeyContext& context);
    /// Runs a command with its range inside its undo group; record is what "." repeats.
    void runCommand(const ParsedCommand& command, const ParsedCommand& record,
                    const MotionRange* range, bool cursorToStart, bool repeating,
                    KeyContext& context);
    /// Command 38: runs the ":" line's text as an ex command; its message replaces a beep.
    CommandOutcome runExCommand(CommandContext& context, KeyContext& keys);
    /// The undo or redo an ex line asked for, run once its own undo group has closed.
    void runExHistory(KeyContext& context);
    /// An ex command waits for an answer about this window's text.
    bool questionAsked(const WindowEditor& editor) const {
        return question_ != nullptr && &editor == questionEditor_;
    }
    /// Prints, shows and keeps what an ex command left when it returned.
    void applyExResults(ExServices& ex, ExError error);
    /// A key while an ex command waits: its answer. The line's undo group closes when the
    /// command no longer waits.
    void answerQuestion(KeyStroke key, KeyContext& context);
    /// The user moved the selection or had the host edit while a question waited: the positions
    /// it asks about may be gone, so it ends as q would, and its undo group with it.
    void dropQuestion(WindowEditor& editor);
    /// Carries out what a command asked for when it returned: recording, keys, a mode.
    void applyRequests(const struct CommandContext& request);
    void applyModeRequest(const struct CommandContext& request);
    void writeBack(WindowEditor& editor);

    // INSERT mode.
    /// What insertKey does with the key, the cursor standing where typing goes.
    void typeKey(KeyStroke key, KeyContext& context);
    /// "." runs a command that enters INSERT mode: its typing is played from the record.
    void replayInsert(WindowEditor& editor, const struct CommandContext& request);
    /// What leaving INSERT mode by any way ends: the pending repetitions, REPLACE mode and the
    /// host's overtype, the undo group of the entering command.
    void endInsertTyping(WindowEditor& editor);
    /// After Esc or a replay: the cursor one column left, on a character.
    void settleAfterInsert(WindowEditor& editor);
    /// With WordLikeInsertMode the host types in INSERT mode; a few keys stay with the engine.
    bool leavesKeyToHost(KeyStroke key) const;
    /// A key the host types: recorded as the action the host will take.
    void recordHostKey(WindowEditor& editor, KeyStroke key);
    /// The INSERT record and the caches learn of a key the host is about to type.
    void noteHostKey(WindowEditor& editor, KeyStroke key);
    /// The host is about to act on a key in INSERT mode: at the selection when it types,
    /// edits or moves, anywhere for a key of its own; typedUnits is the text it inserts when
    /// that is a character (0 otherwise).
    void handToHost(WindowEditor& editor, bool atSelection, int32_t typedUnits = 0);
    /// Validates the caches and follows the host selection when it moved: into VISUAL mode,
    /// back to NORMAL mode or, with inInsert, to a fresh start of INSERT mode. Returns whether
    /// the host's selection was not where the engine last placed it.
    bool followHostSelection(WindowEditor& editor, KeyStroke key, bool inInsert);

    ParsedCommand lastCommand_;
    HistoryRequest exHistory_ = HistoryRequest::None;
    /// What :s, :&, & and :g remember.
    SubstituteMemory substitute_;
    DocumentList documents_;
    /// The ex command waiting for an answer, which owns the line's open undo group.
    std::unique_ptr<ExPending> question_;
    /// The window whose text the question is about.
    WindowEditor* questionEditor_ = nullptr;
    Mode mode_ = Mode::Normal;
    RangeKind visualKind_ = RangeKind::Characterwise;
    CommandParser parser_;
    InsertSession insert_;
    RegisterStore registers_;
    ViewState view_;
    bool recording_ = false;
    uint8_t recordRegister_ = 0;
    GrowArray<KeyStroke> recordedKeys_;
    EditorOptions options_;
    WideString versionText_;
    /// Oldest first; executed registers put many keys at the front at once.
    std::deque<PendingKey> pendingKeys_;
    bool draining_ = false;
    bool userMovedSelection_ = false;
    /// The keys executed registers fed since the current drain began.
    uint32_t macroKeysFed_ = 0;
    /// The mapping expansions since the current drain began.
    uint32_t mappingExpansions_ = 0;
    /// The runs of :normal under way, one within the other.
    uint32_t normalDepth_ = 0;
    struct DocumentOptionsEntry {
        HostRef<HostDocument> document;
        std::unique_ptr<DocumentOptions> options;
    };
    std::vector<DocumentOptionsEntry> documentOptions_;
    Settings* settings_;
    Platform* platform_;
    /// The document of the previous key: a half-typed command survives window changes within
    /// one document only.
    HostDocument* lastKeyDocument_ = nullptr;
    bool waitingForKey_ = false;
    bool startupErrorsPending_ = false;
    std::vector<WideString> outputLines_;
    CaretRequest lastCaret_;
};

} // namespace tavik
