// The startup file's commands run on the engine's options and mappings, and the announcement
// of its errors in the first window the user activates.
#include "CommandEngine.h"
#include "ex/StartupFile.h"

namespace tavik {

std::vector<WideString> CommandEngine::runStartupFile(const char* bytes, size_t size,
                                                      TextSpan path) {
    std::vector<WideString> listed;
    ConfigTargets targets{options_,
                          nullptr,
                          view_.highlightSuspended,
                          view_.mappings,
                          view_.statusMessage,
                          listed,
                          versionText_.span()};
    std::vector<WideString> errors = runStartupText(targets, bytes, size, path);
    // What the commands said is not seen: the start shows its own line.
    clearMessage();
    for (const WideString& line : errors) {
        printLine(line.span());
    }
    if (!errors.empty()) {
        startupErrorsPending_ = true;
    }
    return errors;
}

void CommandEngine::announceStartupErrors() {
    if (!startupErrorsPending_) {
        return;
    }
    startupErrorsPending_ = false;
    showMessage(AsciiSpan("Errors in .tavikwrc file - press any key to continue"));
    waitingForKey_ = true;
}

} // namespace tavik
