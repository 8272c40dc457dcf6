#include "WordControlCalls.h"

#include "WordObject.h"

namespace tavik {
namespace {

/// wdDialogFileOpen, the dialog that Documents.Open shows when the user names no file.
constexpr int32_t kFileOpenDialog = 80;

} // namespace

Status WordControlCalls::documents(DispatchObject& out) {
    return application_.child(L"Documents", ComKind::Documents, out);
}

// Window.Activate(): Word brings the window to the front and fires WindowActivate.
Status WordControlCalls::activateWindow(HostWindow* window) {
    IDispatch* object = dispatchOf(window);
    if (object == nullptr) {
        return kInvalidArgument;
    }
    DispatchObject target(shareDispatch(object), ComKind::Window, application_.cache());
    return target.call(L"Activate", nullptr);
}

// Documents.Add()
Status WordControlCalls::addDocument() {
    DispatchObject documents;
    if (Status s = this->documents(documents); failed(s)) {
        return s;
    }
    return documents.call(L"Add", nullptr);
}

// Documents.Open(FileName); with no name, Dialogs(wdDialogFileOpen).Show().
Status WordControlCalls::openDocument(TextSpan path) {
    if (path.length == 0) {
        DispatchObject dialogs;
        if (Status s = application_.child(L"Dialogs", ComKind::Dialogs, dialogs); failed(s)) {
            return s;
        }
        DispatchObject dialog;
        if (Status s =
                dialogs.child(L"Item", ComKind::Dialog, dialog, Variant::i4(kFileOpenDialog));
            failed(s)) {
            return s;
        }
        return dialog.call(L"Show", nullptr);
    }
    DispatchObject documents;
    if (Status s = this->documents(documents); failed(s)) {
        return s;
    }
    return documents.call(L"Open", nullptr, Variant::text(path));
}

} // namespace tavik
