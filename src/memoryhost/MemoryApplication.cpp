/*
 * Holds the open documents and answers the host's calls about them. Those calls first ask the
 * ledger, which counts them and may make them fail, while addDocument, document and forget bypass
 * it. The collection handed to callers reads the live list on each call, so a document's index
 * drops when an earlier one is forgotten.
 */
#include "MemoryApplication.h"

#include "Counted.h"
#include "MemoryDocument.h"

#include <algorithm>

namespace tavik {

namespace {

class MemoryDocuments final : public Counted<HostDocuments> {
public:
    explicit MemoryDocuments(MemoryApplication& application) : application_(application) {}

    Status count(int32_t& out) override {
        if (!application_.ledger().admit(HostOp::DocumentsCount)) {
            return kFail;
        }
        out = application_.documentCount();
        return kOk;
    }

    Status item(int32_t index, HostRef<HostDocument>& out) override {
        if (!application_.ledger().admit(HostOp::DocumentsItem)) {
            return kFail;
        }
        MemoryDocument* document = application_.document(index);
        if (document == nullptr) {
            return kInvalidArgument;
        }
        handOutShared<HostDocument>(out, document);
        return kOk;
    }

private:
    MemoryApplication& application_;
};

} // namespace

MemoryApplication::MemoryApplication(MemoryPlatform& platform) : platform_(platform) {}

MemoryApplication::~MemoryApplication() {
    // Closing breaks the references between documents and their windows.
    std::vector<HostRef<MemoryDocument>> open = documents_;
    // Walks a copy because forget erases from documents_, which would upset a loop over that
    // vector if shutDown led to it. The copy also keeps each document alive until its own shutDown
    // has returned.
    for (HostRef<MemoryDocument>& document : open) {
        document->shutDown();
    }
}

Status MemoryApplication::documents(HostRef<HostDocuments>& out) {
    if (!ledger_.admit(HostOp::ApplicationDocuments)) {
        return kFail;
    }
    handOut<HostDocuments, MemoryDocuments>(out, *this);
    return kOk;
}

Status MemoryApplication::caption(WideString& out) {
    if (!ledger_.admit(HostOp::ApplicationCaption)) {
        return kFail;
    }
    out.assignAscii("Microsoft Word");
    return kOk;
}

Status MemoryApplication::quit() {
    if (!ledger_.admit(HostOp::ApplicationQuit)) {
        return kFail;
    }
    quit_ = true;
    ledger_.record(HostEvent{HostOp::ApplicationQuit, u"Microsoft Word", 0});
    return kOk;
}

HostRef<MemoryDocument> MemoryApplication::addDocument(TextSpan fullName) {
    documents_.push_back(HostRef<MemoryDocument>::adopt(new MemoryDocument(*this, fullName)));
    // The list keeps the reference the document was born with and the caller gets a further one,
    // so a document the caller still holds outlives forget.
    return documents_.back();
}

MemoryDocument* MemoryApplication::document(int32_t index) const {
    if (index < 1 || index > documentCount()) {
        return nullptr;
    }
    return documents_[static_cast<size_t>(index) - 1].get();
}

// Erasing may release the last reference and destroy the document. One that is not in the list is
// ignored.
void MemoryApplication::forget(MemoryDocument& document) {
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const HostRef<MemoryDocument>& d) { return d.get() == &document; });
    if (it != documents_.end()) {
        documents_.erase(it);
    }
}

} // namespace tavik
