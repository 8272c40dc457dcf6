// Feeds keys written in key notation to a command parser one at a time, as the engine does, and
// reports where the command completed.
#pragma once

#include "commands/RegisterStore.h"
#include "document/WindowEditor.h"
#include "engine/CommandParser.h"
#include "platform/MemoryPlatform.h"
#include "vocabulary/KeyNotation.h"
#include "vocabulary/Mode.h"

#include <cstdint>
#include <string>

namespace tavik::test {

/// What feeding a key sequence did.
struct FeedResult {
    uint32_t keyCount = 0;
    /// The index of the key that completed the command; feeding stops there. -1 for none.
    int32_t completedAt = -1;
    bool allConsumed = true;
    bool invariantHeld = true;
};

/// ASCII text for failure messages; other characters show as "?".
inline std::string ascii(TextSpan text) {
    std::string out;
    for (uint32_t i = 0; i < text.length; ++i) {
        out += text[i] < 128 ? static_cast<char>(text[i]) : '?';
    }
    return out;
}

inline std::string ascii(const char16_t* text) {
    return ascii(TextSpan::fromTerminated(text));
}

/// A parser with a key context whose cursor stands at line 7, column 3, and with registers of
/// its own for the command line.
struct ParserDriver {
    explicit ParserDriver(Mode mode) {
        parser.resetParser(mode == Mode::Visual);
        cursor.cursor = LineCol{7, 3};
        context.cursor = &cursor;
        context.registers = &registers;
    }

    FeedResult feed(const char16_t* notation) {
        FeedResult result;
        GrowArray<KeyStroke> keys = parseKeyNotation(TextSpan::fromTerminated(notation));
        result.keyCount = keys.count();
        for (uint32_t i = 0; i < keys.count(); ++i) {
            result.allConsumed =
                parser.parserStep(keys[i], recording, context) && result.allConsumed;
            result.invariantHeld = parser.checkInvariant() && result.invariantHeld;
            if (parser.isComplete()) {
                result.completedAt = static_cast<int32_t>(i);
                break;
            }
        }
        return result;
    }

    MemoryPlatform platform;
    RegisterStore registers{platform};
    CommandParser parser;
    CursorRecord cursor;
    KeyContext context;
    bool recording = false;
};

} // namespace tavik::test
