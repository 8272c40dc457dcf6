// The simulated mail program: inspectors opened and activated, and the Word view of a mail
// editor moved from Word's own frame into the inspector's.
#include "MemoryOutlook.h"

namespace tavik {
namespace {

constexpr char16_t kInspectorClass[] = u"rctrl_renwnd32";
constexpr const char16_t* kContainerChain[] = {u"AfxWndW", u"AfxWndW", u"#32770", u"AfxWndA"};
constexpr char16_t kMessageSuffix[] = u" - Message (HTML)";

} // namespace

MemoryOutlook::~MemoryOutlook() {
    for (const auto& inspector : inspectors_) {
        // The program tears its mail editors down whatever an add-in still counts of them.
        if (inspector->document != nullptr) {
            for (uint32_t n = extraReferences(*inspector->document); n > 0; --n) {
                (void)inspector->document->release();
            }
        }
        platform_.destroyWindow(inspector->frame);
    }
}

MemoryInspector& MemoryOutlook::open(OutlookItemKind kind, bool sent, const char16_t* subject,
                                     const char16_t* text) {
    inspectors_.push_back(std::make_unique<MemoryInspector>());
    MemoryInspector& inspector = *inspectors_.back();
    inspector.kind = kind;
    inspector.sent = sent;
    inspector.caption = std::u16string(subject) + kMessageSuffix;
    if (onNewInspector) {
        onNewInspector(inspector);
    }
    inspector.frame =
        platform_.createWindow(0, ScreenRect{}, kInspectorClass, inspector.caption, nullptr);
    if (kind == OutlookItemKind::Mail && inspector.editorType == 4) {
        MemoryDocument& document =
            word_.openDocument(TextSpan::fromTerminated(subject), TextSpan::fromTerminated(text));
        document.setMailMessage(true);
        inspector.document = &document;
        placeEditor(inspector);
    }
    activate(inspector);
    return inspector;
}

void MemoryOutlook::placeEditor(MemoryInspector& inspector) {
    WindowHandle container = inspector.frame;
    for (const char16_t* link : kContainerChain) {
        container = platform_.createWindow(container, ScreenRect{}, link, u"", nullptr);
    }
    MemoryWindow& window = *inspector.document->window(1);
    // The mail editor has no frame of Word's own.
    const WindowHandle wordFrame = word_.frameWindow(window);
    (void)platform_.setParent(word_.viewWindow(window), container);
    platform_.destroyWindow(wordFrame);
}

void MemoryOutlook::activate(MemoryInspector& inspector) {
    if (inspector.document != nullptr) {
        word_.activate(*inspector.document->window(1));
    }
    if (inspector.onActivate) {
        inspector.onActivate();
    }
}

uint32_t MemoryOutlook::extraReferences(MemoryDocument& document) const {
    // The application's open list holds one, and each window one.
    const uint32_t count = document.addRef() - 1;
    (void)document.release();
    return count - 1 - static_cast<uint32_t>(document.windowCount());
}

} // namespace tavik
