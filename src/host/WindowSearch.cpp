/*
 * Finds the system window that shows a given document and claims it, so that a later search passes
 * it by. Top-level frames are tried by class and title; below each, the search goes down to the
 * views with the wanted title, and the first unclaimed one that has a pane is marked with the
 * claimant's value. The handles are filled in on the way back: view and pane by the claim, the
 * frame by the search that walked the frames. A search that fails leaves the result as it was
 * constructed.
 */
#include "WindowSearch.h"

#include <cstdint>

namespace tavik {
namespace {

constexpr int32_t kClassCapacity = 128;
constexpr WideChar kWordFrameClass[] = u"OpusApp";
constexpr WideChar kDocumentFrameClass[] = u"_WwF";
constexpr WideChar kViewClass[] = u"_WwB";
constexpr WideChar kInspectorClass[] = u"rctrl_renwnd32";
constexpr WideChar kEmulateTitle[] = u"AdxWMIEmulateWindow";
constexpr WideChar kHtmlSuffix[] = u" - (HTML)";

/// The containers between an Outlook inspector frame and its Word view, outermost first.
constexpr const WideChar* kInspectorChain[] = {u"AfxWndW", u"AfxWndW", u"#32770", u"AfxWndA"};

/// A null-terminated copy of a title; the search compares whole titles of any length.
WideString titleOf(std::initializer_list<TextSpan> parts) {
    WideString out;
    for (TextSpan part : parts) {
        out.append(part);
    }
    return out;
}

/// The title to search for: never null, since a null title would match any window.
const WideChar* terminated(const WideString& title) {
    return title.data() == nullptr ? u"" : title.data();
}

bool claimView(WindowSystem& windows, WindowHandle view, FoundView& found, uintptr_t claimant) {
    // A view already claimed, even by the same claimant, is refused, so two windows on one
    // document get different views.
    if (windows.getProp(view, kClaimProperty) != 0) {
        return false;
    }
    WindowHandle pane = windows.findWindowEx(view, 0, kPaneClass, nullptr);
    // The property is set last, so a view without a pane is not left marked; found is written only
    // once the mark holds.
    if (pane == 0 || !windows.setProp(view, kClaimProperty, claimant)) {
        return false;
    }
    found.documentWindow = view;
    found.pane = pane;
    return true;
}

/// The "_WwB" children titled title of the container, then those of its emulation windows.
bool searchViews(WindowSystem& windows, WindowHandle container, const WideString& title,
                 FoundView& found, uintptr_t claimant) {
    // Passing the last view as the starting child continues the enumeration after it, so a claimed
    // view does not hide a later one with the same title.
    for (WindowHandle view = windows.findWindowEx(container, 0, kViewClass, terminated(title));
         view != 0; view = windows.findWindowEx(container, view, kViewClass, terminated(title))) {
        if (claimView(windows, view, found, claimant)) {
            return true;
        }
    }
    for (WindowHandle shim = windows.findWindowEx(container, 0, nullptr, kEmulateTitle); shim != 0;
         shim = windows.findWindowEx(container, shim, nullptr, kEmulateTitle)) {
        // Emulation windows can be nested: the recursion looks for views directly in each one
        // before going deeper.
        if (searchViews(windows, shim, title, found, claimant)) {
            return true;
        }
    }
    return false;
}

bool searchWordFrames(WindowSystem& windows, const WideString& frameTitle,
                      const WideString& viewTitle, FoundView& found, uintptr_t claimant) {
    for (WindowHandle frame = windows.findWindowEx(0, 0, kWordFrameClass, terminated(frameTitle));
         frame != 0;
         frame = windows.findWindowEx(0, frame, kWordFrameClass, terminated(frameTitle))) {
        for (WindowHandle docFrame = windows.findWindowEx(frame, 0, kDocumentFrameClass, nullptr);
             docFrame != 0;
             docFrame = windows.findWindowEx(frame, docFrame, kDocumentFrameClass, nullptr)) {
            if (searchViews(windows, docFrame, viewTitle, found, claimant)) {
                found.frame = frame;
                return true;
            }
        }
    }
    return false;
}

bool searchInspectors(WindowSystem& windows, const WideChar* frameTitle,
                      const WideString& viewTitle, FoundView& found, uintptr_t claimant) {
    for (WindowHandle frame = windows.findWindowEx(0, 0, kInspectorClass, frameTitle); frame != 0;
         frame = windows.findWindowEx(0, frame, kInspectorClass, frameTitle)) {
        WindowHandle container = frame;
        for (const WideChar* link : kInspectorChain) {
            // Once a link is missing, container stays 0, because a search under 0 would run over
            // the top-level windows instead. Only the first child of each class is followed.
            container = container == 0 ? 0 : windows.findWindowEx(container, 0, link, nullptr);
        }
        if (container != 0 && searchViews(windows, container, viewTitle, found, claimant)) {
            found.frame = frame;
            return true;
        }
    }
    return false;
}

} // namespace

bool hasClass(WindowSystem& windows, WindowHandle window, const WideChar* name) {
    WideChar buffer[kClassCapacity] = {};
    const int32_t n = windows.getClassName(window, buffer, kClassCapacity);
    if (n <= 0) {
        return false;
    }
    int32_t i = 0;
    for (; i < n && name[i] != 0; ++i) {
        if (buffer[i] != name[i]) {
            return false;
        }
    }
    // Both names must end together: for the name "_WwB" and a window of class "_WwBx", i stops at
    // 4 while n is 5, so the answer is false.
    return i == n && name[i] == 0;
}

FoundView claimDocumentView(WindowSystem& windows, const ViewQuery& query, uintptr_t claimant) {
    FoundView found;
    const WideString w = titleOf({query.windowCaption});
    const WideString a = titleOf({query.applicationCaption});
    if (!query.fromOutlook) {
        // With the window caption Report and the application caption Word, the frame titles tried
        // are Word, then Report - Word, then Report, before the last entry; the view's title is
        // Report each time.
        const WideString titles[] = {a, titleOf({query.windowCaption, u" - "_ts, a.span()}), w,
                                     WideString()};
        for (const WideString& frameTitle : titles) {
            if (searchWordFrames(windows, frameTitle, w, found, claimant)) {
                return found;
            }
        }
        return found;
    }
    const WideString html = titleOf({query.windowCaption, TextSpan::fromTerminated(kHtmlSuffix)});
    const WideString d = titleOf({query.documentName});
    const WideString namedHtml =
        titleOf({query.documentName, TextSpan::fromTerminated(kHtmlSuffix)});
    // The searches run in order and stop at the first claim, so at most one view is marked. Only
    // the last one looks for the view by the document's name instead of the window caption.
    if (searchInspectors(windows, query.inspectorCaption, w, found, claimant) ||
        searchInspectors(windows, terminated(html), w, found, claimant) ||
        searchInspectors(windows, terminated(namedHtml), w, found, claimant) ||
        searchInspectors(windows, terminated(namedHtml), d, found, claimant)) {
        return found;
    }
    return found;
}

} // namespace tavik
