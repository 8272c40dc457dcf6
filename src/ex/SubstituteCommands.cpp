// Reading :s and :& and the & key into a substitute request: the delimiter, the pattern or
// the remembered one, the replacement, the flags and a count; and the memory they leave.
#include "ExChars.h"
#include "ExCommands.h"
#include "Replacement.h"
#include "Substitute.h"

#include "document/WindowEditor.h"
#include "motions/PatternCompiler.h"
#include "motions/SearchRecord.h"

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

/// Flag letters from text[i] on; a leading "&" keeps the flags given. As vim, the first
/// character that is no flag ends them.
void readFlags(TextSpan text, uint32_t& i, SubstituteFlags& flags) {
    const uint32_t start = i;
    for (; i < text.length; ++i) {
        switch (text[i]) {
        case u'&':
            if (i != start) {
                return;
            }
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
        case u'e':
        case u'n':
        case u'p':
        case u'#':
        case u'l':
        case u'r':
            // Flags of vim's that are not kept here change nothing.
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
    readFlags(text, i, flags);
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
        // :s alone keeps the last flags; flags after it, or "&" and more, start from them.
        request.flags = ex.memory.flags;
        if (!argument.empty() && argument[0] != u'&') {
            request.flags = SubstituteFlags{};
            request.flags.global = ex.services.options.optionValue(OptionId::Gdefault);
        }
        if (const ExError error = compileLastSearch(ex, request.pattern); error != ExError::None) {
            return error;
        }
        if (const ExError error = readFlagsAndCount(argument, 0, call, request.flags);
            error != ExError::None) {
            return error;
        }
        request.replacement.assign(ex.memory.replacement.span());
        request.range = call.range;
        return runSubstitute(ex, std::move(request));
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
    request.flags.global = ex.services.options.optionValue(OptionId::Gdefault);
    const uint32_t flagsAt = scan.end < rest.length ? scan.end + 1 : scan.end;
    if (const ExError error = readFlagsAndCount(rest, flagsAt, call, request.flags);
        error != ExError::None) {
        return error;
    }
    rememberPattern(ex, request.pattern, reused);
    ex.memory.replacement.assign(request.replacement.span());
    ex.memory.flags = request.flags;
    request.range = call.range;
    return runSubstitute(ex, std::move(request));
}

ExError exRepeatSubstitute(ExCall& call) {
    ExServices& ex = call.ex;
    SubstituteRequest request;
    request.magic = magicOption(ex);
    uint32_t i = 0;
    if (!call.argument.empty() && call.argument[0] == u'&') {
        request.flags = ex.memory.flags;
        i = 1;
    }
    if (const ExError error = compileRemembered(ex, request.pattern); error != ExError::None) {
        return error;
    }
    if (const ExError error = readFlagsAndCount(call.argument, i, call, request.flags);
        error != ExError::None) {
        return error;
    }
    ex.memory.flags = request.flags;
    request.replacement.assign(ex.memory.replacement.span());
    request.range = call.range;
    return runSubstitute(ex, std::move(request));
}

ExError repeatSubstituteOnLine(ExServices& ex) {
    SubstituteRequest request;
    request.magic = magicOption(ex);
    if (const ExError error = compileRemembered(ex, request.pattern); error != ExError::None) {
        return error;
    }
    const auto line = static_cast<int32_t>(ex.editor.cursorRecord().cursor.line);
    request.range = ExRange{line, line, true, true};
    request.replacement.assign(ex.memory.replacement.span());
    return runSubstitute(ex, std::move(request));
}

} // namespace tavik
