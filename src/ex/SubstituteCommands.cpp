// Reading :s and :& and the & key into a substitute request: the delimiter, the pattern or
// the remembered one, the replacement, the flags and a count; and the memory they leave.
#include "ExChars.h"
#include "ExCommands.h"
#include "Replacement.h"
#include "Substitute.h"

#include "document/WindowEditor.h"
#include "motions/PatternCompiler.h"
#include "motions/SearchRecord.h"

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

/// As vim: an argument that begins with one of these repeats the last substitute with flags
/// instead of naming a delimiter.
bool startsRepeat(WideChar ch) {
    for (const char* c = "0123456789cegriIp|\""; *c != '\0'; ++c) {
        if (ch == static_cast<WideChar>(*c)) {
            return true;
        }
    }
    return false;
}

bool magicOption(const ExServices& ex) {
    return ex.services.options.optionValue(OptionId::Magic);
}

/// Flag letters from text[i] on; a leading "&" starts from the last flags. As vim, the first
/// character that is no flag ends them.
void readFlags(TextSpan text, uint32_t& i, const SubstituteFlags& last, SubstituteFlags& flags) {
    const uint32_t start = i;
    for (; i < text.length; ++i) {
        switch (text[i]) {
        case u'&':
            if (i != start) {
                return;
            }
            flags = last;
            break;
        case u'g':
            flags.global = !flags.global;
            break;
        case u'c':
            flags.confirm = true;
            break;
        case u'i':
            flags.ignoreCase = true;
            flags.matchCase = false;
            break;
        case u'I':
            flags.matchCase = true;
            flags.ignoreCase = false;
            break;
        case u'n':
            flags.countOnly = true;
            break;
        case u'e':
            flags.quiet = true;
            break;
        case u'r':
            flags.lastSearch = true;
            break;
        case u'p':
            flags.print = true;
            break;
        case u'#':
            flags.print = true;
            flags.printStyle |= kPrintNumbered;
            break;
        case u'l':
            flags.print = true;
            flags.printStyle |= kPrintListed;
            break;
        default:
            return;
        }
    }
}

/// The flags and the count after the replacement: the count makes the range the N lines
/// from its last line. Anything after them but a comment is refused before a line changes,
/// so that a mistyped flag cannot stand for another.
ExError readFlagsAndCount(TextSpan text, uint32_t i, ExCall& call, SubstituteFlags& flags) {
    readFlags(text, i, call.ex.memory.flags, flags);
    return takeCountToEnd(text.subspan(skipExBlanks(text, i), text.length), call);
}

ExError compileLastSearch(ExServices& ex, CompiledPattern& out) {
    const SearchState& search = ex.services.view.search;
    if (!search.hasLast || search.last.patterns.empty() ||
        search.last.patterns.back().pattern.textLength == 0) {
        return ExError::LastSearchEmpty;
    }
    const CompiledPattern& last = search.last.patterns.back().pattern;
    if (compilePattern(TextSpan(last.text, last.textLength), startLevelFor(magicOption(ex)), 0,
                       ex.services.platform, out) != PatternError::None) {
        return ExError::LastSearchRegex;
    }
    return ExError::None;
}

ExError compileRemembered(ExServices& ex, CompiledPattern& out) {
    if (ex.memory.pattern.empty()) {
        return ExError::SubstituteEmptyRegex;
    }
    if (compilePattern(ex.memory.pattern.span(), startLevelFor(ex.memory.magic), 0,
                       ex.services.platform, out) != PatternError::None) {
        return ExError::SubstituteRegex;
    }
    return ExError::None;
}

/// The flags a later "&" starts from: all but r, which holds for its own command only.
void rememberFlags(ExServices& ex, SubstituteFlags flags) {
    flags.lastSearch = false;
    ex.memory.flags = flags;
}

/// The flags a substitute starts from: none but the gdefault option's g.
SubstituteFlags defaultFlags(const ExServices& ex) {
    SubstituteFlags flags;
    flags.global = ex.services.options.optionValue(OptionId::Gdefault);
    return flags;
}

/// A substitute with no pattern of its own: the last replacement, with the flags given over
/// start ("&" starts over the last flags), on the last search or, unless the r flag says so,
/// the last substitute pattern.
ExError repeatSubstitute(ExCall& call, SubstituteFlags start, bool onLastSearch) {
    ExServices& ex = call.ex;
    SubstituteRequest request;
    request.magic = magicOption(ex);
    request.flags = start;
    if (const ExError error = readFlagsAndCount(call.argument, 0, call, request.flags);
        error != ExError::None) {
        return error;
    }
    const ExError error = onLastSearch || request.flags.lastSearch
                              ? compileLastSearch(ex, request.pattern)
                              : compileRemembered(ex, request.pattern);
    if (error != ExError::None) {
        return error;
    }
    rememberFlags(ex, request.flags);
    request.replacement.assign(ex.memory.replacement.span());
    request.range = call.range;
    return runSubstitute(ex, std::move(request));
}

} // namespace

