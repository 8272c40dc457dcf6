// One text-object case: a text with the cursor and, in VISUAL mode, the selection's anchor
// marked, the object with its count, and the object's two ends and kind, or its failure.
#pragma once

#include "MotionCase.h"

namespace tavik {

/// What a case expects the VISUAL selection's kind to become.
enum class SelectionKind { Unchanged, Characterwise, Linewise };

struct ObjectCase {
    const char* what = "";
    /// "|" before the cursor; "«" before the VISUAL anchor puts the case in VISUAL mode.
    const char16_t* in = u"";
    MotionId id = MotionId::None;
    int32_t count = 0;
    /// "«" at the object's anchor and "|" at its position; ignored when the object fails.
    const char16_t* out = u"";
    MotionType type = MotionType::Exclusive;
    SelectionKind selection = SelectionKind::Characterwise;
    Outcome outcome = Outcome::Moves;
    RangeKind visualKind = RangeKind::Characterwise;
};

/// A text with its cursor and anchor markers taken out; an absent anchor is {0, 0}.
struct MarkedObjectText {
    std::u16string text;
    LineCol cursor{0, 0};
    LineCol anchor{0, 0};
};

MarkedObjectText parseObjectText(const char16_t* marked);

std::string objectCaseName(const testing::TestParamInfo<ObjectCase>& info);

void PrintTo(const ObjectCase& c, std::ostream* os);

class ObjectCaseTest : public testing::TestWithParam<ObjectCase> {};

} // namespace tavik
