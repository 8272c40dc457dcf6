// One motion case: a small text with the cursor marked, the motion with its count and
// character, and where it must arrive with which type and flags. Each test file instantiates
// the shared test over its own table.
#pragma once

#include "motions/Motion.h"
#include "motions/ViewState.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace tavik {

/// Flags of a MotionResult that a case names; every flag not named must stay clear.
inline constexpr uint32_t kNoFlags = 0;
inline constexpr uint32_t kJump = 1u << 0;
inline constexpr uint32_t kEndToPreviousLine = 1u << 1;
inline constexpr uint32_t kKeepColumn = 1u << 2;
inline constexpr uint32_t kColumnToEnd = 1u << 3;
inline constexpr uint32_t kClampToLine = 1u << 4;
inline constexpr uint32_t kCursorTarget = 1u << 5;

enum class Outcome { Moves, Fails };

struct MotionCase {
    const char* what = "";
    /// The text with "|" before the cursor; "|" at a line's end stands on its paragraph mark.
    const char16_t* in = u"";
    MotionId id = MotionId::None;
    int32_t count = 0;
    WideChar ch = 0;
    /// The same text with "|" where the motion arrives; ignored when the motion fails.
    const char16_t* out = u"";
    MotionType type = MotionType::Exclusive;
    uint32_t flags = kNoFlags;
    Outcome outcome = Outcome::Moves;
    /// The motion key typed after "g" (gj, g0 ...).
    bool gForm = false;
    bool winWordWrap = false;
    bool changeWordMode = false;
    /// The VISUAL region that "." repeats.
    int32_t regionLines = 0;
    int32_t regionColumns = 0;
    DesiredColumn desired = {};
    /// Runs on the fixture before the motion, for marks and the last find.
    void (*setup)(HostFixture& fixture, ViewState& view) = nullptr;
    /// The text typed on a search line.
    const char16_t* text = u"";
};

/// A text with its marker taken out.
struct MarkedText {
    std::u16string text;
    LineCol cursor;
};

/// Splits "|" off a marked text; the cursor is {0, 0} when there is no marker.
MarkedText parseMarked(const char16_t* marked);

/// Renders a marked text for failure messages.
std::string showText(const std::u16string& text);

/// Builds the arguments of a case.
MotionArgs argsOf(const MotionCase& c);

/// A gtest test name made from a case's description.
std::string testNameOf(const char* what);

/// gtest test names from the case descriptions.
std::string caseName(const testing::TestParamInfo<MotionCase>& info);

void PrintTo(const MotionCase& c, std::ostream* os);

class MotionCaseTest : public testing::TestWithParam<MotionCase> {};

} // namespace tavik
