// The single-character case mapping every platform gives, as one table that the in-memory
// platform's tests and the Windows platform's tests both run.
#pragma once

#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace tavik {

// The mapping takes one code unit to one code unit, so a character without a single-unit
// counterpart is its own upper or lower form.
struct CaseRow {
    WideChar ch;
    WideChar upper;
    WideChar lower;
    bool isUpper;
    bool isLower;
    const char* description;
};

// The flags are separate data because the mapped forms do not settle them: sharp s maps to itself
// both ways and still counts as lower case, while the digit does the same and has neither case.
inline constexpr CaseRow kCaseRows[] = {
    {u'a', u'A', u'a', false, true, "an ASCII small letter"},
    {u'Q', u'Q', u'q', true, false, "an ASCII capital"},
    {u'\u00e9', u'\u00c9', u'\u00e9', false, true, "a small accented letter"},
    {u'\u00c9', u'\u00c9', u'\u00e9', true, false, "a capital accented letter"},
    {u'\u0436', u'\u0416', u'\u0436', false, true, "a Cyrillic small letter"},
    {u'\u03a3', u'\u03a3', u'\u03c3', true, false, "a Greek capital"},
    {u'\u00df', u'\u00df', u'\u00df', false, true, "sharp s, whose capital is two letters"},
    {u'1', u'1', u'1', false, false, "a digit"},
    {u'\xd83d', u'\xd83d', u'\xd83d', false, false, "half a surrogate pair"},
};

// The checks are EXPECTs, so one wrong character does not hide the rows after it; the description
// tells which row failed.
inline void expectCaseMapping(Platform& platform) {
    for (const CaseRow& row : kCaseRows) {
        EXPECT_EQ(platform.charUpper(row.ch), row.upper) << row.description;
        EXPECT_EQ(platform.charLower(row.ch), row.lower) << row.description;
        EXPECT_EQ(platform.isCharUpper(row.ch), row.isUpper) << row.description;
        EXPECT_EQ(platform.isCharLower(row.ch), row.isLower) << row.description;
    }
}

} // namespace tavik
