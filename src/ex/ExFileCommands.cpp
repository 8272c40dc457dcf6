// The ex commands of the file-command table: the window commands sp and clo, the file
// information f, and the saving, closing and opening commands, which the front end carries out
// once the line has returned.
#include "ExCommands.h"

#include "commands/CommandExecutor.h"
#include "commands/DocumentList.h"
#include "document/WindowEditor.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace tavik {

namespace {

/// Asks the front end to act; a document that is a mail message is neither saved nor closed
/// here, since the mail editor sends or closes it.
ExError requestActions(ExCall& call, std::initializer_list<DocumentAction> actions,
                       bool ask = true) {
    DocumentList* list = call.ex.services.documents;
    if (inMailMessage(call.ex.editor)) {
        return ExError::NotInMailMessage;
    }
    const StoryCache* cache = call.ex.editor.storyCache(story::kMainText);
    if (list == nullptr || cache == nullptr) {
        return ExError::HostFailed;
    }
    // What the document's open undo groups hold is one step each before it is saved or closed.
    call.ex.editor.closeAllUndoGroups();
    for (DocumentAction action : actions) {
        DocumentRequest request{action, cache->document, WideString(call.argument), ask};
        list->request(std::move(request));
    }
    return ExError::None;
}

/// A window command of the command layer, as its key runs it.
ExError runWindowCommand(ExCall& call, CommandId id) {
    CommandArgs args;
    args.id = id;
    CommandContext context(args, call.ex.services, call.ex.editor);
    return executeCommand(context) == CommandOutcome::Done ? ExError::None : ExError::HostFailed;
}

} // namespace

ExError exSplit(ExCall& call) {
    return runWindowCommand(call, CommandId::SplitWindow);
}

ExError exCloseWindow(ExCall& call) {
    return runWindowCommand(call, CommandId::CloseWindow);
}

ExError exNew(ExCall& call) {
    DocumentList* list = call.ex.services.documents;
    if (list == nullptr) {
        return ExError::HostFailed;
    }
    list->request(DocumentRequest{DocumentAction::New, {}, WideString(), false});
    return ExError::None;
}

ExError exEdit(ExCall& call) {
    DocumentList* list = call.ex.services.documents;
    if (list == nullptr) {
        return ExError::HostFailed;
    }
    list->request(DocumentRequest{DocumentAction::Open, {}, WideString(call.argument), true});
    return ExError::None;
}

ExError exQuit(ExCall& call) {
    return requestActions(call, {DocumentAction::Close}, !call.bang);
}

ExError exWrite(ExCall& call) {
    return requestActions(call, {DocumentAction::Save}, !call.bang);
}

ExError exWriteQuit(ExCall& call) {
    return requestActions(call, {DocumentAction::SaveAndClose});
}

ExError exWriteAll(ExCall& call) {
    return requestActions(call, {DocumentAction::SaveAll});
}

ExError exQuitAll(ExCall& call) {
    return requestActions(call, {DocumentAction::CloseAll});
}

ExError exWriteQuitAll(ExCall& call) {
    return requestActions(call, {DocumentAction::SaveAll, DocumentAction::CloseAll});
}

ExError exFileInfo(ExCall& call) {
    const StoryCache* cache = call.ex.editor.storyCache(story::kMainText);
    WideString name;
    if (cache == nullptr || failed(cache->document->name(name))) {
        return ExError::HostFailed;
    }
    const CursorRecord& cursor = call.ex.editor.cursorRecord();
    const uint32_t lines = std::max(call.ex.editor.cursorDocument().lineCount(), 1u);
    const uint32_t line = std::min(cursor.cursor.line, lines);
    char rest[96];
    (void)std::snprintf(rest, sizeof rest, "\" %u lines --%u%%-- (story %d)", lines,
                        static_cast<unsigned>(uint64_t{line} * 100 / lines), cursor.story);
    call.ex.notice.assign(u"\""_ts);
    call.ex.notice.append(name.span());
    call.ex.notice.appendAscii(AsciiSpan(rest));
    return ExError::None;
}

} // namespace tavik
