// Time of one in-memory host call on stories of 1,000 and 1,000,000 paragraphs, each with 1,000
// live ranges and 1,000 bookmarks (and the large one with 100,000 ranges too): an edit, an undo
// or redo, a line's text, a bookmark and the position of a character on the screen, each in the
// middle of the story. A host whose calls cost the same at both sizes does no work in
// proportion to the document.
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavik {
namespace {

constexpr int32_t kBookmarks = 1000;

/// A story with live ranges and bookmarks spread over it, built once per size.
struct LiveStory {
    std::unique_ptr<HostFixture> fixture;
    std::vector<HostRef<HostRange>> ranges;
    HostRef<HostBookmarks> bookmarks;
    TextPos middle = 0;

    HostRef<HostRange> rangeAt(TextPos start, TextPos end) {
        HostRef<HostRange> r;
        (void)fixture->host().content(r);
        (void)r->setRange(start, end);
        return r;
    }
};

LiveStory& liveStory(int32_t paragraphs, int32_t ranges) {
    static std::map<std::pair<int32_t, int32_t>, std::unique_ptr<LiveStory>> built;
    std::unique_ptr<LiveStory>& slot = built[{paragraphs, ranges}];
    if (slot == nullptr) {
        slot = std::make_unique<LiveStory>();
        slot->fixture = std::make_unique<HostFixture>(benchmarkStory(paragraphs));
        HostRef<HostRange> whole;
        (void)slot->fixture->host().content(whole);
        TextPos length = 0;
        (void)whole->end(length);
        slot->middle = length / 2;
        for (int32_t i = 0; i < ranges; ++i) {
            const TextPos at = static_cast<TextPos>(int64_t{length} * i / ranges);
            slot->ranges.push_back(slot->rangeAt(at, at + 3));
        }
        (void)slot->fixture->host().bookmarks(slot->bookmarks);
        for (int32_t i = 0; i < kBookmarks; ++i) {
            const TextPos at = static_cast<TextPos>(int64_t{length} * i / kBookmarks);
            HostRef<HostRange> r = slot->rangeAt(at, at + 5);
            HostRef<HostBookmark> b;
            std::u16string name = u"mark";
            for (int32_t digit : {i % 26, i / 26 % 26, i / 676}) {
                name += static_cast<char16_t>(u'a' + digit);
            }
            (void)slot->bookmarks->add(TextSpan(name.data(), static_cast<uint32_t>(name.size())),
                                       r.get(), b);
        }
    }
    slot->fixture->app().resetCallCounts();
    return *slot;
}

LiveStory& storyOf(const benchmark::State& state) {
    return liveStory(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
}

void reportCalls(benchmark::State& state, LiveStory& s) {
    state.counters["hostCalls"] =
        benchmark::Counter(static_cast<double>(s.fixture->app().totalCalls()) /
                           static_cast<double>(state.iterations()));
}

// Typing a character and deleting it again, by turns, in the middle of the story (a range is
// placed before each).
void insertOrDeleteCharacter(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> r = s.rangeAt(s.middle, s.middle);
    bool insert = true;
    for (auto _ : state) {
        if (insert) {
            (void)r->setRange(s.middle, s.middle);
            benchmark::DoNotOptimize(r->insertBefore(u"x"_ts));
        } else {
            (void)r->setRange(s.middle, s.middle + 1);
            benchmark::DoNotOptimize(r->deleteText());
        }
        insert = !insert;
    }
    reportCalls(state, s);
}

// Replacing 60 positions across a paragraph break by two new paragraphs as long.
void replaceAcrossParagraphs(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> span = s.rangeAt(s.middle, s.middle + 60);
    for (auto _ : state) {
        (void)span->setRange(s.middle, s.middle + 60);
        benchmark::DoNotOptimize(
            span->setText(u"the new text of the first paragraph\nand then the second one."_ts));
    }
    reportCalls(state, s);
}

// Undoing an edit and redoing it, by turns.
void undoOrRedo(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> at = s.rangeAt(s.middle, s.middle);
    (void)at->insertBefore(u"undone and redone"_ts);
    HostDocument& doc = s.fixture->host();
    bool undo = true;
    bool done = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo ? doc.undo(done) : doc.redo(done));
        undo = !undo;
    }
    reportCalls(state, s);
}

// Reading a line's text.
void readLine(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> line = s.rangeAt(s.middle, s.middle + 48);
    WideString text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(line->text(text));
    }
    reportCalls(state, s);
}

// Moving a bookmark (adding one of the same name).
void addBookmark(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> span = s.rangeAt(s.middle, s.middle + 4);
    HostRef<HostBookmark> b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.bookmarks->add(u"markaaa"_ts, span.get(), b));
    }
    reportCalls(state, s);
}

// Where a character in the middle of the story is on the screen, the view scrolled to it.
void pointOfCharacter(benchmark::State& state) {
    LiveStory& s = storyOf(state);
    HostRef<HostRange> at = s.rangeAt(s.middle, s.middle);
    (void)at->select();
    MemoryWindow& window = s.fixture->window();
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.getPoint(left, top, width, height, at.get()));
    }
    reportCalls(state, s);
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Args({1000, 1000})->Args({1000000, 1000})->Args({1000000, 100000});
    bench->ArgNames({"paragraphs", "ranges"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(insertOrDeleteCharacter)->Apply(sizes);
BENCHMARK(replaceAcrossParagraphs)->Apply(sizes);
BENCHMARK(undoOrRedo)->Apply(sizes);
BENCHMARK(readLine)->Apply(sizes);
BENCHMARK(addBookmark)->Apply(sizes);
BENCHMARK(pointOfCharacter)->Apply(sizes);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
