/*
 * Checks that key notation such as <C-Left> is read into key strokes, that key strokes are written
 * as notation, and that the two directions agree. Small helpers turn the library's own types into
 * standard ones, so that results can be compared and printed. Tables pin single forms in each
 * direction. Loops over the codes below 256 then render a key and parse the text again, allowing
 * for the details that a round trip does not keep. The last test joins many keys into one text,
 * where no key may run into its neighbour.
 */
#include "vocabulary/KeyNotation.h"

#include "vocabulary/KeyNameTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavik {

// gtest finds this overload through the namespace of its argument, so it has to stay outside the
// unnamed namespace below. Without it a failed comparison would print raw bytes.
void PrintTo(const KeyStroke& key, std::ostream* os) {
    *os << "{code " << key.code << ", kind " << static_cast<int32_t>(key.kind) << ", modifiers "
        << key.modifiers << "}";
}

namespace {

constexpr KeyStroke ch(uint32_t code, uint32_t modifiers = 0) {
    return {code, KeyKind::Char, modifiers};
}
constexpr KeyStroke vk(uint32_t code, uint32_t modifiers = 0) {
    return {code, KeyKind::VirtualKey, modifiers};
}

std::vector<KeyStroke> parse(const std::u16string& text) {
    // The span only points into the text, which therefore has to outlive this call. The keys are
    // copied into a vector afterwards so that gtest can compare and print them.
    GrowArray<KeyStroke> keys =
        parseKeyNotation(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    return std::vector<KeyStroke>(keys.begin(), keys.end());
}

std::u16string render(KeyStroke key) {
    WideString out;
    renderKey(out, key);
    // The span is copied by length while the string it points into is still alive; a key without
    // notation gives an empty result.
    return std::u16string(out.span().data, out.span().length);
}

// Makes a text printable for failure messages. The number after the u is decimal, so the character
// 0xe9 appears with 233.
std::string visible(const std::u16string& text) {
    std::string s;
    for (char16_t c : text) {
        s += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c))
                                : "\\u" + std::to_string(static_cast<uint32_t>(c));
    }
    return s;
}

// A bracket that does not form a known key is read as plain characters, so <C-foo> gives seven
// keys. Names and modifier letters ignore case, and repeated modifiers count once. Ctrl folds a
// letter or one of its neighbours into a control code: x is 120, and 120 & 31 is 24. Digits, the
// backquote and the brace keep their code, and so does a letter when Alt is held too.
TEST(KeyNotation, ParsesTextKeyByKey) {
    struct Case {
        // A backslash makes the next character literal, so an escaped <Esc> comes out as five
        // keys. A backslash at the very end stands for itself.
        std::u16string text;
        std::vector<KeyStroke> keys;
    } cases[] = {
        {u"", {}},
        {u"dw", {ch('d'), ch('w')}},
        {u"<Esc>", {ch(27)}},
        {u"<ESC>", {ch(27)}},
        {u"<esc>", {ch(27)}},
        {u"<Escape>", {ch(27)}},
        {u"<lt>", {ch('<')}},
        {u"\\<", {ch('<')}},
        {u"\\\\", {ch('\\')}},
        {u"\\a", {ch('a')}},
        {u"a\\", {ch('a'), ch('\\')}},
        {u"\\<Esc>", {ch('<'), ch('E'), ch('s'), ch('c'), ch('>')}},
        {u"<", {ch('<')}},
        {u"<>", {ch('<'), ch('>')}},
        {u"<foo", {ch('<'), ch('f'), ch('o'), ch('o')}},
        {u"<Esc", {ch('<'), ch('E'), ch('s'), ch('c')}},
        {u"<C-foo>", {ch('<'), ch('C'), ch('-'), ch('f'), ch('o'), ch('o'), ch('>')}},
        {u"<C->", {ch('<'), ch('C'), ch('-'), ch('>')}},
        {u"<C-->", {ch('-', kCtrl)}},
        {u"<>>", {ch('>')}},
        {u"<x>", {ch('x')}},
        {u"<C-x>", {ch(24, kCtrl)}},
        {u"<C-a>", {ch(1, kCtrl)}},
        {u"<C-A>", {ch(1, kCtrl)}},
        {u"<c-a>", {ch(1, kCtrl)}},
        {u"<C-@>", {ch(0, kCtrl)}},
        {u"<C-[>", {ch(27, kCtrl)}},
        {u"<C-_>", {ch(31, kCtrl)}},
        {u"<C-`>", {ch('`', kCtrl)}},
        {u"<C-{>", {ch('{', kCtrl)}},
        {u"<C-1>", {ch('1', kCtrl)}},
        {u"<C-Bslash>", {ch(28, kCtrl)}},
        {u"<C-\u00e9>", {ch(0xe9, kCtrl)}},
        {u"<A-C-a>", {ch('a', kCtrl | kAlt)}},
        {u"<M-x>", {ch('x', kAlt)}},
        {u"<m-x>", {ch('x', kAlt)}},
        {u"<A-x>", {ch('x', kAlt)}},
        {u"<a-x>", {ch('x', kAlt)}},
        {u"<s-a>", {ch('a', kShift)}},
        {u"<S-Tab>", {ch(9, kShift)}},
        {u"<C-Left>", {vk(37, kCtrl)}},
        {u"<S-Left>", {vk(37, kShift)}},
        {u"<C-S-A-F5>", {vk(116, kCtrl | kShift | kAlt)}},
        {u"<C-C-Up>", {vk(38, kCtrl)}},
        {u"<F1>", {vk(112)}},
        {u"<F10>", {vk(121)}},
        {u"<f12>", {vk(123)}},
        {u"<End>", {vk(35)}},
        {u"<Enter>", {ch(13)}},
        {u"<CR><Return>", {ch(13), ch(13)}},
        {u"<BS><Backspace>", {ch(8), ch(8)}},
        {u"<Space><Bar><gt><LF>", {ch(32), ch('|'), ch('>'), ch(10)}},
        {u"<Home><PageUp><PageDown><Delete><Insert>", {vk(36), vk(33), vk(34), vk(46), vk(45)}},
        {u"<Down><Right>x", {vk(40), vk(39), ch('x')}},
        {u"\u00e9", {ch(0xe9)}},
        // Characters beyond ASCII never match notation, even when their low byte would.
        {u"<\u0153pace>", {ch('<'), ch(0x153), ch('p'), ch('a'), ch('c'), ch('e'), ch('>')}},
        {u"<\u0143-x>", {ch('<'), ch(0x143), ch('-'), ch('x'), ch('>')}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.text), c.keys) << visible(c.text);
    }
}

