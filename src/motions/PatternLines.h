// The matcher's view of text: numbered lines without their line ends, read one at a time, and
// the adapters that serve them from a TextDocument story: all of it, or what its caches hold.
#pragma once

#include "document/TextDocument.h"
#include "foundation/TextSpan.h"

#include <cstdint>

namespace tavik {

/// Lines numbered from 0, as MatchPos counts them.
class PatternLines {
public:
    virtual ~PatternLines() = default;
    virtual int32_t lineCount() const = 0;
    /// The text of a line without its end; valid until the next call.
    virtual TextSpan lineText(int32_t line) const = 0;
};

/// The lines of one story of a document.
class DocumentLines final : public PatternLines {
public:
    explicit DocumentLines(TextDocument doc) : doc_(doc) {}
    int32_t lineCount() const override;
    TextSpan lineText(int32_t line) const override;

private:
    TextDocument doc_;
};

/// The lines of one story that the document's caches hold, read without asking the host; any
/// other line reads as empty, and with the line count unknown there are none.
class HeldDocumentLines final : public PatternLines {
public:
    explicit HeldDocumentLines(TextDocument doc) : doc_(doc) {}
    int32_t lineCount() const override;
    TextSpan lineText(int32_t line) const override;

private:
    TextDocument doc_;
};

} // namespace tavik
