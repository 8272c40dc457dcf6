// Host calls and time of a search that finds nothing in a story of 100,000 paragraphs with
// wrapscan on: a literal pattern, which skips columns by its first character, and one that
// starts with a word boundary and so tries every column within the step budget.
#include "motions/Search.h"
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavik {
namespace {

HostFixture& largeStory() {
    static HostFixture* f = nullptr;
    if (f == nullptr) {
        f = new HostFixture(benchmarkStory(100000));
    }
    return *f;
}

void searchFindingNothing(benchmark::State& state, const char16_t* pattern, bool cold) {
    HostFixture& f = largeStory();
    SearchRecord record;
    if (parseSearch(TextSpan::fromTerminated(pattern), u'/', SearchOffsets::Allowed,
                    MagicLevel::Magic, f.platform(), record)
            .status != SearchParseStatus::Parsed) {
        state.SkipWithError("the pattern does not compile");
        return;
    }
    SearchRequest request;
    request.start = LineCol{50000, 0};
    uint64_t calls = 0;
    bool workLimit = false;
    for (auto _ : state) {
        if (cold) {
            f.editor().invalidateCaches();
        }
        f.app().resetCallCounts();
        const SearchResult r = searchDocument(record, f.main(), request);
        calls += f.app().totalCalls();
        workLimit = r.workLimit;
        if (r.found) {
            state.SkipWithError("the search found something");
        }
    }
    state.counters["hostCalls"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
    state.counters["workLimit"] = workLimit ? 1 : 0;
}

BENCHMARK_CAPTURE(searchFindingNothing, literalWarm, u"xyzzy", false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchFindingNothing, literalCold, u"xyzzy", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchFindingNothing, wordStartWarm, u"\\<xyzzy", false)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
