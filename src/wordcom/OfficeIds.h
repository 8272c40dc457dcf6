// The interface identifiers of Word, Outlook and Office that the add-in asks for or connects
// to. They all have the form Office's type libraries give them: a number, then zeros and the
// fixed tail C000-000000000046.
#pragma once

#include <guiddef.h>

#include <cstdint>

namespace tavik {

constexpr IID officeIid(uint32_t first) {
    return IID{first, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
}

/// Word's _Application and _Document.
inline constexpr IID kWordApplication = officeIid(0x00020970);
inline constexpr IID kWordDocument = officeIid(0x0002096B);
/// Word's ApplicationEvents2: WindowActivate, DocumentBeforeClose, DocumentBeforeSave.
inline constexpr IID kApplicationEvents2 = officeIid(0x000209FE);
/// Office's _CommandBarButtonEvents: Click.
inline constexpr IID kCommandBarButtonEvents = officeIid(0x000C0351);
/// Outlook's _Application, _MailItem, InspectorsEvents (NewInspector) and InspectorEvents
/// (Activate).
inline constexpr IID kOutlookApplication = officeIid(0x00063001);
inline constexpr IID kMailItem = officeIid(0x00063034);
inline constexpr IID kInspectorsEvents = officeIid(0x00063079);
inline constexpr IID kInspectorEvents = officeIid(0x0006307D);

} // namespace tavik
