// Terminal front end benchmark: from a key to the composed screen on a 100,000-paragraph
// document, for a display-line move, a word move, x, typing in INSERT mode (by the host, as the
// front end does by default, and by the engine) and a one-character edit made by the host
// (Ctrl-V pasting a character: the host edits, the engine resynchronises), n with the matches
// of the search drawn on every line and with hlsearch off; and opening such a document from its
// file, up to the first screen.
#include "terminal/Workspace.h"
#include "vocabulary/KeyCodes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace tavik;

constexpr int kParagraphs = 100000;
// Typing starts a new paragraph after this many keys, as a writer would.
constexpr int kKeysPerParagraph = 80;

constexpr KeyStroke ch(uint32_t code, uint32_t modifiers = 0) {
    return KeyStroke{code, KeyKind::Char, modifiers};
}

std::u16string bigText() {
    std::u16string text;
    for (int i = 0; i < kParagraphs; ++i) {
        text += u"Paragraph " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                u" of the long document, with a few words to wrap and move over.\n";
    }
    text.pop_back();
    return text;
}

std::unique_ptr<Workspace> bigWorkspace() {
    LoadedFile file;
    file.outcome = LoadOutcome::Loaded;
    file.text = bigText();
    auto workspace = std::make_unique<Workspace>();
    workspace->resize(80, 25);
    OpenDocument& document = workspace->openFile("bench.txt", file);
    TextPos middle = document.document->text().story(story::kMainText)->length() / 2;
    (void)document.document->select(story::kMainText, middle, middle);
    workspace->handleKey(ch('l'));
    return workspace;
}

/// The time from handing the key to the workspace to the composed screen.
double keyToScreen(Workspace& workspace, ScreenGrid& grid, KeyStroke key) {
    auto begin = std::chrono::steady_clock::now();
    workspace.handleKey(key);
    workspace.compose(grid);
    benchmark::DoNotOptimize(grid.at(0, 0));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void skipUnlessChanged(benchmark::State& state, Workspace& workspace) {
    if (!workspace.hasUnsavedChanges(workspace.active())) {
        state.SkipWithError("the keys did not change the document");
    }
}

void repeatKey(benchmark::State& state, KeyStroke key) {
    std::unique_ptr<Workspace> workspace = bigWorkspace();
    workspace->platform().putForeignText(u"x"_ts);
    ScreenGrid grid;
    for (auto _ : state) {
        state.SetIterationTime(keyToScreen(*workspace, grid, key));
    }
    if (key.modifiers == kCtrl) {
        skipUnlessChanged(state, *workspace);
    }
}

void moveDisplayLine(benchmark::State& state) {
    repeatKey(state, ch('j'));
}
void moveWord(benchmark::State& state) {
    repeatKey(state, ch('w'));
}
void pasteCharacter(benchmark::State& state) {
    repeatKey(state, ch(ctrlChar('V'), kCtrl));
}

/// x, with the character put back by P between the timed keys so that the line keeps its length.
void deleteCharacter(benchmark::State& state) {
    std::unique_ptr<Workspace> workspace = bigWorkspace();
    ScreenGrid grid;
    std::u16string before = workspace->active().document->storyText(story::kMainText);
    for (auto _ : state) {
        state.SetIterationTime(keyToScreen(*workspace, grid, ch('x')));
        workspace->handleKey(ch('P', kShift));
    }
    workspace->handleKey(ch('x'));
    if (workspace->active().document->storyText(story::kMainText).size() + 1 != before.size()) {
        state.SkipWithError("x did not delete one character");
    }
}

/// Letters and spaces typed in INSERT mode, with a new paragraph now and then.
void typeInInsertMode(benchmark::State& state, bool hostTyping) {
    std::unique_ptr<Workspace> workspace = bigWorkspace();
    workspace->settings().setSetting(SettingId::WordLikeInsertMode, hostTyping);
    ScreenGrid grid;
    workspace->handleKey(ch('i'));
    int typed = 0;
    for (auto _ : state) {
        ++typed;
        KeyStroke key = typed % kKeysPerParagraph == 0 ? ch(kEnter)
                        : typed % 7 == 0               ? ch(' ')
                                                       : ch('a');
        state.SetIterationTime(keyToScreen(*workspace, grid, key));
    }
    if (workspace->engine().mode() != Mode::Insert) {
        state.SkipWithError("typing left INSERT mode");
    }
    skipUnlessChanged(state, *workspace);
}

/// n after a search that matches on every line, with hlsearch drawing the matches or off.
void searchNext(benchmark::State& state, bool highlight) {
    std::unique_ptr<Workspace> workspace = bigWorkspace();
    const std::u16string keys = highlight ? u"/words\r" : u":set nohls\r/words\r";
    for (char16_t c : keys) {
        workspace->handleKey(ch(c));
    }
    ScreenGrid grid;
    for (auto _ : state) {
        state.SetIterationTime(keyToScreen(*workspace, grid, ch('n')));
    }
    if ((grid.at(0, 45).style == CellStyle::Match) != highlight) {
        state.SkipWithError("the matches were not drawn as asked");
    }
}

/// Reading and decoding the file, building the document and composing the first screen.
void openBigFile(benchmark::State& state) {
    char path[] = "/tmp/tavik-bench-XXXXXX";
    int fd = ::mkstemp(path);
    const std::u16string text = bigText();
    bool lossy = false;
    const std::string bytes = fileBytes(text + u"\r", FileFormat{}, lossy);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    ::close(fd);
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        Workspace workspace;
        workspace.resize(80, 25);
        workspace.openFile(path, loadTextFile(path));
        ScreenGrid grid;
        workspace.compose(grid);
        benchmark::DoNotOptimize(grid.at(0, 0));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    ::unlink(path);
}

BENCHMARK(openBigFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(moveDisplayLine)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveWord)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(deleteCharacter)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typeInInsertMode, hostTyping, true)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(typeInInsertMode, engineTyping, false)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(pasteCharacter)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchNext, matchesDrawn, true)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchNext, hlsearchOff, false)
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
