// Application and its Documents.
#include "WordHost.h"

namespace tavik {

// Application.Documents
Status WordApplication::documents(HostRef<HostDocuments>& out) {
    return child<WordDocuments>(L"Documents", ComKind::Documents, out);
}

// Application.Caption
Status WordApplication::caption(WideString& out) {
    return object_.getText(L"Caption", out);
}

// Application.Quit(), its three arguments not given.
Status WordApplication::quit() {
    return method(L"Quit");
}

// Documents.Count
Status WordDocuments::count(int32_t& out) {
    return object_.getInt(L"Count", out);
}

// Documents.Item(Index), a 32-bit integer index.
Status WordDocuments::item(int32_t index, HostRef<HostDocument>& out) {
    return unique(L"Item", out, Variant::i4(index));
}

HostRef<HostApplication> wrapApplication(WordSession& session, IDispatch* application) {
    return HostRef<HostApplication>::adopt(new WordApplication(
        session, DispatchObject(application, ComKind::Application, session.ids())));
}

} // namespace tavik