ExError readDelimitedPattern(ExServices& ex, TextSpan text, WideChar delimiter,
                             CompiledPattern& out, uint32_t& next, bool& reused) {
    reused = text.empty() || text[0] == delimiter;
    if (reused) {
        next = text.empty() ? 0 : 1;
        return compileLastSearch(ex, out);
    }
    if (compilePattern(text, startLevelFor(magicOption(ex)), delimiter, ex.services.platform,
                       out) != PatternError::None) {
        return ExError::SubstituteRegex;
    }
    const uint32_t stop = out.stopIndex;
    // A pattern cut at the length limit has no delimiter where it stopped.
    if (stop < text.length && text[stop] != delimiter) {
        return ExError::SubstituteRegex;
    }
    next = stop < text.length ? stop + 1 : stop;
    return ExError::None;
}

void rememberPattern(ExServices& ex, const CompiledPattern& pattern, bool reused) {
    const TextSpan text(pattern.text, pattern.textLength);
    ex.memory.pattern.assign(text);
    ex.memory.magic = magicOption(ex);
    if (reused) {
        return;
    }
    // The pattern is also the last search, for n and N and an empty pattern.
    SearchRecord record;
    SearchPattern element;
    if (compilePattern(text, startLevelFor(ex.memory.magic), 0, ex.services.platform,
                       element.pattern) != PatternError::None) {
        return;
    }
    record.text.assign(text);
    record.patterns.push_back(std::move(element));
    ex.services.view.search.last = std::move(record);
    ex.services.view.search.hasLast = true;
}

ExError exSubstitute(ExCall& call) {
    ExServices& ex = call.ex;
    const TextSpan argument = call.argument;
    SubstituteRequest request;
    request.magic = magicOption(ex);
    if (!call.bang && (argument.empty() || startsRepeat(argument[0]))) {
        // By design :s alone keeps the last flags, and with flags or without takes the last
        // search, where vim's takes the last substitute pattern as :& does.
        return repeatSubstitute(call, argument.empty() ? ex.memory.flags : defaultFlags(ex), true);
    }
    const WideChar delimiter = call.bang ? u'!' : argument[0];
    const TextSpan text = call.bang ? argument : argument.subspan(1, argument.length);
    uint32_t i = 0;
    bool reused = false;
    if (const ExError error = readDelimitedPattern(ex, text, delimiter, request.pattern, i, reused);
        error != ExError::None) {
        return error;
    }
    const TextSpan rest = text.subspan(i, text.length);
    std::u16string unused;
    const ReplacementScan scan =
        expandReplacement(rest, delimiter, nullptr, request.magic, ex.services.platform, unused);
    request.replacement.assign(rest.subspan(0, scan.end));
    request.flags = defaultFlags(ex);
    const uint32_t flagsAt = scan.end < rest.length ? scan.end + 1 : scan.end;
    if (const ExError error = readFlagsAndCount(rest, flagsAt, call, request.flags);
        error != ExError::None) {
        return error;
    }
    rememberPattern(ex, request.pattern, reused);
    ex.memory.replacement.assign(request.replacement.span());
    rememberFlags(ex, request.flags);
    request.range = call.range;
    return runSubstitute(ex, std::move(request));
}

ExError exRepeatSubstitute(ExCall& call) {
    // By design gdefault does not apply to :& and the & key, where vim's applies it.
    return repeatSubstitute(call, SubstituteFlags{}, false);
}

ExError repeatSubstituteOnLine(ExServices& ex, int32_t count) {
    const auto line = static_cast<int32_t>(ex.editor.cursorRecord().cursor.line);
    const int64_t last = int64_t{line} + std::max(count, 1) - 1;
    // As vim, which runs :.,.+N-1s for N&: lines past the last are an invalid range.
    if (last > static_cast<int64_t>(ex.editor.cursorDocument().lineCount())) {
        return ExError::InvalidRange;
    }
    ExCall call{ex, TextSpan(), ExRange{line, static_cast<int32_t>(last), true, true}};
    return repeatSubstitute(call, SubstituteFlags{}, false);
}

} // namespace tavik
