// Host calls and time of editing on a 100,000-paragraph story: typing a 1,000-character
// paragraph in INSERT mode (typed by the engine and by the host), deleting and putting 1,000
// lines and undoing that, and "." repeating a change 1,000 times.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace tavik {
namespace {

constexpr int kParagraphs = 100000;
constexpr uint32_t kMiddleLine = 50000;

std::unique_ptr<MemorySession> newSession() {
    std::u16string text = benchmarkStory(kParagraphs);
    auto session =
        std::make_unique<MemorySession>(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session->placeCursor(LineCol{kMiddleLine, 0});
    return session;
}

/// What typing some keys cost.
struct Cost {
    double seconds = 0;
    uint64_t calls = 0;

    Cost& operator+=(Cost other) {
        seconds += other.seconds;
        calls += other.calls;
        return *this;
    }
};

Cost typeTimed(MemorySession& session, TextSpan keys) {
    uint64_t before = session.app().totalCalls();
    auto begin = std::chrono::steady_clock::now();
    session.typeKeys(keys);
    auto end = std::chrono::steady_clock::now();
    return Cost{std::chrono::duration<double>(end - begin).count(),
                session.app().totalCalls() - before};
}

void report(benchmark::State& state, Cost total, double operations) {
    state.counters["hostCallsPerOp"] =
        benchmark::Counter(static_cast<double>(total.calls) / operations);
    state.counters["usPerOp"] = benchmark::Counter(total.seconds * 1e6 / operations);
}

/// Each iteration opens a line, types 1,000 characters one key at a time, leaves INSERT mode
/// and undoes it all; only the typed characters count.
void typeParagraph(benchmark::State& state, bool hostTyping) {
    std::unique_ptr<MemorySession> session = newSession();
    session->settings().setSetting(SettingId::WordLikeInsertMode, hostTyping);
    Cost total;
    double keys = 0;
    for (auto _ : state) {
        session->typeKeys(u"o"_ts);
        Cost typing;
        for (int i = 0; i < 1000; ++i) {
            typing += typeTimed(*session, i % 7 == 6 ? u" "_ts : u"a"_ts);
        }
        state.SetIterationTime(typing.seconds);
        total += typing;
        keys += 1000;
        session->typeKeys(u"<Esc>u"_ts);
    }
    report(state, total, keys);
}

/// 1000dd and its undo, or 1000yy followed by p and its undo.
void lines1000(benchmark::State& state, bool put, bool measureUndo) {
    std::unique_ptr<MemorySession> session = newSession();
    if (put) {
        session->typeKeys(u"1000yy"_ts);
    }
    Cost total;
    double operations = 0;
    for (auto _ : state) {
        Cost edit = typeTimed(*session, put ? u"p"_ts : u"1000dd"_ts);
        Cost undo = typeTimed(*session, u"u"_ts);
        Cost measured = measureUndo ? undo : edit;
        state.SetIterationTime(measured.seconds);
        total += measured;
        operations += 1;
    }
    report(state, total, operations);
}

/// A change made once and repeated with "." on each of the next 1,000 lines.
void repeatChange(benchmark::State& state) {
    std::unique_ptr<MemorySession> session = newSession();
    Cost total;
    double repeats = 0;
    for (auto _ : state) {
        session->placeCursor(LineCol{kMiddleLine, 0});
        session->typeKeys(u"cwnew<Esc>"_ts);
        Cost repeating;
        for (int i = 0; i < 1000; ++i) {
            session->typeKeys(u"j"_ts);
            repeating += typeTimed(*session, u"."_ts);
        }
        state.SetIterationTime(repeating.seconds);
        total += repeating;
        repeats += 1000;
    }
    report(state, total, repeats);
}

BENCHMARK_CAPTURE(typeParagraph, engineTyping, false)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(typeParagraph, hostTyping, true)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(lines1000, delete, false, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, undoDelete, false, true)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, put, true, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, undoPut, true, true)->UseManualTime()->Iterations(5);
BENCHMARK(repeatChange)->UseManualTime()->Iterations(1);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
