// What commands ask the terminal's word processor to do with documents: show one, save,
// close, open a file (asking for its name in the strip), open an empty document; and the
// questions they ask in the middle, which wait for their answer.
#include "Workspace.h"

#include "foundation/Utf8.h"
#include "vocabulary/KeyCodes.h"

namespace tavik {

namespace {

constexpr uint32_t kEscape = 27;

std::string utf8Of(TextSpan text) {
    return encodeUtf8(text);
}

} // namespace

void Workspace::useKeySource(KeySource source) {
    keySource_ = std::move(source);
    platform_.setMessageBoxHandler([this](TextSpan text, uint32_t) { return askModally(text); });
}

// The command goes on with the answer, so the keys are read here, past the engine.
int32_t Workspace::askModally(TextSpan question) {
    showMessage(utf8Of(question) + " (y/n)");
    int32_t answer = 0;
    KeyStroke key;
    while (answer == 0 && keySource_(key)) {
        if (isChar(key, 'y') || isChar(key, 'Y')) {
            answer = kAnswerYes;
        } else if (isChar(key, 'n') || isChar(key, 'N') || isChar(key, kEscape)) {
            answer = kAnswerNo;
        }
    }
    engine_->clearMessage();
    return answer;
}

void Workspace::carryOutRequests() {
    for (DocumentRequest& request : engine_->takeDocumentRequests()) {
        requests_.push_back(std::move(request));
    }
    while (prompt_ == Prompt::None && !requests_.empty() && !finished()) {
        DocumentRequest request = std::move(requests_.front());
        requests_.pop_front();
        carryOut(request);
    }
    if (finished()) {
        requests_.clear();
    }
}

bool Workspace::selectDocument(const HostDocument* host) {
    for (size_t index = 0; index < documents_.size(); ++index) {
        if (documents_[index]->document.get() == host) {
            active_ = index;
            return true;
        }
    }
    return false;
}

void Workspace::carryOut(const DocumentRequest& request) {
    const std::string path = utf8Of(request.path.span());
    switch (request.action) {
    case DocumentAction::Activate:
        if (selectDocument(request.document.get())) {
            focusActivePane();
            engine_->documentShown(*active().editor);
        }
        return;
    case DocumentAction::Save:
        if (selectDocument(request.document.get())) {
            if (path.empty()) {
                (void)saveActive(false, false, false);
            } else {
                saveAs(path, request.ask);
            }
        }
        return;
    case DocumentAction::Close:
        if (selectDocument(request.document.get())) {
            if (request.ask) {
                requestQuit();
            } else {
                closeActive();
            }
        }
        return;
    case DocumentAction::SaveAndClose:
        if (selectDocument(request.document.get()) &&
            saveActive(true, false, false) == SaveOutcome::Saved) {
            closeActive();
        }
        return;
    case DocumentAction::SaveAll:
        // Only what differs from its file is written, as vim's :wa does; each in its turn, so
        // that a question about one waits before the next.
        for (auto it = documents_.rbegin(); it != documents_.rend(); ++it) {
            if (hasUnsavedChanges(**it)) {
                requests_.push_front(DocumentRequest{
                    DocumentAction::Save, HostRef<HostDocument>::share((*it)->document.get()),
                    WideString(), true});
            }
        }
        return;
    case DocumentAction::CloseAll:
        for (auto& document : documents_) {
            requests_.push_front(DocumentRequest{
                DocumentAction::Close, HostRef<HostDocument>::share(document->document.get()),
                WideString(), true});
        }
        return;
    case DocumentAction::Open:
        if (path.empty()) {
            fileName_.clear();
            prompt_ = Prompt::FileName;
            showFileNamePrompt();
        } else {
            openNamed(path);
        }
        return;
    case DocumentAction::New: {
        const std::u16string name = u"Untitled " + toUtf16(std::to_string(++newDocuments_));
        open(spanOf(name), [](MemoryDocument&) {});
        return;
    }
    }
}

void Workspace::saveAs(const std::string& path, bool ask) {
    OpenDocument& document = active();
    if (document.path.empty() || document.path == path) {
        if (document.path.empty()) {
            // A file already there is one the document was not read from: the careful save
            // asks before replacing it.
            document.path = path;
            document.stamp = FileStamp{};
            attachFile(document);
        }
        (void)saveActive(false, false, false);
        return;
    }
    const std::string name = "\"" + path + "\"";
    if (ask && currentStamp(path).exists) {
        showMessage(name + " exists; :w! " + path + " replaces it");
        return;
    }
    FileStamp stamp;
    bool lossy = false;
    const std::string error = saveFile(path, savedBytes(document, lossy), stamp);
    showMessage(error.empty() ? name + " written" : "Not saved: " + error);
}

void Workspace::openNamed(const std::string& path) {
    LoadedFile file = readTextFile(path);
    if (file.outcome == LoadOutcome::Loaded || file.outcome == LoadOutcome::Missing) {
        openFile(path, std::move(file));
    } else {
        showMessage("\"" + path + "\" not opened: " + file.error);
    }
}

void Workspace::showFileNamePrompt() {
    showMessage("Open file: " + utf8Of(spanOf(fileName_)));
}

// The name is typed in the strip as into the host's open dialog: Backspace takes back a
// character, Enter opens, Esc gives up.
void Workspace::answerFileName(KeyStroke key) {
    if (isChar(key, kEnter)) {
        if (!fileName_.empty()) {
            openNamed(utf8Of(spanOf(fileName_)));
        }
        return;
    }
    if (isChar(key, kEscape)) {
        return;
    }
    if (isChar(key, kBackspace)) {
        if (!fileName_.empty()) {
            fileName_.pop_back();
        }
    } else if (key.kind == KeyKind::Char && key.code >= 0x20 && (key.modifiers & kCtrl) == 0) {
        fileName_.push_back(static_cast<char16_t>(key.code));
    }
    prompt_ = Prompt::FileName;
    showFileNamePrompt();
}

} // namespace tavik
