// The collections a range gives: its characters (with their enumerator), paragraphs, tracked
// deletions and table cells.
#pragma once

#include "MemoryDocument.h"
#include "document/Host.h"

namespace tavik {

/// The characters of [start, end) of the story; the collection follows later edits.
void handOutCharacters(HostRef<HostCharacters>& out, MemoryDocument& document, int32_t story,
                       TextPos start, TextPos end);
/// The paragraphs [start, end) touches; the collection follows later edits.
void handOutParagraphs(HostRef<HostParagraphs>& out, MemoryDocument& document, int32_t story,
                       TextPos start, TextPos end);
/// The tracked deletions touching [start, end), as they are now.
void handOutRevisions(HostRef<HostRevisions>& out, MemoryDocument& document, int32_t story,
                      TextPos start, TextPos end);
/// The table cells touching [start, end), as they are now.
void handOutCells(HostRef<HostCells>& out, MemoryDocument& document, int32_t story, TextPos start,
                  TextPos end);

} // namespace tavik