TEST(KeyNotation, PartsOfABracketLeaveTheIndexWhereTheyMatchNothing) {
    // The steps below share this key on purpose, because each parsing function fills in only its
    // own part of it.
    KeyStroke key;
    const TextSpan text = u"<C-Escape"_ts;
    // At the end of the text the index comes back unchanged and no key is read.
    EXPECT_EQ(parseOneKey(text, text.length, key), text.length);
    // The closing bracket is missing, so only the opening one is consumed, as a key of its own.
    EXPECT_EQ(parseOneKey(text, 0, key), 1u);
    EXPECT_EQ(key, ch('<'));
    EXPECT_EQ(parseModifierPrefix(text, 3, key), 3u);
    // An unchanged index is the sign of no match. The name here is right, but the text ends before
    // its closing bracket.
    EXPECT_EQ(matchKeyName(text, 3, key), 3u);
    // The prefix C- covers the indexes 1 and 2, so the name would start at 3.
    EXPECT_EQ(parseModifierPrefix(text, 1, key), 3u);
    EXPECT_EQ(key.modifiers, kCtrl);
    // The result 7 is six letters and the closing bracket, which leaves the x unread.
    EXPECT_EQ(matchKeyName(u"Escape>x"_ts, 0, key), 7u);
    // Ctrl is still set from the prefix parsed before, so matching a name must not clear the
    // modifiers.
    EXPECT_EQ(key, ch(27, kCtrl));
}

TEST(KeyNotation, CtrlWithALetterIsTheControlCharacter) {
    const std::vector<KeyStroke> keys = parse(u"<C-a>");
    ASSERT_EQ(keys.size(), 1u);
    // The key still carries the Ctrl flag, and isChar has to accept it all the same.
    EXPECT_TRUE(isChar(keys[0], 1));
}

