// The ex commands of the document list: b, bn and n, bp and N, ls and buffers, bd.
#include "ExCommands.h"

#include "commands/DocumentList.h"
#include "document/WindowEditor.h"

#include <cstdio>

namespace tavik {

namespace {

/// A decimal number making up the whole argument; false for anything else.
bool readNumber(TextSpan argument, int64_t& out) {
    out = 0;
    if (argument.empty()) {
        return false;
    }
    for (uint32_t i = 0; i < argument.length; ++i) {
        if (argument[i] < u'0' || argument[i] > u'9') {
            return false;
        }
        // Past the limit no list is that long.
        out = out * 10 + (argument[i] - u'0');
        if (out > INT32_MAX) {
            out = INT32_MAX;
        }
    }
    return true;
}

/// The entry index of a number typed after the command; false when no entry has it.
bool entryIndex(DocumentList& list, TextSpan argument, uint32_t& index) {
    int64_t n = 0;
    if (!readNumber(argument, n) || n < 1 || n > static_cast<int64_t>(list.count())) {
        return false;
    }
    index = static_cast<uint32_t>(n - 1);
    return true;
}

ExError stepThroughList(ExCall& call, int32_t direction) {
    DocumentList* list = call.ex.services.documents;
    int64_t n = 1;
    if (!call.argument.empty() && !readNumber(call.argument, n)) {
        return ExError::NoSuchDocument;
    }
    if (list == nullptr) {
        return ExError::HostFailed;
    }
    const int64_t steps = n % (list->count() == 0 ? 1 : list->count());
    // A walk of a whole round ends where it began.
    if (steps == 0) {
        return ExError::None;
    }
    return list->switchBy(call.ex.services, call.ex.editor, static_cast<int32_t>(steps * direction))
               ? ExError::None
               : ExError::HostFailed;
}

HostDocument* currentDocument(ExCall& call) {
    const StoryCache* cache = call.ex.editor.storyCache(story::kMainText);
    return cache == nullptr ? nullptr : cache->document.get();
}

} // namespace

ExError exBuffer(ExCall& call) {
    DocumentList* list = call.ex.services.documents;
    if (call.argument.empty()) {
        return ExError::None;
    }
    uint32_t index = 0;
    if (list == nullptr || !entryIndex(*list, call.argument, index)) {
        return ExError::NoSuchDocument;
    }
    return list->switchTo(call.ex.services, call.ex.editor, index) ? ExError::None
                                                                   : ExError::HostFailed;
}

ExError exNextBuffer(ExCall& call) {
    return stepThroughList(call, 1);
}

ExError exPreviousBuffer(ExCall& call) {
    return stepThroughList(call, -1);
}

// Each entry with its number; a document whose file another entry's window also holds says so,
// since each window keeps its own copy of the text.
ExError exListBuffers(ExCall& call) {
    DocumentList* list = call.ex.services.documents;
    if (list == nullptr) {
        return ExError::None;
    }
    std::vector<WideString> fullNames(list->count());
    for (uint32_t i = 0; i < list->count(); ++i) {
        (void)list->entry(i).document->fullName(fullNames[i]);
    }
    for (uint32_t i = 0; i < list->count(); ++i) {
        char number[32];
        (void)std::snprintf(number, sizeof number, "%*u ", 4, i + 1);
        WideString line;
        line.appendAscii(AsciiSpan(number));
        WideString name;
        if (succeeded(list->entry(i).document->name(name))) {
            line.append(name.span());
        }
        for (uint32_t other = 0; other < list->count(); ++other) {
            if (other != i && !fullNames[i].empty() &&
                fullNames[other].span() == fullNames[i].span()) {
                (void)std::snprintf(number, sizeof number, " (also %u)", other + 1);
                line.appendAscii(AsciiSpan(number));
            }
        }
        call.ex.printed.push_back(std::move(line));
    }
    return ExError::None;
}

ExError exDeleteBuffer(ExCall& call) {
    DocumentList* list = call.ex.services.documents;
    if (list == nullptr) {
        return ExError::NoSuchDocument;
    }
    if (!call.argument.empty()) {
        uint32_t index = 0;
        if (!entryIndex(*list, call.argument, index)) {
            return ExError::NoSuchDocument;
        }
        list->remove(index);
        call.ex.notice.assign(u"Removed from buffer list but not closed"_ts);
        return ExError::None;
    }
    const int32_t current = list->find(currentDocument(call));
    if (current < 0) {
        return ExError::NoSuchDocument;
    }
    if (inMailMessage(call.ex.editor)) {
        return ExError::NotInMailMessage;
    }
    DocumentRequest close{DocumentAction::Close,
                          list->entry(static_cast<uint32_t>(current)).document, WideString(), true};
    list->remove(static_cast<uint32_t>(current));
    call.ex.editor.closeAllUndoGroups();
    list->request(std::move(close));
    return ExError::None;
}

} // namespace tavik
