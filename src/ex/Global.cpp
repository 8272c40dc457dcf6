// :g and :v: the lines that match (or do not) are marked in a first pass, and the command runs
// on each line still there in a second; every line's error is kept and the last one shown. A
// command whose edits the walk can follow keeps the marks as line numbers that it moves itself;
// any other pins them with host bookmarks.
#include "ExCommands.h"
#include "Substitute.h"

#include "document/MarkBank.h"
#include "document/WindowEditor.h"

#include <algorithm>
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

/// How the walk finds the marked lines still to visit after the command ran on one line, from
/// the change of the line count and the cursor line the command left.
enum class LineFollow {
    Bookmarks,
    AtLine,
    DeletesFrom,
    MovesTo,
    CopiesTo,
};

struct FollowRow {
    ExHandler handler;
    LineFollow follow;
    /// Why the lines below move as the row says.
    const char* description;
};

constexpr FollowRow kFollowRows[] = {
    {exSubstitute, LineFollow::AtLine,
     "edits the line; a line break it makes or takes moves the lines below"},
    {exJoin, LineFollow::AtLine, "takes the lines below it into the line"},
    {exIndent, LineFollow::AtLine, "changes the indent of lines, never their number"},
    {exOutdent, LineFollow::AtLine, "changes the indent of lines, never their number"},
    {exPrint, LineFollow::AtLine, "edits nothing"},
    {exNumber, LineFollow::AtLine, "edits nothing"},
    {exYank, LineFollow::AtLine, "edits nothing"},
    {exPut, LineFollow::AtLine, "puts lines next to the line, which moves those below"},
    {exNormal, LineFollow::AtLine, "types text into the line (other keys take bookmarks)"},
    {exDelete, LineFollow::DeletesFrom, "deletes lines from the line down"},
    {exMove, LineFollow::MovesTo, "moves the line to where the cursor ends"},
    {exCopy, LineFollow::CopiesTo, "copies the line to where the cursor ends"},
};

/// A pattern or replacement that may match or make a line break: \n, \_x, \r or the last
/// replacement's ~.
bool mayBreakLines(TextSpan text) {
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] == u'~') {
            return true;
        }
        if (text[i] == u'\\' && i + 1 < text.length) {
            const WideChar next = text[++i];
            if (next == u'n' || next == u'_' || next == u'r') {
                return true;
            }
        }
    }
    return false;
}

/// Keys of :normal that only enter INSERT mode on the line and type plain characters, with no
/// mapping that could make them more.
bool typesOnLine(const ExServices& ex, TextSpan keys, bool bang) {
    if (keys.empty() || (!bang && !ex.services.view.mappings.empty())) {
        return false;
    }
    const WideChar first = keys[0];
    if (first != u'A' && first != u'a' && first != u'I' && first != u'i') {
        return false;
    }
    for (uint32_t i = 1; i < keys.length; ++i) {
        if (keys[i] < 0x20 || keys[i] == 0x7f) {
            return false;
        }
    }
    return true;
}

/// How the walk follows the lines through the command, run on each line with no address of
/// its own; the pattern of :g is what an empty pattern of :s takes, and :s alone repeats the
/// remembered replacement.
LineFollow followOf(const ExServices& ex, TextSpan command, TextSpan globalPattern) {
    ExRow row;
    bool bang = false;
    TextSpan argument;
    if (!leadingExCommand(command, row, bang, argument)) {
        return LineFollow::Bookmarks;
    }
    if (row.handler == exSubstitute && (mayBreakLines(argument) || mayBreakLines(globalPattern) ||
                                        mayBreakLines(ex.memory.replacement.span()))) {
        // A count with a line break would move lines inside the run the walk cannot see.
        return LineFollow::Bookmarks;
    }
    if (row.handler == exNormal && !typesOnLine(ex, argument, bang)) {
        return LineFollow::Bookmarks;
    }
    for (const FollowRow& follow : kFollowRows) {
        if (follow.handler == row.handler) {
            return follow.follow;
        }
    }
    return LineFollow::Bookmarks;
}

class GlobalWalk final : public ExPending {
public:
    GlobalWalk(WindowEditor& editor, uint32_t story, TextSpan command, LineFollow follow,
               uint32_t linesBefore)
        : bank_(editor, story), command_(command), follow_(follow), linesBefore_(linesBefore) {}

    /// Marks a line, after the lines marked before it.
    Status addLine(uint32_t line);
    /// Lets go of the marks.
    void clear() { bank_.clear(); }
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
    void reportLineChange(ExServices& ex) const;
    /// The line of the mark at index; false once its line went.
    bool lineAt(uint32_t index, uint32_t& line) const;
    /// The line of a mark still to visit, as the walk holds it.
    int64_t heldLine(size_t index) const { return lines_[index] + offset_; }
    /// The first mark still to visit on line `line` or below.
    size_t firstFrom(int64_t line) const;
    /// Moves the marks still to visit from line `line` on by delta lines, touching the fewer
    /// of the marks on either side of it.
    void shiftFrom(int64_t line, int64_t delta);
    /// Moves the marks still to visit along with the edits the command just made on line_.
    void follow(ExServices& ex);

