// :g and :v: the lines that match (or do not) are marked in a first pass, and the command runs
// on each line still there in a second; every line's error is kept and the last one shown.
#include "ExCommands.h"
#include "Substitute.h"

#include "document/MarkBank.h"
#include "document/WindowEditor.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace tavik {

namespace {

/// The command of :g with no command of its own.
constexpr TextSpan kDefaultCommand = u"p"_ts;

/// Deletions of :g/re/d that run as :d, one line at a time, after the others went in bulk:
/// enough to leave the numbered registers, the marks and the cursor as the walk would.
constexpr size_t kWalkedDeletions = 9;

/// :d alone, as d, de, ... or delete, with no register and no count.
bool isPlainDelete(TextSpan command) {
    constexpr TextSpan kDelete = u"delete"_ts;
    if (command.empty() || command.length > kDelete.length) {
        return false;
    }
    return command == kDelete.subspan(0, command.length);
}

class GlobalWalk final : public ExPending {
public:
    GlobalWalk(WindowEditor& editor, uint32_t story, TextSpan command)
        : bank_(editor, story), command_(command) {}

    MarkBank& bank() { return bank_; }
    /// Runs the command on the marked lines from the next one on, until one waits.
    ExError walk(ExServices& ex);
    ExError answer(ExServices& ex, KeyStroke key) override;
    bool waiting() const override { return inner_ != nullptr; }
    TextSpan question() const override { return inner_->question(); }
    MotionRange asked() const override { return inner_->asked(); }

private:
    /// Runs the command with the walk's tally; what it leaves waiting becomes the inner one.
    ExError run(ExServices& ex, TextSpan command, ExPending* resume, KeyStroke key);
    void keep(ExError error);
    ExError finish(ExServices& ex);

    MarkBank bank_;
    WideString command_;
    uint32_t next_ = 0;
    uint32_t line_ = 0;
    std::unique_ptr<ExPending> inner_;
    SubstituteTally tally_;
    /// One message for each line whose command failed.
    std::vector<WideString> failures_;
    ExError lastError_ = ExError::None;
};

ExError GlobalWalk::run(ExServices& ex, TextSpan command, ExPending* resume, KeyStroke key) {
    SubstituteTally* const outerTally = ex.tally;
    const bool outerGlobal = ex.inGlobal;
    ex.tally = &tally_;
    ex.inGlobal = true;
    const ExError error = resume != nullptr ? resume->answer(ex, key) : runExLine(ex, command);
    ex.tally = outerTally;
    ex.inGlobal = outerGlobal;
    // Undo and redo would walk back over the walk itself.
    ex.history = HistoryRequest::None;
    if (resume == nullptr && ex.pending != nullptr) {
        inner_ = std::move(ex.pending);
    }
    if (inner_ != nullptr && !inner_->waiting()) {
        inner_.reset();
    }
    return error;
}

void GlobalWalk::keep(ExError error) {
    const AsciiSpan message = exErrorMessage(error);
    if (message.length == 0) {
        return;
    }
    char prefix[32];
    (void)std::snprintf(prefix, sizeof prefix, "line %u: ", line_);
    WideString text(AsciiSpan{prefix});
    text.appendAscii(message);
    failures_.push_back(std::move(text));
    lastError_ = error;
}

ExError GlobalWalk::walk(ExServices& ex) {
    while (inner_ == nullptr && next_ < bank_.entryCount()) {
        uint32_t line = 0;
        if (!bank_.lineAt(next_++, line)) {
            continue;
        }
        CursorRecord& cursor = ex.editor.cursorRecord();
        cursor.cursor = LineCol{line, 0};
        cursor.cursorCopy = cursor.cursor;
        line_ = line;
        keep(run(ex, command_.span(), nullptr, KeyStroke{}));
    }
    return inner_ != nullptr ? ExError::None : finish(ex);
}

ExError GlobalWalk::answer(ExServices& ex, KeyStroke key) {
    keep(run(ex, TextSpan(), inner_.get(), key));
    return walk(ex);
}

ExError GlobalWalk::finish(ExServices& ex) {
    bank_.clear();
    // One failing line says so in the status line; more are listed in the output area too.
    if (failures_.size() > 1) {
        for (WideString& failure : failures_) {
            ex.printed.push_back(std::move(failure));
        }
    }
    failures_.clear();
    if (tally_.ran && lastError_ == ExError::None) {
        if (!tally_.matched) {
            return ExError::PatternNotFound;
        }
        reportSubstitutions(ex, tally_.substitutions, tally_.lines);
    }
    return lastError_;
}

} // namespace

ExError globalCommand(ExCall& call, bool invert) {
    ExServices& ex = call.ex;
    if (ex.inGlobal) {
        // As vim: :g inside :g works on the line it is run for, and takes no range.
        if (call.range.firstGiven || call.range.secondGiven) {
            return ExError::GlobalRecursive;
        }
        call.range.first = call.range.last =
            static_cast<int32_t>(ex.editor.cursorRecord().cursor.line);
    }
    const TextSpan argument = call.argument;
    if (argument.empty()) {
        return ExError::GlobalMissingRegex;
    }
    const WideChar delimiter = argument[0];
    const TextSpan text = argument.subspan(1, argument.length);
    CompiledPattern pattern;
    uint32_t next = 0;
    bool reused = false;
    if (const ExError error = readDelimitedPattern(ex, text, delimiter, pattern, next, reused);
        error != ExError::None) {
        return error;
    }
    rememberPattern(ex, pattern, reused);
    TextSpan command = text.subspan(next, text.length);
    if (command.empty()) {
        command = kDefaultCommand;
    }
    TextDocument doc = ex.editor.cursorDocument();
    const CaseRule rule =
        substituteCaseRule(pattern, SubstituteFlags{}, ex.services.view.search.options);
    const LineMatcher matcher(pattern, rule, ex.editor.platform());
    std::vector<uint32_t> lines;
    const auto last = static_cast<uint32_t>(call.range.last);
    for (auto line = static_cast<uint32_t>(call.range.first); line <= last; ++line) {
        MatchResult match;
        if (matcher.find(doc, line, 0, match) != invert) {
            lines.push_back(line);
        }
    }
    // The lines of :g/re/d are deleted from the last one up, which leaves each still to be
    // deleted where it was found, so that no line needs marking; the last few run through
    // the walk, and every one before them precedes them.
    size_t bulk = 0;
    if (!ex.inGlobal && isPlainDelete(command) && lines.size() > kWalkedDeletions) {
        bulk = lines.size() - kWalkedDeletions;
        if (failed(doc.deleteLines(lines.data(), static_cast<uint32_t>(bulk)))) {
            return ExError::HostFailed;
        }
    }
    auto walk = std::make_unique<GlobalWalk>(ex.editor, doc.story(), command);
    for (size_t i = bulk; i < lines.size(); ++i) {
        // A line the walk could not mark would be passed over without a word.
        if (failed(walk->bank().addLine(lines[i] - static_cast<uint32_t>(bulk)))) {
            walk->bank().clear();
            return ExError::HostFailed;
        }
    }
    const ExError error = walk->walk(ex);
    if (walk->waiting()) {
        ex.pending = std::move(walk);
    }
    return error;
}

ExError exGlobal(ExCall& call) {
    return globalCommand(call, call.bang);
}

ExError exVglobal(ExCall& call) {
    return globalCommand(call, true);
}

} // namespace tavik
