// One key typed in INSERT or REPLACE mode, other than Esc and Ctrl-C: typing, editing and
// cursor keys, Ctrl-R with a register, the erasing keys, the neighbouring lines' characters
// and keyword completion. Every change is recorded so that playing the record types the same.
#include "CommandEngine.h"
#include "InsertKeyActions.h"
#include "commands/InsertActions.h"
#include "commands/InsertSession.h"
#include "commands/InsertedText.h"
#include "commands/KeywordCompletion.h"
#include "document/WindowEditor.h"
#include "foundation/CharClass.h"
#include "foundation/TextChars.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>

namespace tavik {

namespace {

InsertActionType typingType(const CommandEngine& engine) {
    return engine.replaceMode() ? InsertActionType::OverwriteChar : InsertActionType::InsertChar;
}

/// Applies an action at the cursor and records it; one that failed beeps and is not recorded.
void typeAction(CommandEngine& engine, KeyContext& context, InsertAction action) {
    CursorRecord& cursor = *context.cursor;
    const TextDocument doc = context.editor->cursorDocument();
    LineCol at = cursor.cursor;
    WideString overwritten;
    if (engine.replaceMode() && action.type == InsertActionType::OverwriteChar) {
        overwritten = overwrittenAt(doc, at);
    }
    const Status s = applyInsertAction(doc, engine.registers(), action, at);
    placeCursor(cursor, at);
    if (failed(s)) {
        engine.insertState().beepRequested = true;
        return;
    }
    appendAction(engine.insertRepeat(), action);
    noteReplacing(engine.insertState(), action, std::move(overwritten));
}

/// Backspace in REPLACE mode gives back what the last key typed overwrote, and deletes what
/// went past the line's end or broke it; before where the replacing began it stops.
void replaceBackspace(CommandEngine& engine, KeyContext& context) {
    InsertState& state = engine.insertState();
    if (state.overwritten.empty()) {
        state.beepRequested = true;
        return;
    }
    const WideString original = std::move(state.overwritten.back());
    state.overwritten.pop_back();
    const uint32_t length = original.length();
    if (length == 0) {
        typeAction(engine, context, InsertAction{InsertActionType::Backspace, 0});
        return;
    }
    typeAction(engine, context, InsertAction{InsertActionType::RestoreChar, original[length - 1]});
    for (uint32_t i = length - 1; i > 0 && !state.beepRequested; --i) {
        typeAction(engine, context, InsertAction{InsertActionType::RestoreUnit, original[i - 1]});
    }
}

/// Deletes the cursor line from column from up to the cursor, which goes there; the record
/// gets the same deletion as Backspaces.
void eraseBefore(CommandEngine& engine, KeyContext& context, int32_t from) {
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = context.editor->cursorDocument();
    const uint32_t line = cursor.cursor.line;
    const int32_t end = std::min(cursor.cursor.col, doc.lineLength(line));
    from = std::min(from, end);
    // One Backspace a character, as each takes a whole one when played.
    int32_t characters = 0;
    for (LineCol at{line, from}; at.col < end; at = doc.stepRight(at, 1)) {
        ++characters;
    }
    if (from < end && failed(doc.deleteRange(LineCol{line, from}, LineCol{line, end}))) {
        engine.insertState().beepRequested = true;
        return;
    }
    // What REPLACE mode overwrote before the erased text is no longer beside the cursor.
    engine.insertState().overwritten.clear();
    InsertRepeatRecord& record = engine.insertRepeat();
    // Beyond the line's end (after Up or Down) a Backspace would only move the cursor.
    if (cursor.cursor.col > end) {
        appendAction(record, InsertAction{InsertActionType::End, 0});
    }
    for (; characters > 0; --characters) {
        appendAction(record, InsertAction{InsertActionType::Backspace, 0});
    }
    placeCursor(cursor, LineCol{line, from});
}

void backspace(CommandEngine& engine, KeyContext& context) {
    typeAction(engine, context, InsertAction{InsertActionType::Backspace, 0});
}

/// Whether the record holds nothing but the characters typed from the insert start.
bool onlyTypedSince(const InsertRepeatRecord& record, int32_t characters) {
    return record.entries.count() == static_cast<uint32_t>(characters) &&
           std::all_of(record.entries.begin(), record.entries.end(), [](InsertAction action) {
               return action.type == InsertActionType::InsertChar;
           });
}

/// Ctrl-U: back to where typing began on this line, or else to the line's start.
void eraseLine(CommandEngine& engine, KeyContext& context) {
    const LineCol cursor = context.cursor->cursor;
    const int32_t end =
        std::min(cursor.col, context.editor->cursorDocument().lineLength(cursor.line));
    if (end == 0) {
        backspace(engine, context);
        return;
    }
    const MatchPos start = engine.insertState().insertStart;
    // Edits since typing began may have moved the start inside a character: not into it.
    const int32_t startCol =
        context.editor->cursorDocument().charStart(LineCol{cursor.line, start.byteCol / 2}).col;
    const bool fromStart =
        start.line + 1 == static_cast<int32_t>(cursor.line) && start.byteCol >= 0 && startCol < end;
    if (fromStart && onlyTypedSince(engine.insertRepeat(), end - startCol)) {
        // What is erased is exactly what the record typed: it starts afresh.
        engine.insertState().resetRepeat = true;
    }
    eraseBefore(engine, context, fromStart ? startCol : 0);
}

/// Ctrl-W: the blanks before the cursor and the run of one character class before them.
void eraseWord(CommandEngine& engine, KeyContext& context) {
    const LineCol cursor = context.cursor->cursor;
    const TextSpan text = context.editor->cursorDocument().lineText(cursor.line);
    const auto end =
        static_cast<uint32_t>(std::min<int32_t>(cursor.col, static_cast<int32_t>(text.length)));
    if (end == 0) {
        backspace(engine, context);
        return;
    }
    eraseBefore(engine, context, static_cast<int32_t>(wordEraseStart(text, end, 0)));
}

/// Ctrl-Y and Ctrl-E: the code point in the cursor's column of the line above or below, as
/// vim copies it: a surrogate pair whole, a letter without its combining marks.
void copyFromLine(CommandEngine& engine, KeyContext& context, bool above) {
    const LineCol cursor = context.cursor->cursor;
    TextDocument doc = context.editor->cursorDocument();
    if (above ? cursor.line <= 1 : cursor.line >= doc.lineCount()) {
        return;
    }
    const LineCol source{above ? cursor.line - 1 : cursor.line + 1, cursor.col};
    if (!doc.isInsideLine(source)) {
        return;
    }
    // The units are taken before typing, which may move the line's text.
    const TextSpan text = doc.lineText(source.line);
    if (static_cast<uint32_t>(source.col) >= text.length) {
        return;
    }
    const uint32_t start = codePointStart(text, static_cast<uint32_t>(source.col));
    const WideChar units[2] = {text[start], start + 1 < text.length ? text[start + 1] : WideChar{}};
    const uint32_t count = codePointAt(text, start) > 0xFFFF ? 2 : 1;
    for (uint32_t i = 0; i < count && !engine.insertState().beepRequested; ++i) {
        typeAction(engine, context, InsertAction{typingType(engine), units[i]});
    }
}

/// The word before the cursor becomes the chosen candidate.
void showCandidate(CommandEngine& engine, KeyContext& context) {
    InsertState& state = engine.insertState();
    TextDocument doc = context.editor->cursorDocument();
    eraseBefore(engine, context, doc.keywordBefore(context.cursor->cursor).startCol);
    const WideString& word = state.candidates[static_cast<size_t>(state.candidateIndex)];
    // A failed edit has asked for the beep; the rest of the word is not typed.
    for (uint32_t i = 0; i < word.length() && !state.beepRequested; ++i) {
        typeAction(engine, context, InsertAction{InsertActionType::InsertChar, word[i]});
    }
}

/// Ctrl-N and Ctrl-P: the first candidate after the cursor, or the last before it.
void startCompletion(CommandEngine& engine, KeyContext& context, bool forward) {
    InsertState& state = engine.insertState();
    TextDocument doc = context.editor->cursorDocument();
    const LineCol cursor = context.cursor->cursor;
    const KeywordRun prefix = doc.keywordBefore(cursor);
    Completions found = collectCompletions(doc, cursor, prefix.text.span());
    if (found.words.empty()) {
        state.beepRequested = true;
        return;
    }
    const auto count = static_cast<uint32_t>(found.words.size());
    const uint32_t before = found.beforeCursor;
    const uint32_t index =
        forward ? (before < count ? before : 0) : (before > 0 ? before : count) - 1;
    state.candidates = std::move(found.words);
    state.candidateIndex = static_cast<int32_t>(index);
    state.completing = true;
    showCandidate(engine, context);
}

void stepCompletion(CommandEngine& engine, KeyContext& context, bool forward) {
    InsertState& state = engine.insertState();
    const auto count = static_cast<int32_t>(state.candidates.size());
    state.candidateIndex = (state.candidateIndex + (forward ? 1 : count - 1)) % count;
    showCandidate(engine, context);
}

void insertRegister(CommandEngine& engine, KeyContext& context, KeyStroke key) {
    InsertState& state = engine.insertState();
    if (key.kind != KeyKind::Char || key.code >= 128) {
        // A character beyond the Basic Multilingual Plane names no register either: its second
        // half, the next key, is taken too rather than typed alone.
        state.awaitingRegister =
            key.kind == KeyKind::Char && isHighSurrogate(static_cast<WideChar>(key.code));
        state.beepRequested = !state.awaitingRegister;
        return;
    }
    const auto name = static_cast<WideChar>(key.code);
    const Register* reg = engine.registers().readRegister(static_cast<char>(name));
    if (reg == nullptr || reg->text.empty()) {
        state.beepRequested = true;
        return;
    }
    if (name == u'.') {
        // The last insertion is typed again, its Backspace and other keys acting here, as in
        // vim; the keys are not mapped.
        if (!engine.pushMacroKeys(insertedKeys(reg->text.span()), 1, false)) {
            state.beepRequested = true;
        }
        return;
    }
    typeAction(engine, context,
               InsertAction{engine.replaceMode() ? InsertActionType::OverwriteRegister
                                                 : InsertActionType::InsertRegister,
                            name});
}

using ControlKeyHandler = void (*)(CommandEngine&, KeyContext&);

struct ControlKey {
    char letter;
    ControlKeyHandler handler;
};

constexpr ControlKey kControlKeys[] = {
    {'N', [](CommandEngine& e, KeyContext& c) { startCompletion(e, c, true); }},
    {'P', [](CommandEngine& e, KeyContext& c) { startCompletion(e, c, false); }},
    {'J', [](CommandEngine&, KeyContext&) {}},
    {'T',
     [](CommandEngine& e, KeyContext& c) {
         typeAction(e, c, {InsertActionType::Indent, 0});
     }},
    {'D',
     [](CommandEngine& e, KeyContext& c) {
         typeAction(e, c, {InsertActionType::Outdent, 0});
     }},
    {'U', eraseLine},
    {'W', eraseWord},
    {'Y', [](CommandEngine& e, KeyContext& c) { copyFromLine(e, c, true); }},
    {'E', [](CommandEngine& e, KeyContext& c) { copyFromLine(e, c, false); }},
};

bool isControl(KeyStroke key, char letter) {
    return isChar(key, ctrlChar(letter)) && (key.modifiers & kAlt) == 0;
}

ControlKeyHandler controlKeyHandler(KeyStroke key) {
    for (const ControlKey& row : kControlKeys) {
        if (isControl(key, row.letter)) {
            return row.handler;
        }
    }
    return nullptr;
}

} // namespace

void CommandEngine::insertKey(KeyStroke key, KeyContext& context) {
    CursorRecord& cursor = *context.cursor;
    TextDocument doc = context.editor->cursorDocument();
    // The keys act at the column beyond the line's end that Up or Down kept, while the cursor
    // stays there; the host only ever sees the line's end.
    const LineCol kept = insert_.state().beyondEnd;
    if (kept.line == cursor.cursor.line && cursor.cursor == doc.lineEnd(kept.line)) {
        placeCursor(cursor, kept);
    }
    typeKey(key, context);
    const LineCol end = doc.lineEnd(cursor.cursor.line);
    insert_.state().beyondEnd = cursor.cursor.col > end.col ? cursor.cursor : LineCol{0, 0};
    if (cursor.cursor.col > end.col) {
        placeCursor(cursor, end);
    }
}

void CommandEngine::typeKey(KeyStroke key, KeyContext& context) {
    InsertState& state = insert_.state();
    noteInsertStart(state, context.cursor->cursor);
    if (state.completing) {
        if (isControl(key, 'N') || isControl(key, 'P')) {
            stepCompletion(*this, context, isControl(key, 'N'));
            return;
        }
        state.completing = false;
    }
    if (state.awaitingRegister) {
        state.awaitingRegister = false;
        insertRegister(*this, context, key);
        return;
    }
    if (isControl(key, 'R')) {
        state.awaitingRegister = true;
        return;
    }
    if (const InsertActionType type = editingKeyAction(key); type != InsertActionType::None) {
        if (type == InsertActionType::Backspace && state.replaceMode) {
            replaceBackspace(*this, context);
            return;
        }
        typeAction(*this, context, InsertAction{type, 0});
        return;
    }
    if (isVirtualKey(key, kVkInsert)) {
        state.replaceMode = !state.replaceMode;
        state.overwritten.clear();
        return;
    }
    if (ControlKeyHandler handler = controlKeyHandler(key); handler != nullptr) {
        handler(*this, context);
        return;
    }
    if (!isTypedCharacter(key)) {
        // Keys of the host's own (Ctrl and Alt combinations, function keys) go to it unrecorded;
        // one fed by a macro or a mapping has no keyboard message to go with, so it does nothing.
        if (!context.keyFed) {
            context.passToHost = true;
            context.passInReplaceMode = state.replaceMode;
        }
        return;
    }
    typeAction(*this, context, InsertAction{typingType(*this), static_cast<WideChar>(key.code)});
}

} // namespace tavik