    MarkBank bank_;
    WideString command_;
    LineFollow follow_;
    /// Marks held by the walk itself, unless they are bookmarks: each line is its entry plus
    /// offset_, so that moving every mark still to visit costs one addition.
    std::vector<int64_t> lines_;
    int64_t offset_ = 0;
    /// The line count before the command ran on line_.
    uint32_t countBefore_ = 0;
    /// The line count before the walk, whose change it tells at the end.
    uint32_t linesBefore_ = 0;
    uint32_t next_ = 0;
    uint32_t line_ = 0;
    std::unique_ptr<ExPending> inner_;
    SubstituteTally tally_;
    /// One message for each line whose command failed.
    std::vector<WideString> failures_;
    ExError lastError_ = ExError::None;
};

Status GlobalWalk::addLine(uint32_t line) {
    if (follow_ == LineFollow::Bookmarks) {
        return bank_.addLine(line);
    }
    lines_.push_back(line);
    return kOk;
}

bool GlobalWalk::lineAt(uint32_t index, uint32_t& line) const {
    if (follow_ == LineFollow::Bookmarks) {
        return bank_.lineAt(index, line);
    }
    line = static_cast<uint32_t>(heldLine(index));
    return true;
}

size_t GlobalWalk::firstFrom(int64_t line) const {
    const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(next_);
    const int64_t held = line - offset_;
    return static_cast<size_t>(std::lower_bound(begin, lines_.end(), held) - lines_.begin());
}

void GlobalWalk::shiftFrom(int64_t line, int64_t delta) {
    const size_t split = firstFrom(line);
    if (lines_.size() - split <= split - next_) {
        for (size_t i = split; i < lines_.size(); ++i) {
            lines_[i] += delta;
        }
        return;
    }
    offset_ += delta;
    for (size_t i = next_; i < split; ++i) {
        lines_[i] -= delta;
    }
}

void GlobalWalk::follow(ExServices& ex) {
    const int64_t delta =
        static_cast<int64_t>(ex.editor.cursorDocument().lineCount()) - countBefore_;
    const int64_t cursor = ex.editor.cursorRecord().cursor.line;
    const int64_t line = line_;
    switch (follow_) {
    case LineFollow::Bookmarks:
        return;
    case LineFollow::AtLine:
        // The lines joined into this one go; the rest move up or down by as many lines.
        next_ = static_cast<uint32_t>(firstFrom(line + 1 + std::max<int64_t>(-delta, 0)));
        offset_ += delta;
        return;
    case LineFollow::DeletesFrom:
        next_ = static_cast<uint32_t>(firstFrom(line - std::min<int64_t>(delta, 0)));
        offset_ += std::min<int64_t>(delta, 0);
        return;
    case LineFollow::MovesTo:
        // The lines between this one and its new place close up behind it.
        if (delta == 0 && cursor > line) {
            offset_ -= 1;
            shiftFrom(cursor, 1);
        }
        return;
    case LineFollow::CopiesTo:
        if (delta > 0) {
            shiftFrom(cursor - delta + 1, delta);
        }
        return;
    }
}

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
    if (inner_ == nullptr) {
        follow(ex);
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
    const uint32_t count = follow_ == LineFollow::Bookmarks ? bank_.entryCount()
                                                            : static_cast<uint32_t>(lines_.size());
    while (inner_ == nullptr && next_ < count) {
        uint32_t line = 0;
        if (!lineAt(next_++, line)) {
            continue;
        }
        CursorRecord& cursor = ex.editor.cursorRecord();
        cursor.cursor = LineCol{line, 0};
        cursor.cursorCopy = cursor.cursor;
        line_ = line;
        countBefore_ = ex.editor.cursorDocument().lineCount();
        keep(run(ex, command_.span(), nullptr, KeyStroke{}));
    }
    return inner_ != nullptr ? ExError::None : finish(ex);
}

ExError GlobalWalk::answer(ExServices& ex, KeyStroke key) {
    keep(run(ex, TextSpan(), inner_.get(), key));
    return walk(ex);
}

void GlobalWalk::reportLineChange(ExServices& ex) const {
    // As vim, the walk tells the lines it added or took away in all, its commands nothing.
    ex.notice.clear();
    const TextDocument doc = ex.editor.cursorDocument();
    const uint32_t lines = doc.lineCount();
    const bool more = lines > linesBefore_;
    const uint32_t change = more ? lines - linesBefore_ : linesBefore_ - lines;
    if (!more && change > 0 && lines == 1 && doc.lineLength(1) == 0) {
        ex.notice.assignAscii(AsciiSpan("--No lines in buffer--"));
    } else if (change > 2) {
        char text[48];
        (void)std::snprintf(text, sizeof text, "%u %s lines", change, more ? "more" : "fewer");
        ex.notice.assignAscii(AsciiSpan(text));
    }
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
            return tally_.quiet ? ExError::None : ExError::PatternNotFound;
        }
        reportSubstitutions(ex, tally_.substitutions, tally_.lines, tally_.countOnly);
    } else if (!tally_.ran) {
        reportLineChange(ex);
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
    const uint32_t linesBefore = doc.lineCount();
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
    if (lines.empty() && !ex.inGlobal) {
        // As vim: a walk over no line says why there was none.
        return invert ? ExError::PatternInEveryLine : ExError::PatternNotFound;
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
    const LineFollow follow = followOf(ex, command, TextSpan(pattern.text, pattern.textLength));
    auto walk = std::make_unique<GlobalWalk>(ex.editor, doc.story(), command, follow, linesBefore);
    for (size_t i = bulk; i < lines.size(); ++i) {
        // A line the walk could not mark would be passed over without a word.
        if (failed(walk->addLine(lines[i] - static_cast<uint32_t>(bulk)))) {
            walk->clear();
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
