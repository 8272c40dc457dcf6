// Host calls and time of searches in a story of 100,000 paragraphs with wrapscan on. A search
// that finds nothing: a literal pattern, which skips columns by its first character, one that
// starts with a word boundary and skips them as well, and one that starts with a bracket set
// and so tries every column within the step budget. Through the whole engine: "*" on a word
// found again on the next line and on a word found only where it stands, after going round the
// whole story; and n repeated 1,000 times.
#include "motions/Search.h"
#include "session/MemorySession.h"
#include "support/HostFixture.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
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
BENCHMARK_CAPTURE(searchFindingNothing, setStartWarm, u"[xq]yzzy", false)
    ->Unit(benchmark::kMillisecond);

constexpr uint32_t kParagraphs = 100000;
/// The line that starts with the one word that occurs nowhere else.
constexpr uint32_t kUniqueLine = 50000;

// One session for the engine's searches: the benchmark story with a word of its own at the
// start of one line. Its line table is loaded once, as in a long editing session.
MemorySession& searchSession() {
    static std::unique_ptr<MemorySession> session;
    if (!session) {
        const std::u16string text = benchmarkStory(kParagraphs);
        session = std::make_unique<MemorySession>(
            TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        TextPos pos = 0;
        const std::u16string unique = u"unique ";
        if (succeeded(
                session->editor().document(story::kMainText).positionOf({kUniqueLine, 0}, pos))) {
            (void)session->document().insertText(
                story::kMainText, pos,
                TextSpan(unique.data(), static_cast<uint32_t>(unique.size())));
        }
        // The first key takes in the host's edit; G and gg load the whole line table.
        session->typeKeys(u"G"_ts);
        session->typeKeys(u"gg"_ts);
    }
    return *session;
}

/// Types the setup keys at from, then keys times times from the cursor placed at from again;
/// gives the seconds and host calls of the second part.
void typeRepeatedly(MemorySession& session, LineCol from, TextSpan setup, TextSpan keys, int times,
                    double& seconds, uint64_t& calls) {
    session.placeCursor(from);
    session.typeKeys(setup);
    session.placeCursor(from);
    const uint64_t before = session.app().totalCalls();
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        session.typeKeys(keys);
    }
    const auto end = std::chrono::steady_clock::now();
    calls = session.app().totalCalls() - before;
    seconds = std::chrono::duration<double>(end - begin).count();
}

/// keys typed times times from the cursor at from, after the setup keys, must end at to: the
/// time and host calls of one typing.
void searchKeys(benchmark::State& state, const char16_t* setup, const char16_t* keys, int times,
                LineCol from, LineCol to) {
    MemorySession& session = searchSession();
    const TextSpan setupKeys = TextSpan::fromTerminated(setup);
    const TextSpan typed = TextSpan::fromTerminated(keys);
    double seconds = 0;
    uint64_t calls = 0;
    const uint32_t beeps = session.platform().beepCount();
    typeRepeatedly(session, from, setupKeys, typed, times, seconds, calls);
    if (session.cursor() != to || session.platform().beepCount() != beeps) {
        state.SkipWithError("the search does not arrive where it should");
        return;
    }
    double totalSeconds = 0;
    uint64_t totalCalls = 0;
    for (auto _ : state) {
        typeRepeatedly(session, from, setupKeys, typed, times, seconds, calls);
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        totalCalls += calls;
    }
    const double typings = static_cast<double>(state.iterations()) * times;
    state.counters["hostCalls"] = benchmark::Counter(static_cast<double>(totalCalls) / typings);
    state.counters["msEach"] = benchmark::Counter(totalSeconds * 1000 / typings);
}

// "benchmark" stands at column 19 of every line but the one with the word of its own; n
// searches for it after a "*" on it.
BENCHMARK_CAPTURE(searchKeys, starNextLine, u"", u"*", 1, LineCol{25000, 19}, LineCol{25001, 19})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchKeys, starAllRound, u"", u"*", 1, LineCol{kUniqueLine, 0},
                  LineCol{kUniqueLine, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchKeys, n1000, u"*", u"n", 1000, LineCol{25000, 19}, LineCol{26000, 19})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
