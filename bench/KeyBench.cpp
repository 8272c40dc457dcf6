// Host calls and time of one NORMAL-mode key through the whole engine with the default settings
// (WinWordWrap on), for j, k, l, w, b, e, $ and 0 near the start and near the end of stories of
// 10 and 100,000 paragraphs.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace tavik {
namespace {

std::unique_ptr<MemorySession> newSession(int paragraphs) {
    std::u16string text = benchmarkStory(paragraphs);
    return std::make_unique<MemorySession>(
        TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

// One session per size, shared by the benchmarks: each of them loads the lines it works on and
// leaves the rest of the line table as the earlier ones left it, as a long editing session does.
MemorySession& sessionOf(int paragraphs) {
    static std::unique_ptr<MemorySession> small = newSession(10);
    static std::unique_ptr<MemorySession> large = newSession(100000);
    return paragraphs == 10 ? *small : *large;
}

// The measured key and the key that takes the cursor back, so that every iteration starts from
// the same place.
struct KeyCase {
    char key;
    char back;
};

constexpr KeyCase kKeys[] = {
    {'j', 'k'}, {'k', 'j'}, {'l', 'h'}, {'w', 'b'}, {'b', 'w'}, {'e', 'b'}, {'$', '0'}, {'0', '$'},
};

void type(MemorySession& session, char key) {
    session.typeKey(KeyStroke{static_cast<uint32_t>(key), KeyKind::Char, 0});
}

void measureKey(benchmark::State& state, KeyCase k, int paragraphs, bool nearEnd) {
    MemorySession& session = sessionOf(paragraphs);
    uint32_t line = nearEnd ? static_cast<uint32_t>(paragraphs) - 2 : 3;
    // A word start in the middle of the line; one round trip loads the lines there and settles
    // the place and the desired column before anything counts.
    session.placeCursor(LineCol{line, 13});
    type(session, k.key);
    type(session, k.back);
    LineCol start = session.cursor();
    type(session, k.key);
    LineCol moved = session.cursor();
    type(session, k.back);
    if (moved == start || !(session.cursor() == start)) {
        state.SkipWithError("the key does not move the cursor and back");
        return;
    }
    uint64_t calls = 0;
    double seconds = 0;
    for (auto _ : state) {
        uint64_t before = session.app().totalCalls();
        auto begin = std::chrono::steady_clock::now();
        type(session, k.key);
        auto end = std::chrono::steady_clock::now();
        calls += session.app().totalCalls() - before;
        double elapsed = std::chrono::duration<double>(end - begin).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        type(session, k.back);
    }
    auto keys = static_cast<double>(state.iterations());
    state.counters["hostCalls"] = benchmark::Counter(static_cast<double>(calls) / keys);
    state.counters["keysPerSecond"] = benchmark::Counter(keys / seconds);
}

} // namespace
} // namespace tavik

int main(int argc, char** argv) {
    for (const tavik::KeyCase& k : tavik::kKeys) {
        for (int paragraphs : {10, 100000}) {
            for (bool nearEnd : {false, true}) {
                std::string name = std::string("key/") + k.key + "/" + std::to_string(paragraphs) +
                                   (nearEnd ? "/nearEnd" : "/nearStart");
                benchmark::RegisterBenchmark(name.c_str(), tavik::measureKey, k, paragraphs,
                                             nearEnd)
                    ->UseManualTime();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
