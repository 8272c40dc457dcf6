// The matcher's view of text: numbered lines without their line ends, read one at a time, and
// the adapters that serve them: a TextDocument story's, or one line of text given.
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

/// The lines of one story of a document, loaded as they are read.
class DocumentLines final : public PatternLines {
public:
    explicit DocumentLines(TextDocument doc) : doc_(doc) {}
    int32_t lineCount() const override;
    TextSpan lineText(int32_t line) const override;

private:
    TextDocument doc_;
};

/// One line of text the caller holds, alone: a match cannot run on into another line.
class SingleLine final : public PatternLines {
public:
    explicit SingleLine(TextSpan text) : text_(text) {}
    int32_t lineCount() const override { return 1; }
    TextSpan lineText(int32_t line) const override { return line == 0 ? text_ : TextSpan(); }

private:
    TextSpan text_;
};

} // namespace tavik
