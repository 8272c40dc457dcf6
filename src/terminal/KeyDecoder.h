// Terminal input bytes turned into what a Windows keyboard hook delivers: characters, Ctrl and
// Alt combinations and virtual keys, plus the mouse reports of the SGR mouse protocol.
#pragma once

#include "vocabulary/KeyStroke.h"

#include <cstdint>
#include <string>

namespace tavik {

/// Virtual-key code of F1; F2..F12 follow it.
inline constexpr uint32_t kVkF1 = 112;

/// What a mouse report says.
enum class MouseAction { Press, Drag, Release, WheelUp, WheelDown };

/// A left-button or wheel report at a 0-based cell.
struct MouseEvent {
    MouseAction action = MouseAction::Press;
    int32_t row = 0;
    int32_t column = 0;
};

struct InputEvent {
    enum class Kind { Key, Mouse };
    Kind kind = Kind::Key;
    KeyStroke key;
    MouseEvent mouse;
};

/// What next() found.
enum class DecodeResult { Event, NeedMore, Empty };

class KeyDecoder {
public:
    /// Appends bytes read from the terminal.
    void feed(const char* bytes, size_t n) { buffer_.append(bytes, n); }
    /// Takes the next event. With flush false a sequence that may still be arriving is kept
    /// (NeedMore); with flush true a lone ESC is the Esc key and a broken sequence is dropped.
    DecodeResult next(InputEvent& out, bool flush);
    bool hasBytes() const { return !buffer_.empty(); }

private:
    /// Decodes an escape sequence at the buffer's start; 0 when incomplete, else its length.
    size_t decodeEscape(InputEvent& out, bool& valid) const;
    size_t decodeCsi(size_t at, InputEvent& out, bool& valid) const;
    /// A UTF-8 character at the start; 0 when incomplete.
    size_t decodeUtf8Char(size_t at, char32_t& out, bool& valid) const;

    std::string buffer_;
    /// The low surrogate of a character beyond the Basic Multilingual Plane, delivered next.
    uint32_t pendingLow_ = 0;
};

/// The stroke for one control or printable byte outside escape sequences.
KeyStroke keyForByte(unsigned char byte);

} // namespace tavik
