// The substitute's work loop over its range: find a match in the line, replace it in one host
// call, and go on after it; with the confirm flag it stops at each match for an answer.
#include "ExCommands.h"
#include "Replacement.h"
#include "Substitute.h"

#include "document/WindowEditor.h"
#include "motions/Motion.h"
#include "motions/PatternLines.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace tavik {

namespace {

constexpr uint32_t kEsc = 27;
constexpr uint32_t kCtrlC = 3;

/// vim's reporting threshold: fewer substitutions than this say nothing.
constexpr uint32_t kReportThreshold = 3;

class SubstituteRun final : public ExPending {
public:
    SubstituteRun(SubstituteRequest request, ExServices& ex)
        : request_(std::move(request)), line_(static_cast<uint32_t>(request_.range.first)),
          last_(request_.range.last), origin_(ex.editor.cursorRecord().cursor),
          matcher_(
              request_.pattern,
              substituteCaseRule(request_.pattern, request_.flags, ex.services.view.search.options),
              ex.editor.platform()) {}

    /// Replaces matches until one waits for an answer or the range is done.
    ExError advance(ExServices& ex);
    ExError answer(ExServices& ex, KeyStroke key) override;
    bool waiting() const override { return waiting_; }
    TextSpan question() const override { return question_.span(); }
    MotionRange asked() const override { return asked_; }

private:
    bool findNext(TextDocument doc, MatchResult& out);
    void replace(ExServices& ex, const MatchResult& match);
    void skip(TextDocument doc, const MatchResult& match);
    /// Counts the match as a substitution would, replacing nothing.
    void count(TextDocument doc, const MatchResult& match);
    void nextLine() {
        ++line_;
        col_ = 0;
        prevEnd_ = -1;
    }
    void ask(ExServices& ex, const MatchResult& match);
    ExError finish(ExServices& ex);

