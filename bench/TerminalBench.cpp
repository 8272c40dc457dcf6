// Terminal front end benchmark: from a key to the composed screen on a 100,000-paragraph
// document, for a display-line move, a word move and a one-character edit made by the host
// (Ctrl-V pasting a character: the host edits, the engine resynchronises).
#include "engine/KeyCodes.h"
#include "terminal/Workspace.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace tavik;

constexpr int kParagraphs = 100000;

std::unique_ptr<Workspace> bigWorkspace() {
    LoadedFile file;
    file.outcome = LoadOutcome::Loaded;
    for (int i = 0; i < kParagraphs; ++i) {
        file.text += u"Paragraph " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                     u" of the long document, with a few words to wrap and move over.\n";
    }
    file.text.pop_back();
    auto workspace = std::make_unique<Workspace>();
    workspace->resize(80, 25);
    OpenDocument& document = workspace->openFile("bench.txt", file);
    TextPos middle = document.document->text().story(story::kMainText)->length() / 2;
    (void)document.document->select(story::kMainText, middle, middle);
    return workspace;
}

void keyToScreen(benchmark::State& state, KeyStroke key) {
    std::unique_ptr<Workspace> workspace = bigWorkspace();
    workspace->platform().putForeignText(u"x"_ts);
    ScreenGrid grid;
    workspace->handleKey(KeyStroke{'l', KeyKind::Char, 0});
    for (auto _ : state) {
        workspace->handleKey(key);
        workspace->compose(grid);
        benchmark::DoNotOptimize(grid.at(0, 0));
    }
    if (key.modifiers == kCtrl && !workspace->hasUnsavedChanges(workspace->active())) {
        state.SkipWithError("the pasted characters did not reach the document");
    }
}

void moveDisplayLine(benchmark::State& state) {
    keyToScreen(state, KeyStroke{'j', KeyKind::Char, 0});
}
void moveWord(benchmark::State& state) {
    keyToScreen(state, KeyStroke{'w', KeyKind::Char, 0});
}
void pasteCharacter(benchmark::State& state) {
    keyToScreen(state, KeyStroke{ctrlChar('V'), KeyKind::Char, kCtrl});
}

BENCHMARK(moveDisplayLine)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveWord)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(pasteCharacter)->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
