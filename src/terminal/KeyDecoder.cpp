/*
 * Turns the terminal bytes waiting in buffer_ into key and mouse events, one for each successful
 * call of next. The first byte decides the route: an escape sequence, a UTF-8 character or a
 * single byte. The decoding methods only look at the buffer and return the length they recognised,
 * 0 meaning that more bytes are needed, with a separate flag for input to discard; next alone
 * removes bytes. A character above U+FFFF becomes two events, the second held in pendingLow_ until
 * the following call.
 */
#include "KeyDecoder.h"
#include "vocabulary/KeyCodes.h"

#include <vector>

namespace tavik {

namespace {

constexpr size_t kLongestSequence = 32;

constexpr KeyStroke charKey(uint32_t code, uint32_t modifiers = 0) {
    return KeyStroke{code, KeyKind::Char, modifiers};
}

constexpr KeyStroke virtualKey(uint32_t vk, uint32_t modifiers = 0) {
    return KeyStroke{vk, KeyKind::VirtualKey, modifiers};
}

// The xterm modifier parameter is one more than a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
uint32_t modifiersOf(int parameter) {
    if (parameter < 2) {
        return 0;
    }
    // Parameter 6 leaves 5, which is Shift and Ctrl. The mask 10 joins Alt and Meta, so both come
    // out as kAlt.
    unsigned bits = static_cast<unsigned>(parameter - 1);
    uint32_t out = 0;
    out |= (bits & 1u) != 0 ? kShift : 0;
    out |= (bits & 10u) != 0 ? kAlt : 0;
    out |= (bits & 4u) != 0 ? kCtrl : 0;
    return out;
}

// The virtual key of a final letter shared by CSI and SS3 sequences; 0 when there is none.
uint32_t letterKey(char final) {
    switch (final) {
    case 'A':
        return kVkUp;
    case 'B':
        return kVkDown;
    case 'C':
        return kVkRight;
    case 'D':
        return kVkLeft;
    case 'H':
        return kVkHome;
    case 'F':
        return kVkEnd;
    case 'P':
        return kVkF1;
    case 'Q':
        return kVkF1 + 1;
    case 'R':
        return kVkF1 + 2;
    case 'S':
        return kVkF1 + 3;
    default:
        return 0;
    }
}

// The virtual key of "ESC [ n ~"; 0 when there is none.
uint32_t tildeKey(int n) {
    switch (n) {
    case 1:
    case 7:
        return kVkHome;
    case 2:
        return kVkInsert;
    case 3:
        return kVkDelete;
    case 4:
    case 8:
        return kVkEnd;
    case 5:
        return kVkPageUp;
    case 6:
        return kVkPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return kVkF1 + static_cast<uint32_t>(n - 11);
    // The numbering skips 16 and 22, so each run has its own base: 15 is F5, 17 is F6 and 23 is
    // F11.
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return kVkF1 + 5 + static_cast<uint32_t>(n - 17);
    case 23:
    case 24:
        return kVkF1 + 10 + static_cast<uint32_t>(n - 23);
    default:
        return 0;
    }
}

std::vector<int> parameters(const std::string& text) {
    // The list starts with one 0, so p[0] exists even for an empty text, and an omitted number
    // reads as 0: ";5" gives 0 and 5.
    std::vector<int> out(1, 0);
    for (char c : text) {
        if (c == ';') {
            // Further digits are ignored once a value reaches 100000, so no input can overflow the
            // int.
            out.push_back(0);
        } else if (c >= '0' && c <= '9' && out.back() < 100000) {
            out.back() = out.back() * 10 + (c - '0');
        }
    }
    return out;
}

} // namespace

KeyStroke keyForByte(unsigned char byte) {
    // These bytes are picked out before the general rule below, which would turn Tab, Enter and
    // Esc into Ctrl with a letter.
    switch (byte) {
    case 0x7F:
        return charKey(kBackspace);
    case 0x08:
        return charKey(kBackspace, kCtrl);
    case 0x09:
        return charKey(kTab);
    case 0x0D:
        return charKey(kEnter);
    case 0x1B:
        return charKey(kEsc);
    default:
        break;
    }
    if (byte < 0x20) {
        // The code stays the control code: byte 1 is Ctrl with code 1, not with the letter.
        return charKey(byte, kCtrl);
    }
    return charKey(byte, byte >= 'A' && byte <= 'Z' ? kShift : 0);
}

size_t KeyDecoder::decodeUtf8Char(size_t at, char32_t& out, bool& valid) const {
    auto lead = static_cast<unsigned char>(buffer_[at]);
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // C0 and C1 could only begin overlong forms, and leads above F4 lie past U+10FFFF. A stray
    // continuation byte fails here too, and just that one byte is dropped.
    valid = lead >= 0xC2 && lead <= 0xF4;
    if (!valid) {
        return 1;
    }
    // The character is cut short by the end of the buffer. If a byte already present cannot
    // continue it, the lead is dropped now; otherwise 0 asks for more.
    if (buffer_.size() - at < length) {
        for (size_t i = at + 1; i < buffer_.size(); ++i) {
            if ((static_cast<unsigned char>(buffer_[i]) & 0xC0) != 0x80) {
                valid = false;
                return 1;
            }
        }
        return 0;
    }
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto b = static_cast<unsigned char>(buffer_[at + i]);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point for each length, indexed by length, which rejects overlong forms;
    // surrogates and values past U+10FFFF are refused as well. out is set even then, so callers
    // must look at valid.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = cp >= kSmallest[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    out = cp;
    return length;
}

size_t KeyDecoder::decodeCsi(size_t at, InputEvent& out, bool& valid) const {
    bool mouse = at < buffer_.size() && buffer_[at] == '<';
    size_t i = mouse ? at + 1 : at;
    // Parameter bytes run from 0x20 to 0x3F; the first byte outside that range ends the sequence.
    while (i < buffer_.size() && buffer_[i] >= 0x20 && buffer_[i] < 0x40) {
        ++i;
    }
    // No final byte yet. Waiting is limited, so a sequence that never ends is thrown away once it
    // reaches kLongestSequence bytes, counted from the ESC.
    if (i >= buffer_.size()) {
        valid = i < kLongestSequence;
        return valid ? 0 : i;
    }
    char final = buffer_[i];
    std::vector<int> p = parameters(buffer_.substr(mouse ? at + 1 : at, i - at));
    size_t length = i + 1;
    valid = true;
    if (mouse) {
        int button = p[0];
        // Accepts the left button and the vertical wheel only: the low two bits must be 0, or 1
        // together with the wheel bit 64.
        if (p.size() < 3 || (final != 'M' && final != 'm') || (button & 3) > 1 ||
            ((button & 3) == 1 && (button & 64) == 0)) {
            valid = false;
            return length;
        }
        out.kind = InputEvent::Kind::Mouse;
        // The terminal counts from 1 and the event from 0: "ESC [ < 0 ; 5 ; 3 M" is a press at row
        // 2, column 4.
        out.mouse.row = p[2] - 1;
        out.mouse.column = p[1] - 1;
        if ((button & 64) != 0) {
            out.mouse.action = (button & 1) != 0 ? MouseAction::WheelDown : MouseAction::WheelUp;
        } else if (final == 'm') {
            out.mouse.action = MouseAction::Release;
        } else {
            out.mouse.action = (button & 32) != 0 ? MouseAction::Drag : MouseAction::Press;
        }
        return length;
    }
    // In "ESC [ 1 ; 5 C" the second parameter makes the Right key Ctrl+Right; without one there
    // are no modifiers.
    uint32_t modifiers = modifiersOf(p.size() > 1 ? p[1] : 0);
    uint32_t vk = final == '~' ? tildeKey(p[0]) : letterKey(final);
    // Final Z is the terminal's back-tab, so Shift is added even when no parameter names it.
    if (final == 'Z') {
        out.key = charKey(kTab, kShift | modifiers);
    } else if (vk != 0) {
        out.key = virtualKey(vk, modifiers);
    } else {
        valid = false;
    }
    return length;
}

// The caller must make sure that a second byte is present and is not another ESC.
size_t KeyDecoder::decodeEscape(InputEvent& out, bool& valid) const {
    valid = true;
    auto second = static_cast<unsigned char>(buffer_[1]);
    if (second == '[') {
        return decodeCsi(2, out, valid);
    }
    if (second == 'O') {
        if (buffer_.size() < 3) {
            return 0;
        }
        uint32_t vk = letterKey(buffer_[2]);
        valid = vk != 0;
        out.key = virtualKey(vk);
        return 3;
    }
    if (second >= 0x80) {
        char32_t cp = 0;
        size_t n = decodeUtf8Char(1, cp, valid);
        // An unfinished character must return 0 and not n + 1, or next would take the ESC alone
        // for a complete sequence. Above U+FFFF the whole input is rejected, as no surrogate pair
        // is made here.
        if (n == 0 || !valid || cp > 0xFFFF) {
            valid = valid && cp <= 0xFFFF;
            return n == 0 ? 0 : n + 1;
        }
        out.key = charKey(static_cast<uint32_t>(cp), kAlt);
        return n + 1;
    }
    out.key = keyForByte(second);
    // Alt is added to what the byte already carries: ESC and then "A" gives Shift and Alt.
    out.key.modifiers |= kAlt;
    return 2;
}

DecodeResult KeyDecoder::next(InputEvent& out, bool flush) {
    out = InputEvent{};
    // The second half goes out before any new byte is looked at, so nothing can come between the
    // halves of a pair.
    if (pendingLow_ != 0) {
        out.key = charKey(pendingLow_);
        pendingLow_ = 0;
        return DecodeResult::Event;
    }
    while (!buffer_.empty()) {
        auto first = static_cast<unsigned char>(buffer_[0]);
        size_t length = 1;
        bool valid = true;
        // Of two ESC bytes in a row, the first is an Esc key by itself and the second stays to
        // begin the next event. A lone ESC may still start a sequence, so it waits for more bytes
        // or a flush.
        if (first == 0x1B && buffer_.size() > 1 && buffer_[1] != '\x1b') {
            length = decodeEscape(out, valid);
        } else if (first == 0x1B) {
            length = buffer_.size() > 1 || flush ? 1 : 0;
            out.key = keyForByte(first);
        } else if (first >= 0x80) {
            char32_t cp = 0;
            length = decodeUtf8Char(0, cp, valid);
            if (cp > 0xFFFF) {
                // U+1F600 leaves 0xF600, giving 0xD83D now and 0xDE00 for the next call.
                cp -= 0x10000;
                out.key = charKey(0xD800 + static_cast<uint32_t>(cp >> 10));
                pendingLow_ = 0xDC00 + static_cast<uint32_t>(cp & 0x3FF);
            } else {
                out.key = charKey(static_cast<uint32_t>(cp));
            }
        } else {
            out.key = keyForByte(first);
        }
        if (length == 0 && !flush) {
            return DecodeResult::NeedMore;
        }
        if (length == 0) {
            // What arrived of a sequence is all there will be: ESC alone is the Esc key, the
            // rest of a broken character is dropped.
            bool esc = first == 0x1B;
            // Only one byte goes, so after a flush the "[" of an unfinished "ESC [" comes out as
            // an ordinary key on the next call.
            buffer_.erase(0, 1);
            if (esc) {
                out = InputEvent{};
                out.key = keyForByte(first);
                return DecodeResult::Event;
            }
            continue;
        }
        buffer_.erase(0, length);
        if (valid) {
            return DecodeResult::Event;
        }
        // A four-byte form past U+10FFFF has already set pendingLow_ above; left there, it would
        // come out as a stray key.
        pendingLow_ = 0;
        out = InputEvent{};
    }
    return DecodeResult::Empty;
}

} // namespace tavik