    SubstituteRequest request_;
    uint32_t line_;
    /// Where the next search in the line starts.
    int32_t col_ = 0;
    /// Where the previous replacement ended in this line: an empty match there is passed.
    int32_t prevEnd_ = -1;
    /// The range's last line as the replacements move it; at or below 0 nothing is left.
    int32_t last_;
    uint32_t substitutions_ = 0;
    uint32_t lines_ = 0;
    uint32_t lastChangedLine_ = 0;
    /// Where the last replacement began: the change mark goes there once the run is done.
    LineCol changedAt_;
    bool matched_ = false;
    /// "a" answered: the rest is replaced without asking.
    bool all_ = false;
    bool waiting_ = false;
    LineCol origin_;
    LineMatcher matcher_;
    MatchResult pendingMatch_;
    WideString question_;
    MotionRange asked_;
    /// Once a question was asked, where vim leaves the cursor: on the match last asked about,
    /// or at the start of the line of the last replacement when that came after it.
    bool askedOnce_ = false;
    LineCol answeredAt_;
};

bool SubstituteRun::findNext(TextDocument doc, MatchResult& out) {
    while (last_ > 0 && line_ <= static_cast<uint32_t>(last_) && line_ <= doc.lineCount()) {
        if (!matcher_.find(doc, line_, col_, out)) {
            nextLine();
            continue;
        }
        const int32_t start = out.match.start.byteCol / 2;
        const bool empty = out.match.start == out.match.end;
        if (!empty || start != prevEnd_) {
            return true;
        }
        // As vim: an empty match where the previous replacement ended does not count, and
        // the search steps one character on, but not onto the line's end.
        if (start + 1 >= doc.lineLength(line_)) {
            nextLine();
        } else {
            col_ = start + 1;
        }
    }
    return false;
}

void SubstituteRun::replace(ExServices& ex, const MatchResult& match) {
    TextDocument doc = ex.editor.cursorDocument();
    const DocumentLines lines(doc);
    const ReplacementMatch source{match, lines};
    std::u16string text;
    const ReplacementScan scan = expandReplacement(request_.replacement.span(), 0, &source,
                                                   request_.magic, doc.editor().platform(), text);
    const LineCol start = toLineCol(doc, match.match.start);
    const LineCol end = toLineCol(doc, match.match.end);
    const TextSpan with(text.data(), static_cast<uint32_t>(text.size()));
    Status s = kOk;
    if (start.line == end.line) {
        s = doc.replaceInLine(start, end.col, with);
    } else {
        HostRef<HostRange> range;
        PosSpan span;
        s = doc.rangeBetween(start, end, range, span);
        if (succeeded(s)) {
            s = range->setText(with);
        }
        doc.forgetFrom(succeeded(s) ? span.start : 0);
    }
    if (failed(s)) {
        // The text stays as it was: leave the rest of the line.
        nextLine();
        return;
    }
    changedAt_ = start;
    const auto removed = static_cast<int32_t>(end.line - start.line);
    const uint32_t newLine = start.line + scan.lineBreaks;
    const size_t lastBreak = text.rfind(u'\n');
    const auto endCol = static_cast<int32_t>(
        lastBreak == std::u16string::npos ? start.col + static_cast<int32_t>(text.size())
                                          : static_cast<int32_t>(text.size() - lastBreak - 1));
    ++substitutions_;
    if (start.line != lastChangedLine_) {
        ++lines_;
    }
    lastChangedLine_ = newLine;
    answeredAt_ = LineCol{newLine, 0};
    last_ = std::min<int32_t>(last_ + static_cast<int32_t>(scan.lineBreaks) - removed,
                              static_cast<int32_t>(doc.lineCount()));
    line_ = newLine;
    col_ = endCol;
    prevEnd_ = endCol;
    // Without g the next line is searched; the text a match joined to this line stands for
    // the next line.
    if (!request_.flags.global && removed == 0) {
        nextLine();
    }
}

void SubstituteRun::skip(TextDocument doc, const MatchResult& match) {
    const LineCol start = toLineCol(doc, match.match.start);
    const LineCol end = toLineCol(doc, match.match.end);
    if (!request_.flags.global) {
        line_ = end.line;
        nextLine();
        return;
    }
    line_ = end.line;
    col_ = end.col;
    prevEnd_ = end.col;
    if (start == end && end.col >= doc.lineLength(end.line)) {
        nextLine();
    }
}

void SubstituteRun::count(TextDocument doc, const MatchResult& match) {
    const uint32_t line = toLineCol(doc, match.match.start).line;
    ++substitutions_;
    if (line != lastChangedLine_) {
        ++lines_;
    }
    lastChangedLine_ = line;
    skip(doc, match);
}

void SubstituteRun::ask(ExServices& ex, const MatchResult& match) {
    TextDocument doc = ex.editor.cursorDocument();
    pendingMatch_ = match;
    asked_ = MotionRange{toLineCol(doc, match.match.start), toLineCol(doc, match.match.end),
                         RangeKind::Characterwise};
    question_.assignAscii(AsciiSpan("replace with "));
    question_.append(request_.replacement.span());
    question_.appendAscii(AsciiSpan(" (y/n/a/q/l)?"));
    CursorRecord& cursor = ex.editor.cursorRecord();
    cursor.cursor = asked_.start;
    cursor.cursorCopy = asked_.start;
    askedOnce_ = true;
    answeredAt_ = asked_.start;
    waiting_ = true;
}

ExError SubstituteRun::advance(ExServices& ex) {
    waiting_ = false;
    MatchResult match;
    while (findNext(ex.editor.cursorDocument(), match)) {
        matched_ = true;
        if (request_.flags.countOnly) {
            count(ex.editor.cursorDocument(), match);
            continue;
        }
        if (request_.flags.confirm && !all_) {
            ask(ex, match);
            return ExError::None;
        }
        replace(ex, match);
    }
    return finish(ex);
}

ExError SubstituteRun::answer(ExServices& ex, KeyStroke key) {
    if (key.kind != KeyKind::Char) {
        return ExError::None;
    }
    switch (key.code) {
    case u'y':
        replace(ex, pendingMatch_);
        return advance(ex);
    case u'l':
        replace(ex, pendingMatch_);
        return finish(ex);
    case u'n':
        skip(ex.editor.cursorDocument(), pendingMatch_);
        return advance(ex);
    case u'a':
        all_ = true;
        replace(ex, pendingMatch_);
        return advance(ex);
    case u'q':
    case kEsc:
    case kCtrlC:
        return finish(ex);
    default:
        // Any other key leaves the question standing, as vim does.
        return ExError::None;
    }
}

ExError SubstituteRun::finish(ExServices& ex) {
    waiting_ = false;
    TextDocument doc = ex.editor.cursorDocument();
    CursorRecord& cursor = ex.editor.cursorRecord();
    const SubstituteFlags flags = request_.flags;
    if (substitutions_ > 0 && !flags.countOnly) {
        // The change mark only helps `. along; the substitution stands without it.
        ex.editor.setMark(u'.', doc.story(), changedAt_);
        const uint32_t line = std::min(lastChangedLine_, doc.lineCount());
        cursor.cursor = LineCol{line, firstNonBlank(doc, line)};
        if (flags.print) {
            printLine(ex, line, flags.printStyle);
        }
    } else {
        cursor.cursor = doc.clampCursor(origin_, false, false);
    }
    if (askedOnce_) {
        cursor.cursor = doc.clampCursor(answeredAt_, false, false);
    }
    cursor.cursorCopy = cursor.cursor;
    cursor.endOfLine = false;
    if (ex.tally != nullptr) {
        ex.tally->ran = true;
        ex.tally->matched = ex.tally->matched || matched_;
        ex.tally->substitutions += substitutions_;
        ex.tally->lines += lines_;
        ex.tally->countOnly = ex.tally->countOnly || flags.countOnly;
        ex.tally->quiet = ex.tally->quiet || flags.quiet;
        return ExError::None;
    }
    if (!matched_) {
        return flags.quiet ? ExError::None : ExError::PatternNotFound;
    }
    reportSubstitutions(ex, substitutions_, lines_, flags.countOnly);
    return ExError::None;
}

} // namespace

