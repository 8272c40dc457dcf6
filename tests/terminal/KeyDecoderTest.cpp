// Terminal bytes to key strokes and mouse reports, as a keyboard hook would deliver them.
#include "terminal/KeyDecoder.h"
#include "vocabulary/KeyCodes.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavik {
namespace {

constexpr KeyStroke ch(uint32_t code, uint32_t modifiers = 0) {
    return KeyStroke{code, KeyKind::Char, modifiers};
}
constexpr KeyStroke vk(uint32_t code, uint32_t modifiers = 0) {
    return KeyStroke{code, KeyKind::VirtualKey, modifiers};
}

// Feeds all the bytes to a new decoder and drains it until it returns something other than an
// event. Flushing is the default so that a trailing ESC comes out as a key instead of waiting for
// more. Only the key part of an event is read, so the bytes must not hold mouse reports.
std::vector<KeyStroke> decode(const std::string& bytes, bool flush = true) {
    KeyDecoder decoder;
    decoder.feed(bytes.data(), bytes.size());
    std::vector<KeyStroke> out;
    InputEvent event;
    while (decoder.next(event, flush) == DecodeResult::Event) {
        out.push_back(event.key);
    }
    return out;
}

// The bytes are a C string, so a case cannot contain a NUL: the conversion to std::string would
// end there.
struct Row {
    const char* bytes;
    std::vector<KeyStroke> keys;
};

// Control bytes keep their own code and gain Ctrl, except those with a key of their own, such as
// Enter and Tab. 0x7F is plain Backspace and 0x08 is Backspace with Ctrl. An ESC before another
// character adds Alt, but two in a row are two Esc keys.
TEST(KeyDecoder, BytesBecomeTheKeysOfAWindowsKeyboard) {
    // The modifier parameter is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4, so 5 means Ctrl and 3
    // means Alt. Keys carry UTF-16 units: the four-byte character U+1F600 arrives as two strokes,
    // 0xD83D and 0xDE00. In the last row the unknown sequence, the stray 0xFF and the cut-off 0xC3
    // yield no key, yet the "(" right after 0xC3 is kept.
    const Row rows[] = {
        {"aZ", {ch('a'), ch('Z', kShift)}},
        {"\x01\x1a", {ch(1, kCtrl), ch(26, kCtrl)}},
        {"\r\t\x7f\x08", {ch(kEnter), ch(kTab), ch(kBackspace), ch(kBackspace, kCtrl)}},
        {"\x1c\x1d\x1e\x1f", {ch(28, kCtrl), ch(29, kCtrl), ch(30, kCtrl), ch(31, kCtrl)}},
        {"\x1b", {ch(kEsc)}},
        {"\x1b\x1b", {ch(kEsc), ch(kEsc)}},
        {"\x1bx\x1b\x04", {ch('x', kAlt), ch(4, kCtrl | kAlt)}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {vk(kVkUp), vk(kVkDown), vk(kVkRight), vk(kVkLeft)}},
        {"\x1bOA\x1b[H\x1b[F", {vk(kVkUp), vk(kVkHome), vk(kVkEnd)}},
        {"\x1b[1;5C\x1b[1;2A\x1b[1;3D",
         {vk(kVkRight, kCtrl), vk(kVkUp, kShift), vk(kVkLeft, kAlt)}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[1~\x1b[4~",
         {vk(kVkInsert), vk(kVkDelete), vk(kVkPageUp), vk(kVkPageDown), vk(kVkHome), vk(kVkEnd)}},
        {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~\x1b[1;5P",
         {vk(kVkF1), vk(kVkF1 + 3), vk(kVkF1 + 4), vk(kVkF1 + 9), vk(kVkF1 + 11),
          vk(kVkF1, kCtrl)}},
        {"\x1b[3;5~\x1b[Z", {vk(kVkDelete, kCtrl), ch(kTab, kShift)}},
        {"\xc3\xa9\xe2\x82\xac", {ch(0xE9), ch(0x20AC)}},
        {"\xf0\x9f\x98\x80", {ch(0xD83D), ch(0xDE00)}},
        {"\x1b\xc3\xa9", {ch(0xE9, kAlt)}},
        {"\x1b[99~a\xff\xc3(b", {ch('a'), ch('('), ch('b')}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(decode(row.bytes), row.keys) << row.bytes;
    }
}

TEST(KeyDecoder, AnIncompleteSequenceWaitsUntilFlushed) {
    KeyDecoder decoder;
    InputEvent event;
    // The five bytes stop just before the final letter. The decoder has to keep them across the
    // two feeds for the "A" to complete Ctrl+Up.
    decoder.feed("\x1b[1;5", 5);
    EXPECT_EQ(decoder.next(event, false), DecodeResult::NeedMore);
    decoder.feed("A", 1);
    ASSERT_EQ(decoder.next(event, false), DecodeResult::Event);
    EXPECT_EQ(event.key, vk(kVkUp, kCtrl));

    // A lone ESC may be the Esc key or the start of a sequence; only flushing settles it as the
    // key.
    decoder.feed("\x1b", 1);
    EXPECT_EQ(decoder.next(event, false), DecodeResult::NeedMore);
    ASSERT_EQ(decoder.next(event, true), DecodeResult::Event);
    EXPECT_EQ(event.key, ch(kEsc));

    // Two of the three bytes of U+20AC. Flushing cannot make a key of them, so they are dropped
    // and the decoder reports Empty.
    decoder.feed("\xe2\x82", 2);
    EXPECT_EQ(decoder.next(event, false), DecodeResult::NeedMore);
    EXPECT_EQ(decoder.next(event, true), DecodeResult::Empty);
}

TEST(KeyDecoder, SgrMouseReportsGiveZeroBasedCells) {
    KeyDecoder decoder;
    // A report holds button, column and row counted from 1, ending in M for a press or m for a
    // release: "0;5;3M" is a press at row 2, column 4. Adding 32 to the button marks motion, and
    // 65 is the wheel turning down. The fifth report, for the right button, yields no event, so
    // four are expected.
    const std::string bytes = "\x1b[<0;5;3M\x1b[<32;7;3M\x1b[<0;7;3m\x1b[<65;1;1M\x1b[<2;1;1M";
    decoder.feed(bytes.data(), bytes.size());
    std::vector<MouseEvent> events;
    InputEvent event;
    while (decoder.next(event, true) == DecodeResult::Event) {
        ASSERT_EQ(event.kind, InputEvent::Kind::Mouse);
        events.push_back(event.mouse);
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].action, MouseAction::Press);
    EXPECT_EQ(events[0].row, 2);
    EXPECT_EQ(events[0].column, 4);
    EXPECT_EQ(events[1].action, MouseAction::Drag);
    EXPECT_EQ(events[1].column, 6);
    EXPECT_EQ(events[2].action, MouseAction::Release);
    EXPECT_EQ(events[3].action, MouseAction::WheelDown);
}

} // namespace
} // namespace tavik
