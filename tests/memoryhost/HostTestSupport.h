// A document with one window on a fresh in-memory application, and small helpers that read
// ranges and the selection through the host boundary.
#pragma once

#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavik {

inline TextSpan spanOf(std::u16string_view text) {
    return TextSpan(text.data(), static_cast<uint32_t>(text.size()));
}

/// Start and end of a range or the selection, compared as a pair.
struct Ends {
    TextPos start = -1;
    TextPos end = -1;
    friend bool operator==(const Ends&, const Ends&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Ends& e) {
        return os << "[" << e.start << ", " << e.end << ")";
    }
};

template <typename Spanned> Ends endsOf(Spanned& object) {
    Ends e;
    EXPECT_EQ(object.start(e.start), kOk);
    EXPECT_EQ(object.end(e.end), kOk);
    return e;
}

inline std::u16string textOf(HostRange& range) {
    WideString text;
    EXPECT_EQ(range.text(text), kOk);
    return text.isNull() ? std::u16string() : std::u16string(text.data(), text.length());
}

class HostTest : public ::testing::Test {
public:
    HostTest() : app(platform) {
        doc = app.addDocument(u"C:\\Reports\\Annual.docx"_ts);
        window = doc->newWindow();
    }

    void load(std::u16string_view text, int32_t story = story::kMainText) {
        ASSERT_TRUE(doc->setStoryText(story, spanOf(text)));
    }

    /// A range of the story through StoryRanges, SetRange.
    HostRef<HostRange> range(TextPos start, TextPos end, int32_t story = story::kMainText) {
        HostRef<HostStoryRanges> stories;
        HostRef<HostRange> r;
        EXPECT_EQ(doc->storyRanges(stories), kOk);
        EXPECT_EQ(stories->item(story, r), kOk);
        EXPECT_EQ(r->setRange(start, end), kOk);
        return r;
    }

    HostRef<HostSelection> selection() {
        HostRef<HostSelection> s;
        EXPECT_EQ(window->selection(s), kOk);
        return s;
    }

    Ends selectionEnds() { return endsOf(*selection()); }

    void select(TextPos start, TextPos end, int32_t story = story::kMainText) {
        ASSERT_EQ(range(start, end, story)->select(), kOk);
    }

    std::u16string mainText() { return doc->storyText(story::kMainText); }

    MemoryPlatform platform;
    MemoryApplication app;
    HostRef<MemoryDocument> doc;
    HostRef<MemoryWindow> window;
};

} // namespace tavik
