// Loads a text file (or the bundled welcome document) into the in-memory host and prints it
// through the document model, line by line with positions, and the host calls it took.
#include "document/WindowEditor.h"
#include "foundation/Utf8.h"
#include "memoryhost/MemoryApplication.h"
#include "memoryhost/MemoryDocument.h"
#include "memoryhost/MemoryWindow.h"
#include "platform/MemoryPlatform.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Replaces out with the file's raw bytes; binary mode keeps line ends as stored, and an empty file
// is a success that leaves out empty.
bool readFile(const char* path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    // Arguments after the first are ignored.
    const char* path = argc > 1 ? argv[1] : TAVIK_SAMPLE_DOCUMENT;
    std::string bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "tavik-dump: cannot read %s\n", path);
        return 2;
    }
    // Drops a single final newline, so that "a\nb\n" is loaded as "a\nb", while "a\n\n" keeps its
    // first newline; the check for empty must come first, as back() needs a byte to look at.
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.pop_back();
    }
    tavik::WideString text;
    text.fromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));

    // Declared before app and editor, which are both handed it: locals are destroyed in reverse
    // order, so it outlives them.
    tavik::MemoryPlatform platform;
    tavik::MemoryApplication app(platform);
    auto doc = app.addDocument(tavik::WideString(tavik::AsciiSpan(path)).span());
    doc->setStoryText(tavik::story::kMainText, text.span());
    auto window = doc->newWindow();
    tavik::WindowEditor editor(tavik::HostRef<tavik::HostWindow>::share(window.get()),
                               tavik::HostRef<tavik::HostApplication>::share(&app), platform);
    editor.setFocusWindow(window->paneWindow(1));
    editor.attachDocument(tavik::HostRef<tavik::HostDocument>::share(doc.get()));

    tavik::TextDocument main = editor.document(tavik::story::kMainText);
    // Line numbers start at 1, so the last one is lineCount() itself.
    for (uint32_t n = 1; n <= main.lineCount(); ++n) {
        tavik::PosSpan bounds = main.lineBounds(n);
        tavik::TextSpan line = main.lineText(n);
        // The text is cut to lineLength(n), and its temporary UTF-8 string lives until printf
        // returns, which keeps c_str() valid.
        std::printf(
            "%5u [%7d,%7d)  %s\n", n, bounds.start, bounds.end,
            tavik::encodeUtf8(line.subspan(0, static_cast<uint32_t>(main.lineLength(n)))).c_str());
    }
    // Read after the loop, so the total includes the host calls made for the listing.
    std::printf("%u lines, %llu host calls\n", main.lineCount(),
                static_cast<unsigned long long>(app.totalCalls()));
    return 0;
}
