// The map and unmap families: reading the keys of the argument, adding and removing mappings,
// and the listing of the mappings of some classes in the output area.
#include "ConfigCommands.h"
#include "ExChars.h"
#include "vocabulary/KeyNotation.h"

#include <new>

namespace tavik {

namespace {

/// The keys before the first blank, read one key of notation after the other; the index
/// after the blanks that follow them.
uint32_t readKeys(TextSpan argument, GrowArray<KeyStroke>& keys) {
    uint32_t i = skipExBlanks(argument, 0);
    while (i < argument.length && !isExBlank(argument[i])) {
        KeyStroke key;
        i = parseOneKey(argument, i, key);
        if (keys.push(key) != 0) {
            throw std::bad_alloc();
        }
    }
    return skipExBlanks(argument, i);
}

/// vim's spelling of a right-hand side that produces nothing.
bool isNop(TextSpan rhs) {
    static constexpr char kNop[] = "<nop>";
    if (rhs.length != sizeof kNop - 1) {
        return false;
    }
    for (uint32_t i = 0; i < rhs.length; ++i) {
        const WideChar ch = rhs[i] >= u'A' && rhs[i] <= u'Z' ? rhs[i] - u'A' + u'a' : rhs[i];
        if (ch != static_cast<unsigned char>(kNop[i])) {
            return false;
        }
    }
    return true;
}

bool beginsWith(const GrowArray<KeyStroke>& keys, const GrowArray<KeyStroke>& prefix) {
    if (keys.count() < prefix.count()) {
        return false;
    }
    for (uint32_t i = 0; i < prefix.count(); ++i) {
        if (!(keys[i] == prefix[i])) {
            return false;
        }
    }
    return true;
}

/// The mode letters of a listing line: blank for NORMAL, VISUAL and operator-pending
/// together, "!" for INSERT and command line together, "l" for the language classes.
void appendModes(WideString& out, uint32_t classes) {
    const uint32_t start = out.length();
    if ((classes & kLanguageClasses) == kLanguageClasses) {
        out.appendAscii(AsciiSpan("l"));
        classes &= ~kLanguageClasses;
    }
    if ((classes & kMapCommandClasses) == kMapCommandClasses) {
        out.appendAscii(AsciiSpan(" "));
        classes &= ~kMapCommandClasses;
    }
    static constexpr struct {
        uint32_t bit;
        const char* letter;
    } kLetters[] = {{kMapNormal, "n"}, {kMapVisual, "v"},      {kMapOperator, "o"},
                    {kMapInsert, "i"}, {kMapCommandLine, "c"}, {kMapCharArgument, "l"}};
    if ((classes & kMapBangClasses) == kMapBangClasses) {
        out.appendAscii(AsciiSpan("!"));
        classes &= ~kMapBangClasses;
    }
    for (const auto& row : kLetters) {
        if ((classes & row.bit) != 0) {
            out.appendAscii(AsciiSpan(row.letter));
        }
    }
    while (out.length() < start + 3) {
        out.appendAscii(AsciiSpan(" "));
    }
}

/// A key as the listing shows it: a blank and "<" by their names, as vim writes them.
void appendListedKey(WideString& out, KeyStroke key) {
    const bool plain = key.kind == KeyKind::Char && (key.modifiers & (kCtrl | kAlt)) == 0;
    if (plain && key.code == u' ') {
        out.appendAscii(AsciiSpan("<Space>"));
    } else if (plain && key.code == u'<') {
        out.appendAscii(AsciiSpan("<lt>"));
    } else if (plain && key.code == u'\\') {
        out.appendChar(u'\\');
    } else {
        renderKey(out, key);
    }
}

/// One listing line as vim writes it: the modes in three columns, the keys padded to twelve,
/// "*" for a mapping whose keys are not remapped, and the right-hand side.
WideString listingLine(const Mapping& mapping) {
    WideString line;
    appendModes(line, mapping.classes);
    const uint32_t keysStart = line.length();
    for (KeyStroke key : mapping.lhs) {
        appendListedKey(line, key);
    }
    do {
        line.appendAscii(AsciiSpan(" "));
    } while (line.length() < keysStart + 12);
    line.appendAscii(AsciiSpan(mapping.remap ? "  " : "* "));
    if (mapping.rhs.empty()) {
        line.appendAscii(AsciiSpan("<Nop>"));
    } else {
        line.append(mapping.rhs.span());
    }
    return line;
}

void listMappings(ConfigTargets& targets, uint32_t classes, const GrowArray<KeyStroke>& prefix) {
    bool any = false;
    for (const Mapping& mapping : targets.mappings.mappings()) {
        if ((mapping.classes & classes) != 0 && beginsWith(mapping.lhs, prefix)) {
            targets.printed.push_back(listingLine(mapping));
            any = true;
        }
    }
    if (!any) {
        targets.message.assignAscii(AsciiSpan("No mapping found"));
    }
}

} // namespace

bool mapCommand(ConfigTargets& targets, TextSpan argument, uint32_t classes, bool remap) {
    GrowArray<KeyStroke> lhs;
    const uint32_t rhsStart = readKeys(argument, lhs);
    const TextSpan rhs = argument.subspan(rhsStart, argument.length - rhsStart);
    if (rhs.empty()) {
        listMappings(targets, classes, lhs);
        return true;
    }
    targets.mappings.addMapping(lhs, isNop(rhs) ? TextSpan() : rhs, classes, remap);
    return true;
}

bool unmapCommand(ConfigTargets& targets, TextSpan argument, uint32_t classes) {
    GrowArray<KeyStroke> lhs;
    (void)readKeys(argument, lhs);
    if (lhs.count() == 0 || !targets.mappings.removeMapping(lhs, classes)) {
        targets.message.assignAscii(AsciiSpan("No such mapping"));
        return false;
    }
    return true;
}

} // namespace tavik
