// Host calls and time of editing on a 100,000-paragraph story: typing a 1,000-character
// paragraph in INSERT mode (typed by the engine and by the host), deleting and putting 1,000
// lines and undoing that, and "." repeating a change 1,000 times; then what one typed, replaced
// or deleted character costs on a line of 100 and of 20,000 characters, in a story of 10 and
// of 100,000 lines: none of it may grow with the line or the story.
#include "session/MemorySession.h"
#include "support/TestTexts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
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

/// One way of changing a character, repeated in the middle of a long line.
struct CharEdit {
    const char* name;
    /// Typed once before the measured keys, from the middle of the line.
    TextSpan before;
    /// One measured change of a character.
    TextSpan keys;
    /// Typed after all of them, to leave the line as it was.
    TextSpan after;
    bool hostTyping;
};

constexpr CharEdit kCharEdits[] = {
    {"insertEngineTyping", u"i"_ts, u"a"_ts, u"<Esc>u"_ts, false},
    {"insertHostTyping", u"i"_ts, u"a"_ts, u"<Esc>u"_ts, true},
    {"replace r", u"l"_ts, u"ra"_ts, u"40u"_ts, false},
    {"delete x", u"l"_ts, u"x"_ts, u"40u"_ts, false},
    {"repeat .", u"ia<Esc>"_ts, u"."_ts, u"41u"_ts, false},
};

constexpr int kEditsPerRun = 40;

/// A story of `lines` lines of about 48 characters, but for its middle line of `length`.
std::unique_ptr<MemorySession> longLineSession(int32_t length, int32_t lines) {
    std::u16string text;
    for (int32_t i = 1; i <= lines; ++i) {
        if (i == lines / 2 + 1) {
            for (int32_t k = 0; k < length; ++k) {
                text += k % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + k % 26);
            }
        } else {
            text += u"A line of the story around the long one, words.";
        }
        if (i < lines) {
            text += u'\n';
        }
    }
    auto session =
        std::make_unique<MemorySession>(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    session->placeCursor(LineCol{static_cast<uint32_t>(lines / 2 + 1), length / 2});
    return session;
}

/// Arguments: the kCharEdits row, the long line's length and the story's lines. Each run
/// makes kEditsPerRun changes from the middle of the line and undoes them.
void charOnLongLine(benchmark::State& state) {
    const CharEdit& edit = kCharEdits[state.range(0)];
    const auto length = static_cast<int32_t>(state.range(1));
    const auto lines = static_cast<int32_t>(state.range(2));
    std::unique_ptr<MemorySession> session = longLineSession(length, lines);
    session->settings().setSetting(SettingId::WordLikeInsertMode, edit.hostTyping);
    state.SetLabel(edit.name);
    Cost total;
    double edits = 0;
    for (auto _ : state) {
        session->placeCursor(LineCol{static_cast<uint32_t>(lines / 2 + 1), length / 2});
        // A search that finds nothing reads the whole story, so that the rows after the line
        // are held while it is edited.
        session->typeKeys(u"/xyzzy<CR>"_ts);
        session->typeKeys(edit.before);
        Cost run;
        for (int i = 0; i < kEditsPerRun; ++i) {
            run += typeTimed(*session, edit.keys);
        }
        state.SetIterationTime(run.seconds);
        total += run;
        edits += kEditsPerRun;
        session->typeKeys(edit.after);
    }
    if (session->editor().cursorDocument().lineLength(static_cast<uint32_t>(lines / 2 + 1)) !=
        length) {
        state.SkipWithError("the line did not come back");
    }
    report(state, total, edits);
}

void charEditArguments(benchmark::internal::Benchmark* bench) {
    for (int64_t row = 0; row < static_cast<int64_t>(std::size(kCharEdits)); ++row) {
        for (int64_t lines : {10, 100000}) {
            for (int64_t length : {100, 20000}) {
                bench->Args({row, length, lines});
            }
        }
    }
}

BENCHMARK_CAPTURE(typeParagraph, engineTyping, false)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(typeParagraph, hostTyping, true)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(lines1000, delete, false, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, undoDelete, false, true)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, put, true, false)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(lines1000, undoPut, true, true)->UseManualTime()->Iterations(5);
BENCHMARK(repeatChange)->UseManualTime()->Iterations(1);
BENCHMARK(charOnLongLine)->Apply(charEditArguments)->UseManualTime()->Iterations(25);

} // namespace
} // namespace tavik

BENCHMARK_MAIN();
