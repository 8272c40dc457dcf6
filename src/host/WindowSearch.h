// Finding the system windows that show a word-processor window: its frame, the document view
// window ("_WwB") and the pane that receives the keys ("_WwG"), in Word and in Outlook's
// mail inspectors.
#pragma once

#include "foundation/WideString.h"
#include "platform/Platform.h"

namespace tavik {

/// The window property that marks a document view window as claimed by an editor.
inline constexpr WideChar kClaimProperty[] = u"Tavik.Interceptor";
/// The class of the word processor's document pane.
inline constexpr WideChar kPaneClass[] = u"_WwG";

/// The windows of one claimed document view; all 0 when none was found.
struct FoundView {
    WindowHandle frame = 0;
    WindowHandle documentWindow = 0;
    WindowHandle pane = 0;
};

/// What the search knows of the window it looks for.
struct ViewQuery {
    /// The window's caption, the application's caption, and in Outlook the inspector's caption
    /// (null when not given) and the document's name.
    TextSpan windowCaption;
    TextSpan applicationCaption;
    const WideChar* inspectorCaption = nullptr;
    TextSpan documentName;
    bool fromOutlook = false;
};

/// Finds an unclaimed document view of the window and claims it (the property is set with
/// claimant as its value); nothing is claimed when the search finds nothing.
FoundView claimDocumentView(WindowSystem& windows, const ViewQuery& query, uintptr_t claimant);

/// Whether the window's class is exactly the name (read as the system gives it, at most 127
/// characters).
bool hasClass(WindowSystem& windows, WindowHandle window, const WideChar* name);

} // namespace tavik
