// The document shown when tavik starts without a file: a few pages that show what the vi layer
// does in a word processor, with a list, a table, a field and a footnote.
#pragma once

namespace tavik {

class MemoryDocument;

/// Fills document with the sample text.
void buildSampleDocument(MemoryDocument& document);

} // namespace tavik
