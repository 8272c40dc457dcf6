// The word processor's calls that the add-in makes on behalf of commands and that the
// document model has no use for: activating a window, adding and opening documents.
#pragma once

#include "document/Host.h"

namespace tavik {

class WordControl {
public:
    /// Window.Activate: the window comes to the front and WindowActivate fires.
    virtual Status activateWindow(HostWindow* window) = 0;
    /// Documents.Add: an empty document in a window of its own.
    virtual Status addDocument() = 0;
    /// Documents.Open of the file; an empty path shows the host's open dialog.
    virtual Status openDocument(TextSpan path) = 0;

protected:
    ~WordControl() = default;
};

} // namespace tavik
