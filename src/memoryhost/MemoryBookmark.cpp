/*
 * Serves a document's bookmarks to the host interface by name rather than by pointer. The
 * collection object finds or adds a bookmark in the document's text and hands out a small object
 * that holds only the document and the name. Each later call on that object goes through its
 * enter(), which counts the call in the document and then looks the name up again. The objects
 * keep no position of their own, so edits, undo and deletion show up on the next call. Counting
 * comes before argument checks, so a call with a bad argument is counted too.
 */
#include "MemoryBookmark.h"

#include "Counted.h"
#include "MemoryRange.h"

#include <algorithm>
#include <string>

namespace tavik {

namespace {

// An empty span gives an empty string without touching its data pointer.
std::u16string nameOf(TextSpan name) {
    return name.length == 0 ? std::u16string() : std::u16string(name.data, name.length);
}

/// One bookmark, found by name on every call so that a deleted one fails.
class MemoryBookmark final : public Counted<HostBookmark> {
public:
    // The shared reference keeps the document object alive as long as the bookmark object is, even
    // after the document closes; calls then fail in enter().
    MemoryBookmark(MemoryDocument& document, std::u16string name)
        : document_(HostRef<MemoryDocument>::share(&document)), name_(std::move(name)) {}

    Status start(TextPos& out) override {
        TrackedSpan* b = enter(HostOp::BookmarkStart);
        if (b == nullptr) {
            return kFail;
        }
        out = b->start();
        return kOk;
    }

    Status end(TextPos& out) override {
        TrackedSpan* b = enter(HostOp::BookmarkEnd);
        if (b == nullptr) {
            return kFail;
        }
        out = b->end();
        return kOk;
    }

    Status setStart(TextPos pos) override {
        TrackedSpan* b = enter(HostOp::BookmarkSetStart);
        if (b == nullptr) {
            return kFail;
        }
        if (!document_->text().validSpan(b->story(), pos, pos)) {
            return kInvalidArgument;
        }
        // A start set past the end takes the end with it, so the span never runs backwards: on
        // 5..10, a start of 7 gives 7..10 and a start of 12 gives 12..12.
        b->set(pos, std::max(pos, b->end()));
        return kOk;
    }

    Status setEnd(TextPos pos) override {
        TrackedSpan* b = enter(HostOp::BookmarkSetEnd);
        if (b == nullptr) {
            return kFail;
        }
        if (!document_->text().validSpan(b->story(), pos, pos)) {
            return kInvalidArgument;
        }
        // The mirror of setStart: on 5..10, an end of 8 gives 5..8 and an end of 3 gives 3..3.
        b->set(std::min(pos, b->start()), pos);
        return kOk;
    }

    Status storyType(int32_t& out) override {
        TrackedSpan* b = enter(HostOp::BookmarkStoryType);
        if (b == nullptr) {
            return kFail;
        }
        out = b->story();
        return kOk;
    }

    Status deleteBookmark() override {
        // The pointer serves only as an existence check, because the removal itself goes by name.
        if (enter(HostOp::BookmarkDelete) == nullptr) {
            return kFail;
        }
        return document_->text().deleteBookmark(name_);
    }

private:
    /// Counts the call; the bookmark, or null when the call fails or the bookmark is gone.
    TrackedSpan* enter(HostOp op) {
        if (failed(document_->enter(op))) {
            return nullptr;
        }
        return document_->text().bookmark(name_);
    }

    HostRef<MemoryDocument> document_;
    std::u16string name_;
};

class MemoryBookmarks final : public Counted<HostBookmarks> {
public:
    explicit MemoryBookmarks(MemoryDocument& document)
        : document_(HostRef<MemoryDocument>::share(&document)) {}

    Status item(TextSpan name, HostRef<HostBookmark>& out) override {
        if (Status s = document_->enter(HostOp::BookmarksItem); failed(s)) {
            return s;
        }
        std::u16string key = nameOf(name);
        if (document_->text().bookmark(key) == nullptr) {
            return kFail;
        }
        handOut<HostBookmark, MemoryBookmark>(out, *document_, std::move(key));
        return kOk;
    }

    Status add(TextSpan name, HostRange* range, HostRef<HostBookmark>& out) override {
        if (Status s = document_->enter(HostOp::BookmarksAdd); failed(s)) {
            return s;
        }
        if (range == nullptr) {
            return kNullPointer;
        }
        MemoryRange* where = MemoryRange::from(range);
        // A range that is not one of ours, or that belongs to another document, is refused: its
        // positions mean nothing in this text.
        if (where == nullptr || &where->documentModel() != document_.get()) {
            return kInvalidArgument;
        }
        std::u16string key = nameOf(name);
        const TrackedSpan& span = where->span();
        if (Status s = document_->text().addBookmark(
                key, BookmarkState{span.story(), span.start(), span.end()});
            failed(s)) {
            return s;
        }
        // The key is moved only here, after addBookmark has used it; when adding fails, out is
        // left as it was.
        handOut<HostBookmark, MemoryBookmark>(out, *document_, std::move(key));
        return kOk;
    }

private:
    HostRef<MemoryDocument> document_;
};

} // namespace

void handOutBookmarks(HostRef<HostBookmarks>& out, MemoryDocument& document) {
    handOut<HostBookmarks, MemoryBookmarks>(out, document);
}

} // namespace tavik
