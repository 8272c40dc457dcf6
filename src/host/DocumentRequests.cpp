// What commands asked to do with documents, carried out through the word processor once the
// key that asked has returned: showing, saving, closing, opening and adding documents.
#include "AddIn.h"

namespace tavik {

void AddIn::carryOutRequests() {
    for (const DocumentRequest& request : engine_.takeDocumentRequests()) {
        if (failed(carryOut(request))) {
            engine_.beep();
        }
    }
}

Status AddIn::carryOut(const DocumentRequest& request) {
    HostDocument* document = request.document.get();
    switch (request.action) {
    case DocumentAction::Activate:
        return showDocument(document);
    case DocumentAction::Save:
        // Writing under another name is the host's Save As dialog's work.
        return request.path.empty() ? saveDocument(document) : kInvalidArgument;
    case DocumentAction::Close:
        return closeDocument(document);
    case DocumentAction::SaveAndClose:
        if (Status s = saveDocument(document); failed(s)) {
            return s;
        }
        return closeDocument(document);
    case DocumentAction::SaveAll:
    case DocumentAction::CloseAll:
        return forEachDocument(request.action == DocumentAction::SaveAll);
    case DocumentAction::Open:
        return control_ == nullptr ? kFail : control_->openDocument(request.path.span());
    case DocumentAction::New:
        return control_ == nullptr ? kFail : control_->addDocument();
    }
    return kFail;
}

Status AddIn::showDocument(HostDocument* document) {
    HostRef<HostWindow> window;
    if (document == nullptr || control_ == nullptr) {
        return kFail;
    }
    if (Status s = document->activeWindow(window); failed(s) || !window) {
        return failed(s) ? s : kFail;
    }
    if (Status s = control_->activateWindow(window.get()); failed(s)) {
        return s;
    }
    if (activeEditor_ != nullptr && activeDocument_.get() == document) {
        engine_.documentShown(activeEditor_->editor());
    }
    return kOk;
}

Status AddIn::saveDocument(HostDocument* document) {
    return document == nullptr ? kFail : document->save();
}

Status AddIn::closeDocument(HostDocument* document) {
    if (document == nullptr) {
        return kFail;
    }
    // Keeps the document alive through the close, whose event may drop the table's reference.
    const HostRef<HostDocument> kept = HostRef<HostDocument>::share(document);
    documentBeforeClose(document);
    return document->close();
}

Status AddIn::forEachDocument(bool save) {
    std::vector<HostRef<HostDocument>> open;
    for (const HostRef<HostDocument>& document : documents_) {
        if (document) {
            open.push_back(document);
        }
    }
    for (const HostRef<HostDocument>& document : open) {
        if (Status s = save ? saveDocument(document.get()) : closeDocument(document.get());
            failed(s)) {
            return s;
        }
    }
    return kOk;
}

} // namespace tavik
