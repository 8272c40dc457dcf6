// A live range of an in-memory story: it moves with edits, reads and replaces its text, and
// gives the characters, paragraphs, revisions and cells it touches.
#pragma once

#include "Counted.h"
#include "MemoryDocument.h"
#include "document/Host.h"

namespace tavik {

class MemoryRange final : public Counted<HostRange> {
public:
    MemoryRange(MemoryDocument& document, int32_t story, TextPos start, TextPos end);

    /// The in-memory range behind a host range, or null for any other kind.
    static MemoryRange* from(HostRange* range);

    Status start(TextPos& out) override;
    Status end(TextPos& out) override;
    Status setStart(TextPos pos) override;
    Status setEnd(TextPos pos) override;
    Status setRange(TextPos start, TextPos end) override;
    Status text(WideString& out) override;
    Status setText(TextSpan text) override;
    Status insertBefore(TextSpan text) override;
    Status deleteText() override;
    Status characters(HostRef<HostCharacters>& out) override;
    Status paragraphs(HostRef<HostParagraphs>& out) override;
    Status next(HostUnit unit, int32_t count, HostRef<HostRange>& out) override;
    Status duplicate(HostRef<HostRange>& out) override;
    Status storyType(int32_t& out) override;
    Status revisions(HostRef<HostRevisions>& out) override;
    Status cells(HostRef<HostCells>& out) override;
    Status information(int32_t type, int32_t& out) override;
    Status select() override;
    Status copy() override;
    Status paste() override;
    Status setCase(int32_t caseType) override;

    MemoryDocument& documentModel() const { return *document_; }
    const TrackedSpan& span() const { return span_; }

private:
    const MemoryStory& story() const { return *document_->text().story(span_.story()); }

    HostRef<MemoryDocument> document_;
    TrackedSpan span_;
};

/// Hands out a new range of the document.
void handOutRange(HostRef<HostRange>& out, MemoryDocument& document, int32_t story, TextPos start,
                  TextPos end);

} // namespace tavik
