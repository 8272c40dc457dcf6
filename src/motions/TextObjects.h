// The text-object handlers (iw, aw, is, ip, i(, i', it and the rest) and what they share: the
// VISUAL selection they start from and the way they report an object.
#pragma once

#include "Motion.h"

namespace tavik::motion {

/// The selection a text object starts from, in reading order with its end exclusive.
struct ObjectSelection {
    LineCol start;
    LineCol end;
    /// VISUAL mode with more than one character selected: objects extend the selection.
    bool extends = false;
    /// The cursor stands at the selection's start, so extensions go backwards.
    bool backward = false;
};

/// The selection of a VISUAL-mode motion; outside VISUAL mode both ends are the cursor.
ObjectSelection objectSelection(const MotionResult& result, const MotionContext& ctx);

/// Reports a characterwise object from anchor to position, the end exclusive and exact, and
/// makes it the VISUAL selection.
void setObject(MotionResult& result, LineCol anchor, LineCol position);

/// Reports the lines first to last as a linewise object, also in VISUAL mode.
void setLinewiseObject(MotionResult& result, uint32_t first, uint32_t last);

/// The selection is already exactly [start, end).
bool selectionEquals(const MotionContext& ctx, const ObjectSelection& selection, LineCol start,
                     LineCol end);

// WordObjects.cpp: runs of one character class on a line; counts take further runs.
void innerWord(MotionResult& result, MotionContext& ctx);
void aWord(MotionResult& result, MotionContext& ctx);
void innerBigWord(MotionResult& result, MotionContext& ctx);
void aBigWord(MotionResult& result, MotionContext& ctx);

// TextBlockObjects.cpp: sentences and paragraphs.
void innerSentence(MotionResult& result, MotionContext& ctx);
void aSentence(MotionResult& result, MotionContext& ctx);
void innerParagraph(MotionResult& result, MotionContext& ctx);
void aParagraph(MotionResult& result, MotionContext& ctx);

// BlockObjects.cpp: bracketed blocks; a count moves outwards.
void innerParen(MotionResult& result, MotionContext& ctx);
void aParen(MotionResult& result, MotionContext& ctx);
void innerBrace(MotionResult& result, MotionContext& ctx);
void aBrace(MotionResult& result, MotionContext& ctx);
void innerAngle(MotionResult& result, MotionContext& ctx);
void aAngle(MotionResult& result, MotionContext& ctx);
void innerBracket(MotionResult& result, MotionContext& ctx);
void aBracket(MotionResult& result, MotionContext& ctx);

// QuoteObjects.cpp: quoted text on the cursor line.
void innerSingleQuote(MotionResult& result, MotionContext& ctx);
void aSingleQuote(MotionResult& result, MotionContext& ctx);
void innerDoubleQuote(MotionResult& result, MotionContext& ctx);
void aDoubleQuote(MotionResult& result, MotionContext& ctx);

// TagObjects.cpp: markup elements found with the pattern engine.
void innerTag(MotionResult& result, MotionContext& ctx);
void aTag(MotionResult& result, MotionContext& ctx);

} // namespace tavik::motion
