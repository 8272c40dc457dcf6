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

/// The lines of one story of a document: all of them, loaded as they are read, or only those
/// its caches hold, read without asking the host, any other reading as empty (and none at all
/// while the line count is unknown).
class DocumentLines final : public PatternLines {
public:
    enum class Reach { Loaded, HeldOnly };
    explicit DocumentLines(TextDocument doc, Reach reach = Reach::Loaded)
        : doc_(doc), reach_(reach) {}
    int32_t lineCount() const override;
    TextSpan lineText(int32_t line) const override;

private:
    TextDocument doc_;
    Reach reach_;
};

} // namespace tavik
