// The add-in's own window and document requests, made on Word's Application.
#pragma once

#include "DispatchObject.h"
#include "host/WordControl.h"

namespace tavik {

class WordControlCalls final : public WordControl {
public:
    /// application is borrowed; its DISPIDs go through the cache.
    WordControlCalls(IDispatch* application, DispIdCache& ids)
        : application_(shareDispatch(application), ComKind::Application, ids) {}

    Status activateWindow(HostWindow* window) override;
    Status addDocument() override;
    Status openDocument(TextSpan path) override;

private:
    Status documents(DispatchObject& out);

    DispatchObject application_;
};

} // namespace tavik
