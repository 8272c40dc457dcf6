// Host calls and time of the bulk ex commands over a story of many paragraphs, each beside the
// time vim takes for the same command on the same text in the same run (left out when vim is
// not installed): :%s with a match on every line, :g/re/d and :v/re/d deleting every second
// line, :%j, :1,10000j, :%>, :1,$m0 (which moves nothing, in vim too), :2,$m0, :sort, :sort! n
// and :%norm Ax; and :%s and :g/re/d over prose, nine words a line from a small vocabulary, where
// a third of the lines match, and :g/fox/ with s//X/, normal Ax, m0 and y A (each matching line
// appended to a register) over the same prose.
#include "session/MemorySession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace tavik {
namespace {

/// Every line has an "x"; every second one "even".
std::string storyText(int paragraphs) {
    std::string text;
    for (int i = 1; i <= paragraphs; ++i) {
        text += "line " + std::to_string(i) + (i % 2 == 0 ? " even x" : " odd x");
        if (i < paragraphs) {
            text += '\n';
        }
    }
    return text;
}

/// Nine words a line drawn from twenty, some fifty characters, the same text every run.
std::string proseText(int paragraphs) {
    static const char* const kWords[] = {"the",   "quick", "brown", "fox", "jumps", "over", "lazy",
                                         "dog",   "and",   "a",     "cat", "sat",   "on",   "mat",
                                         "while", "birds", "sing",  "in",  "trees", "river"};
    std::mt19937 pick(7);
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
    std::string text;
    for (int i = 1; i <= paragraphs; ++i) {
        for (int w = 0; w < 9; ++w) {
            text += (w > 0 ? " " : "") + std::string(kWords[word(pick)]);
        }
        if (i < paragraphs) {
            text += '\n';
        }
    }
    return text;
}

std::u16string widen(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

/// Runs of vim for each figure.
constexpr int kVimRuns = 3;

bool vimInstalled() {
    static const bool installed = std::system("command -v vim >/dev/null 2>&1") == 0;
    return installed;
}

/// vim's seconds for the command on the text, written out as a user would, with its start-up
/// and writing left out as far as a second run without the command measures them; negative
/// when vim is missing or failed.
double vimSeconds(const std::string& text, const std::string& command) {
    if (!vimInstalled()) {
        return -1;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavik-ex-bench-" + std::to_string(::getpid()));
    const std::filesystem::path out = file.string() + ".out";
    auto run = [&](const std::string& ex) {
        std::ofstream(file) << text << '\n';
        const std::string line = "vim -N -u NONE -es -c '" + ex + "' -c 'wq! " + out.string() +
                                 "' '" + file.string() + "' </dev/null >/dev/null 2>&1";
        const auto begin = std::chrono::steady_clock::now();
        const int status = std::system(line.c_str());
        const auto end = std::chrono::steady_clock::now();
        return status == 0 ? std::chrono::duration<double>(end - begin).count() : -1.0;
    };
    // The fastest of a few runs each, so that a busy machine's pauses drop out.
    auto fastest = [&](const std::string& ex) {
        double best = run(ex);
        for (int i = 1; i < kVimRuns && best >= 0; ++i) {
            const double again = run(ex);
            best = again < 0 ? again : std::min(best, again);
        }
        return best;
    };
    const double empty = fastest("\"");
    const double timed = fastest(command);
    std::filesystem::remove(file);
    std::filesystem::remove(out);
    return empty < 0 || timed < 0 ? -1 : std::max(timed - empty, 0.0);
}

void bulkCommand(benchmark::State& state, const char* command,
                 std::string (*makeText)(int) = storyText) {
    const auto paragraphs = static_cast<int>(state.range(0));
    const std::string text = makeText(paragraphs);
    const std::u16string wide = widen(text);
    std::u16string keys = u":" + widen(command) + u"<CR>";
    double seconds = 0;
    uint64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<MemorySession>(
            TextSpan(wide.data(), static_cast<uint32_t>(wide.size())));
        const uint64_t before = session->app().totalCalls();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        session->typeKeys(TextSpan(keys.data(), static_cast<uint32_t>(keys.size())));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        calls += session->app().totalCalls() - before;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["hostCalls"] = benchmark::Counter(static_cast<double>(calls) / runs);
    state.counters["hostCallsPerLine"] =
        benchmark::Counter(static_cast<double>(calls) / runs / paragraphs);
    state.counters["ms"] = benchmark::Counter(seconds * 1e3 / runs);
    if (const double vim = vimSeconds(text, command); vim >= 0) {
        state.counters["vimMs"] = benchmark::Counter(vim * 1e3);
    } else {
        state.SetLabel(vimInstalled() ? "vim failed: no figure" : "vim not installed: no figure");
    }
}

void substituteEveryLine(benchmark::State& state) {
    bulkCommand(state, "%s/x/y/g");
}

void globalDelete(benchmark::State& state) {
    bulkCommand(state, "g/even/d");
}

void inverseGlobalDelete(benchmark::State& state) {
    bulkCommand(state, "v/even/d");
}

void joinAll(benchmark::State& state) {
    bulkCommand(state, "%j");
}

void joinFirstLines(benchmark::State& state) {
    bulkCommand(state, "1,10000j");
}

void indentAll(benchmark::State& state) {
    bulkCommand(state, "%>");
}

void moveAllToTop(benchmark::State& state) {
    bulkCommand(state, "1,$m0");
}

void sortAll(benchmark::State& state) {
    bulkCommand(state, "sort");
}

void sortNumericReversed(benchmark::State& state) {
    bulkCommand(state, "sort! n");
}

void normalOnEveryLine(benchmark::State& state) {
    bulkCommand(state, "%norm Ax");
}

void moveAllButFirstToTop(benchmark::State& state) {
    bulkCommand(state, "2,$m0");
}

void substituteProse(benchmark::State& state) {
    bulkCommand(state, "%s/the/THE/g", proseText);
}

void globalDeleteProse(benchmark::State& state) {
    bulkCommand(state, "g/fox/d", proseText);
}

void globalSubstituteProse(benchmark::State& state) {
    bulkCommand(state, "g/fox/s//X/", proseText);
}

void globalNormalProse(benchmark::State& state) {
    bulkCommand(state, "g/fox/normal Ax", proseText);
}

void globalMoveProse(benchmark::State& state) {
    bulkCommand(state, "g/fox/m0", proseText);
}

void globalYankAppendProse(benchmark::State& state) {
    bulkCommand(state, "g/fox/y A", proseText);
}

void sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(substituteEveryLine)->Apply(sizes);
BENCHMARK(globalDelete)->Apply(sizes);
BENCHMARK(inverseGlobalDelete)->Apply(sizes);
BENCHMARK(joinAll)->Apply(sizes);
BENCHMARK(joinFirstLines)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(indentAll)->Apply(sizes);
BENCHMARK(moveAllToTop)->Apply(sizes);
BENCHMARK(sortAll)->Apply(sizes);
BENCHMARK(sortNumericReversed)->Apply(sizes);
BENCHMARK(normalOnEveryLine)->Apply(sizes);
BENCHMARK(moveAllButFirstToTop)->Apply(sizes);
BENCHMARK(substituteProse)->Apply(sizes);
BENCHMARK(globalDeleteProse)->Apply(sizes);
BENCHMARK(globalSubstituteProse)->Apply(sizes);
BENCHMARK(globalNormalProse)->Apply(sizes);
BENCHMARK(globalMoveProse)->Apply(sizes);
BENCHMARK(globalYankAppendProse)->Apply(sizes);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