// Printable ASCII without Ctrl or Alt drops Shift, since the character already shows it. A control
// code is written as the character 64 above it, so 1 becomes <C-A>, unless it has a name of its
// own. Codes above 127 are written with C- even when Ctrl is not set. Character keys put their
// modifiers in the order A, S, C and virtual keys in the order C, A, S. Virtual keys without a
// name render as nothing.
TEST(KeyNotation, RendersOneKey) {
    struct Case {
        KeyStroke key;
        std::u16string text;
    } cases[] = {
        {ch('a'), u"a"},
        {ch('A', kShift), u"A"},
        {ch(' '), u" "},
        {ch(127), u"\u007f"},
        {ch('<'), u"\\<"},
        {ch('\\'), u"\\\\"},
        {ch('x', kAlt), u"<A-x>"},
        {ch('x', kAlt | kShift), u"<A-S-x>"},
        {ch('<', kAlt), u"<A-<>"},
        {ch('x', kCtrl), u"<C-x>"},
        {ch('1', kCtrl | kShift), u"<S-C-1>"},
        {ch(0xe9), u"<C-\u00e9>"},
        {ch(0xe9, kCtrl), u"<C-\u00e9>"},
        {ch(0xe9, kShift | kAlt), u"<A-S-C-\u00e9>"},
        {ch(0), u"<C-@>"},
        {ch(1, kCtrl), u"<C-A>"},
        {ch(1, kCtrl | kAlt), u"<A-C-A>"},
        {ch(28, kCtrl), u"<C-\\>"},
        {ch(31), u"<C-_>"},
        {ch(27), u"<Escape>"},
        {ch(27, kCtrl), u"<Escape>"},
        {ch(13), u"<CR>"},
        {ch(10, kCtrl), u"<LF>"},
        {ch(8), u"<Backspace>"},
        {ch(9, kShift), u"<S-Tab>"},
        {vk(37), u"<Left>"},
        {vk(37, kCtrl | kAlt | kShift), u"<C-A-S-Left>"},
        {vk(46, kShift), u"<S-Delete>"},
        {vk(121), u"<F10>"},
        {vk(124), u""},
        {vk(0), u""},
        {KeyStroke{}, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(render(c.key), c.text) << testing::PrintToString(c.key);
    }
}

TEST(KeyNotation, RenderAppends) {
    WideString out(u"d"_ts);
    // The key without a name adds nothing and must not disturb the text already there.
    renderKey(out, vk(124));
    renderKey(out, ch(27));
    EXPECT_EQ(out, u"d<Escape>"_ts);
}

// The five control characters with a name of their own; Ctrl on them is not written.
bool hasControlName(uint32_t code) {
    return code == 8 || code == 9 || code == 10 || code == 13 || code == 27;
}

TEST(KeyNotation, EveryCharacterKeyParsesBackToItsKindAndCode) {
    for (uint32_t code = 0; code < 256; ++code) {
        // The upper bound is all three flags together, so every combination of them is visited.
        for (uint32_t modifiers = 0; modifiers <= (kShift | kCtrl | kAlt); ++modifiers) {
            const KeyStroke key = ch(code, modifiers);
            const std::u16string text = render(key);
            const std::vector<KeyStroke> back = parse(text);
            // Exactly one key has to come back, and the checks below index it, so a failure must
            // stop here.
            ASSERT_EQ(back.size(), 1u) << visible(text);
            const bool ctrl = (modifiers & kCtrl) != 0;
            const bool alt = (modifiers & kAlt) != 0;
            // The gap at 96 is the backquote, which Ctrl leaves unfolded, just as it does the
            // characters from 123 up.
            const bool letterWithCtrl = (code >= 64 && code <= 95) || (code >= 97 && code <= 122);
            uint32_t expectedCode = code;
            if (ctrl && !alt && letterWithCtrl) {
                // Not yet folded when rendered: it comes back as the keyboard delivers it.
                expectedCode = code & 31;
            } else if (alt && code < 32 && !hasControlName(code)) {
                // <A-C-A> keeps the A: Alt stops the parser from folding Ctrl into the code.
                expectedCode = code + 64;
            }
            EXPECT_EQ(back[0].kind, KeyKind::Char) << visible(text);
            EXPECT_EQ(back[0].code, expectedCode) << visible(text);
            EXPECT_EQ(back[0].modifiers & kAlt, modifiers & kAlt) << visible(text);
            // These keys are written as the bare character, which has no room for Shift, so the
            // flag is lost and cannot be compared.
            const bool bare = !ctrl && !alt && code >= 32 && code <= 127;
            if (!bare) {
                EXPECT_EQ(back[0].modifiers & kShift, modifiers & kShift) << visible(text);
            }
            // Only a lost Ctrl is an error. A gained one is expected: code 1 without the flag is
            // written <C-A> and comes back with it.
            if (ctrl && !hasControlName(code)) {
                EXPECT_NE(back[0].modifiers & kCtrl, 0u) << visible(text);
            }
        }
    }
}

TEST(KeyNotation, EveryNamedVirtualKeyParsesBackExactlyAndOthersRenderNothing) {
    for (uint32_t code = 0; code < 256; ++code) {
        bool named = false;
        for (const KeyName& row : kKeyNameTable) {
            // A zero marks a row that names no virtual key. Without this test, code 0 would count
            // as named.
            named = named || (row.virtualKey != 0 && row.virtualKey == code);
        }
        for (uint32_t modifiers = 0; modifiers <= (kShift | kCtrl | kAlt); ++modifiers) {
            const KeyStroke key = vk(code, modifiers);
            const std::u16string text = render(key);
            if (named) {
                // Virtual keys have no folding and no dropped flags, so the whole key is compared,
                // modifiers included.
                EXPECT_EQ(parse(text), std::vector<KeyStroke>{key}) << visible(text);
            } else {
                EXPECT_EQ(text, u"") << code;
            }
        }
    }
}

TEST(KeyNotation, ARecordedSequenceParsesBackKeyByKey) {
    // Each key in the form the parser gives back, so that only the joins between keys are tested.
    std::vector<KeyStroke> keys;
    WideString text;
    for (uint32_t code = 0; code < 256; ++code) {
        const bool printable = code >= 32 && code <= 127;
        // Unnamed control codes and the codes above 127 come back from the parser with Ctrl, while
        // the named ones come back without it.
        const KeyStroke key = printable || hasControlName(code) ? ch(code) : ch(code, kCtrl);
        keys.push_back(key);
        renderKey(text, key);
    }
    // The codes 60, 61 and 62 are neighbours here and spell <=>. Without the backslash before the
    // first one, they would be read as a single bracketed key, the way <x> is read as x.
    EXPECT_EQ(parse(std::u16string(text.span().data, text.span().length)), keys);
}

} // namespace
} // namespace tavik
