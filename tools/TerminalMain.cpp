// tavik: the terminal front end. The in-memory host plays the word processor and the terminal
// plays its window; keys and mouse reports go through the same doors as in the word processor.
#include "CursesScreen.h"
#include "foundation/Utf8.h"
#include "session/StartupFileSearch.h"
#include "terminal/KeyDecoder.h"
#include "terminal/SettingsFile.h"
#include "terminal/TextFile.h"
#include "terminal/Workspace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace tavik;
using Clock = std::chrono::steady_clock;

/// How long the rest of an escape sequence may take to arrive before ESC counts as the Esc key.
constexpr int kEscapeWaitMs = 25;

// Signals wake the event loop through this pipe.
int signalPipe[2] = {-1, -1};
/// The signal that tells the program to end, once one has come.
volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t interrupted = 0;

// Every signal whose default would end the program without a word, other than the faults of
// the program itself.
constexpr int kEndingSignals[] = {SIGHUP,    SIGTERM, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE,  SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

void onSignal(int signal) {
    if (signal == SIGINT) {
        interrupted = 1;
    } else if (signal != SIGWINCH && endingSignal == 0) {
        endingSignal = signal;
    }
    int saved = errno;
    char byte = 0;
    (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Set before anything is loaded. A resize redraws; SIGINT is the key Ctrl-C, as the word
// processor takes it; a hang-up or a request to end leaves the loop, so that unsaved text can
// be rescued before the program goes. A file-size limit makes a write fail (EFBIG) instead of
// ending the program.
bool watchSignals() {
    if (::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESTART;
    ::sigfillset(&action.sa_mask);
    for (int signal : kEndingSignals) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            return false;
        }
    }
    if (::sigaction(SIGWINCH, &action, nullptr) != 0 ||
        ::sigaction(SIGINT, &action, nullptr) != 0) {
        return false;
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

// Memory held back from the start and given up when an allocation fails, so that the rescue
// has some to work with.
char* reserve = nullptr;
constexpr size_t kReserveBytes = size_t{8} << 20;

int fail(const std::string& message) {
    std::fprintf(stderr, "tavik: %s\n", message.c_str());
    return 2;
}

// A keyboard delivers a capital letter with Shift held.
KeyStroke withShift(Workspace& workspace, KeyStroke key) {
    if (key.kind == KeyKind::Char && key.code >= 0x80 && key.code < 0x10000 &&
        (key.modifiers & kCtrl) == 0 &&
        workspace.platform().isCharUpper(static_cast<WideChar>(key.code))) {
        key.modifiers |= kShift;
    }
    return key;
}

class FrontEnd {
public:
    explicit FrontEnd(Workspace& workspace) : workspace_(workspace) {}

    bool start() { return screen_.start(); }
    void stop() { screen_.stop(); }

    /// Draws and handles input until the last document is closed (true) or the terminal goes
    /// or the program is told to end (false).
    bool run() {
        try {
            while (!workspace_.finished()) {
                redraw();
                if (!waitForInput()) {
                    return false;
                }
            }
        } catch (const std::bad_alloc&) {
            // Past the engine's own barrier: the program cannot go on, the text is rescued.
            outOfMemory = true;
            return false;
        }
        return true;
    }

    /// A modal question's answer: the screen drawn, then the next key, whether typed ahead
    /// or still to come; mouse reports are dropped, as a modal box keeps clicks from the
    /// window. False when the terminal is gone or the program must end.
    bool nextKey(KeyStroke& key) {
        bool flush = false;
        for (;;) {
            redraw();
            InputEvent event;
            while (decoder_.next(event, flush) == DecodeResult::Event) {
                if (event.kind == InputEvent::Kind::Key) {
                    lastKey_ = Clock::now();
                    key = withShift(workspace_, event.key);
                    return true;
                }
            }
            const Input input = awaitBytes(decoder_.hasBytes() ? kEscapeWaitMs : -1);
            if (input == Input::Gone) {
                return false;
            }
            flush = input == Input::TimedOut;
        }
    }

    bool outOfMemory = false;

private:
    enum class Input { Woken, TimedOut, Gone };

    void redraw() {
        int32_t columns = 0;
        int32_t rows = 0;
        screen_.querySize(columns, rows);
        workspace_.resize(columns, rows);
        workspace_.compose(grid_);
        screen_.draw(grid_);
    }

    // Waits for keys, a resize or the mapping time-out; false when the terminal is gone.
    bool waitForInput() {
        int32_t mapping = workspace_.mappingWait();
        int timeout = -1;
        if (decoder_.hasBytes()) {
            timeout = kEscapeWaitMs;
        } else if (mapping >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                lastKey_ + std::chrono::milliseconds(mapping) - Clock::now());
            timeout = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        switch (awaitBytes(timeout)) {
        case Input::Gone:
            return false;
        case Input::TimedOut:
            if (decoder_.hasBytes()) {
                dispatch(true);
            } else {
                workspace_.fireMappingTimeout();
            }
            return true;
        case Input::Woken:
            dispatch(false);
            return true;
        }
        return true;
    }

    // Feeds the decoder what the terminal sends within timeout milliseconds (-1: no limit);
    // SIGINT is Ctrl-C. A signal or a resize wakes it with nothing read.
    Input awaitBytes(int timeout) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
        int ready = ::poll(fds, 2, timeout);
        if (endingSignal != 0) {
            return Input::Gone;
        }
        if (interrupted != 0) {
            interrupted = 0;
            decoder_.feed("\x03", 1);
        }
        if (ready < 0) {
            return errno == EINTR ? Input::Woken : Input::Gone;
        }
        if (ready == 0) {
            return Input::TimedOut;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            char drain[64];
            while (::read(signalPipe[0], drain, sizeof drain) > 0) {
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char bytes[4096];
            ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n <= 0) {
                return n < 0 && (errno == EINTR || errno == EAGAIN) ? Input::Woken : Input::Gone;
            }
            decoder_.feed(bytes, static_cast<size_t>(n));
        }
        return Input::Woken;
    }

    void dispatch(bool flush) {
        InputEvent event;
        while (!workspace_.finished() && decoder_.next(event, flush) == DecodeResult::Event) {
            if (event.kind == InputEvent::Kind::Mouse) {
                workspace_.handleMouse(event.mouse);
            } else {
                lastKey_ = Clock::now();
                workspace_.handleKey(withShift(workspace_, event.key));
            }
        }
    }

    Workspace& workspace_;
    CursesScreen screen_;
    KeyDecoder decoder_;
    ScreenGrid grid_;
    Clock::time_point lastKey_ = Clock::now();
};

} // namespace

int main(int argc, char** argv) {
    if (!watchSignals()) {
        return fail("cannot watch for signals");
    }
    std::setlocale(LC_ALL, "");
    std::vector<std::string> paths;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "-h" || arg == "--help")) {
            std::printf("usage: tavik [FILE]...\n");
            return 0;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            return fail("unknown option: " + arg + "\nusage: tavik [FILE]...");
        } else {
            paths.push_back(arg);
        }
    }
    std::vector<LoadedFile> files;
    for (const std::string& path : paths) {
        files.push_back(readTextFile(path));
        if (files.back().outcome == LoadOutcome::Refused) {
            return fail(files.back().error);
        }
    }
    if (endingSignal != 0) {
        return 128 + endingSignal;
    }
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        return fail("standard input and output must be a terminal");
    }
    reserve = new (std::nothrow) char[kReserveBytes];

    Workspace workspace;
    // The settings last from one run to the next in the user's settings file; the startup
    // file's options then override them.
    SettingsFile settingsFile(
        settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    const std::string settingsReport = settingsFile.attach(workspace.platform());
    workspace.useSettingsFile(settingsFile);
    (void)workspace.engine().loadSettings();
    const std::string startupPath = findStartupFile(std::getenv("HOME"), executableDirectory());
    const StartupOutcome startup =
        startupPath.empty() ? StartupOutcome{} : loadStartupFile(workspace.engine(), startupPath);
    try {
        for (size_t i = 0; i < paths.size(); ++i) {
            workspace.openFile(paths[i], std::move(files[i]));
        }
        if (paths.empty()) {
            workspace.openSample();
        }
        workspace.showFirstDocument();
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to open the documents");
    }
    files.clear();
    // The first window is active now: what went wrong at the start is said there.
    workspace.engine().announceStartupErrors();
    for (const std::string& problem : {settingsReport, startup.problem}) {
        if (!problem.empty() && !workspace.engine().waitingForKey()) {
            WideString text;
            (void)decodeUtf8(problem.data(), static_cast<uint32_t>(problem.size()), text,
                             BadBytes::Replace);
            workspace.engine().showMessage(text.span());
        }
    }

    FrontEnd frontEnd(workspace);
    workspace.useKeySource([&frontEnd](KeyStroke& key) { return frontEnd.nextKey(key); });
    if (!frontEnd.start()) {
        return fail("cannot use this terminal");
    }
    const bool closed = frontEnd.run();
    if (frontEnd.outOfMemory) {
        delete[] reserve;
        reserve = nullptr;
    }
    // Rescued before the screen is given back: a terminal that hung up may not take it.
    std::vector<std::string> rescued;
    if (!closed) {
        // A soft file-size limit that failed a save need not fail the rescue too.
        struct rlimit size {};
        if (::getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != size.rlim_max) {
            size.rlim_cur = size.rlim_max;
            (void)::setrlimit(RLIMIT_FSIZE, &size);
        }
        try {
            rescued = workspace.rescueUnsaved();
        } catch (const std::bad_alloc&) {
            rescued.push_back("not enough memory to rescue the unsaved changes");
        }
    }
    frontEnd.stop();
    if (frontEnd.outOfMemory) {
        std::fprintf(stderr, "tavik: out of memory\n");
    }
    for (const std::string& line : rescued) {
        std::fprintf(stderr, "tavik: %s\n", line.c_str());
    }
    delete[] reserve;
    if (closed) {
        return 0;
    }
    return endingSignal != 0 ? 128 + endingSignal : 1;
}