void reportSubstitutions(ExServices& ex, uint32_t substitutions, uint32_t lines, bool countOnly) {
    char text[96];
    if (countOnly) {
        // As vim, a count asked for is told however small.
        (void)std::snprintf(text, sizeof text, "%u match%s on %u line%s", substitutions,
                            substitutions == 1 ? "" : "es", lines, lines == 1 ? "" : "s");
        ex.notice.assignAscii(AsciiSpan(text));
        return;
    }
    if (substitutions < kReportThreshold) {
        return;
    }
    (void)std::snprintf(text, sizeof text, "%u substitutions on %u line%s", substitutions, lines,
                        lines > 1 ? "s" : "");
    ex.notice.assignAscii(AsciiSpan(text));
}

CaseRule substituteCaseRule(const CompiledPattern& pattern, SubstituteFlags flags,
                            const SearchOptions& options) {
    if (flags.ignoreCase) {
        return caseRuleFor(pattern, true, false);
    }
    if (flags.matchCase) {
        return caseRuleFor(pattern, false, false);
    }
    return caseRuleFor(pattern, options.ignorecase, options.smartcase);
}

bool LineMatcher::find(TextDocument doc, uint32_t line, int32_t col, MatchResult& out) const {
    const DocumentLines lines(doc);
    if (matcher_) {
        matcher_->restart(lines);
    } else {
        matcher_.emplace(*pattern_, lines, rule_, doc.editor().platform());
    }
    PatternMatcher& matcher = *matcher_;
    const int32_t length = doc.lineLength(line);
    const TextSpan text = doc.lineText(line);
    const auto row = static_cast<int32_t>(line) - 1;
    for (int32_t at = col; at <= length; ++at) {
        const auto i = static_cast<uint32_t>(at);
        if (!start_.couldStart(i < text.length ? text[i] : 0)) {
            continue;
        }
        const MatchResult r = matcher.matchAt(MatchPos{row, at * 2});
        if (r.outcome == MatchOutcome::WorkLimit || r.outcome == MatchOutcome::OutOfMemory) {
            return false;
        }
        if (r.matched() && r.match.start.line == row && r.match.start.byteCol >= col * 2) {
            out = r;
            return true;
        }
    }
    return false;
}

ExError runSubstitute(ExServices& ex, SubstituteRequest request) {
    TextDocument doc = ex.editor.cursorDocument();
    const auto story = doc.story();
    ex.editor.setMark(u'[', story, LineCol{static_cast<uint32_t>(request.range.first), 0});
    ex.editor.setMark(u']', story, LineCol{static_cast<uint32_t>(request.range.last), 0});
    auto run = std::make_unique<SubstituteRun>(std::move(request), ex);
    const ExError error = run->advance(ex);
    if (run->waiting()) {
        ex.pending = std::move(run);
    }
    return error;
}

} // namespace tavik
