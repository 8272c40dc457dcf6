// Host calls and time of the document model's hot paths on stories of 10 and 100,000
// paragraphs: cached queries, the validation before each key, typing, in-line deletion and
// loading the whole line table.
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavik {
namespace {

// The fixture is built once per size; each benchmark measures one operation near the end of
// the story, where a careless implementation would pay for the lines before it.
HostFixture& fixture(int paragraphs) {
    static HostFixture* small = nullptr;
    static HostFixture* large = nullptr;
    HostFixture*& f = paragraphs == 10 ? small : large;
    if (f == nullptr) {
        f = new HostFixture(benchmarkStory(paragraphs));
    }
    return *f;
}

// Loads the lines up to one near the end and the map of that line, then zeroes the counters,
// so that only the measured operation is counted.
uint32_t loadLineNearEnd(HostFixture& f) {
    TextDocument doc = f.main();
    uint32_t line = doc.lineCount() - 2;
    TextPos pos = 0;
    (void)doc.positionOf(LineCol{line, 3}, pos);
    (void)doc.lineText(line);
    f.app().resetCallCounts();
    return line;
}

void reportCalls(benchmark::State& state, uint64_t calls) {
    state.counters["hostCalls"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
}

void loadedLineQueries(benchmark::State& state) {
    HostFixture& f = fixture(static_cast<int>(state.range(0)));
    TextDocument doc = f.main();
    uint32_t line = loadLineNearEnd(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.lineText(line).length);
        benchmark::DoNotOptimize(doc.lineLength(line));
        TextPos p = 0;
        LineCol lc;
        benchmark::DoNotOptimize(doc.positionOf(LineCol{line, 7}, p).code());
        benchmark::DoNotOptimize(doc.lineColOf(p, lc).code());
    }
    reportCalls(state, f.app().totalCalls());
}

void validationBeforeAKey(benchmark::State& state) {
    HostFixture& f = fixture(static_cast<int>(state.range(0)));
    (void)loadLineNearEnd(f);
    for (auto _ : state) {
        f.editor().validateCaches();
    }
    reportCalls(state, f.app().totalCalls());
    if (!f.editor().storyCache(1)->charMapValid) {
        state.SkipWithError("validation dropped a cache that still agreed");
    }
}

void typeAndDeleteInLine(benchmark::State& state) {
    HostFixture& f = fixture(static_cast<int>(state.range(0)));
    TextDocument doc = f.main();
    uint32_t line = loadLineNearEnd(f);
    LineCol after;
    for (auto _ : state) {
        if (failed(doc.insertChar(LineCol{line, 5}, u'x', after)) ||
            failed(doc.deleteRange(LineCol{line, 5}, after))) {
            state.SkipWithError("an in-line edit failed");
            return;
        }
    }
    reportCalls(state, f.app().totalCalls());
    if (!f.editor().storyCache(1)->initialised) {
        state.SkipWithError("an in-line edit reset the caches");
    }
}

void insertCharOnly(benchmark::State& state) {
    HostFixture& f = fixture(static_cast<int>(state.range(0)));
    TextDocument doc = f.main();
    uint32_t line = loadLineNearEnd(f);
    int64_t typed = 0;
    LineCol after;
    for (auto _ : state) {
        if (failed(doc.insertChar(LineCol{line, 5}, u'y', after))) {
            state.SkipWithError("typing failed");
            return;
        }
        ++typed;
    }
    reportCalls(state, f.app().totalCalls());
    if (failed(doc.deleteRange(LineCol{line, 5}, LineCol{line, 5 + static_cast<int32_t>(typed)}))) {
        state.SkipWithError("taking the typing back failed");
    }
}

void loadWholeLineTable(benchmark::State& state) {
    HostFixture& f = fixture(static_cast<int>(state.range(0)));
    TextDocument doc = f.main();
    uint64_t calls = 0;
    for (auto _ : state) {
        f.editor().invalidateCaches();
        f.app().resetCallCounts();
        benchmark::DoNotOptimize(doc.lineBounds(doc.lineCount()).end);
        calls += f.app().totalCalls();
    }
    reportCalls(state, calls);
}

BENCHMARK(loadedLineQueries)->Arg(10)->Arg(100000);
BENCHMARK(validationBeforeAKey)->Arg(10)->Arg(100000);
BENCHMARK(typeAndDeleteInLine)->Arg(10)->Arg(100000);
BENCHMARK(insertCharOnly)->Arg(10)->Arg(100000)->Iterations(1000);
BENCHMARK(loadWholeLineTable)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
