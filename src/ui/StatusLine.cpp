#include "StatusLine.h"
#include "engine/CommandEngine.h"

namespace tavik {

namespace {

/// Appends pieces only as far as they fit: at most `limit` units before the terminator.
class StatusBuffer {
public:
    StatusBuffer(WideChar* data, uint32_t limit) : data_(data), limit_(limit) {}

    void append(WideChar ch) {
        if (length_ < limit_) {
            data_[length_++] = ch;
        }
    }
    void append(const char* text) {
        for (; *text != 0; ++text) {
            append(static_cast<WideChar>(*text));
        }
    }
    void append(TextSpan text) {
        for (uint32_t i = 0; i < text.length; ++i) {
            append(text[i]);
        }
    }
    bool fits(uint32_t n) const { return length_ + n <= limit_; }
    uint32_t finish() {
        data_[length_] = 0;
        return length_;
    }

private:
    WideChar* data_;
    uint32_t limit_;
    uint32_t length_ = 0;
};

} // namespace

const char* modeName(const CommandEngine& engine) {
    switch (engine.mode()) {
    case Mode::Normal:
        return "NORMAL";
    case Mode::Insert:
        return engine.replaceMode() ? "REPLACE" : "INSERT";
    case Mode::Visual:
        switch (engine.visualKind()) {
        case RangeKind::Characterwise:
            return "VISUAL";
        case RangeKind::Linewise:
            return "VISUAL LINE";
        case RangeKind::Blockwise:
            return "VISUAL BLOCK";
        }
    }
    return "";
}

namespace {

// The typed keys with control characters as ^X, and the command-line cursor mark while the
// line is open; a two-unit pair that does not fit is left out.
void renderTypedKeys(const CommandEngine& engine, StatusBuffer& out) {
    TextSpan keys = engine.parser().typedKeys();
    bool open = engine.parser().commandLineOpen();
    int32_t cursor = engine.parser().commandLine().cursor();
    for (uint32_t i = 0; i < keys.length; ++i) {
        WideChar ch = keys[i];
        if (ch < 32) {
            if (!out.fits(2)) {
                break;
            }
            out.append(u'^');
            out.append(static_cast<WideChar>(ch + 64));
        } else {
            if (!out.fits(1)) {
                break;
            }
            out.append(ch);
        }
        if (open && static_cast<int32_t>(i) == cursor - 1) {
            out.append(i + 1 == keys.length ? u'_' : u'|');
        }
    }
}

} // namespace

uint32_t statusText(const CommandEngine& engine, WideChar (&buffer)[kStatusCapacity]) {
    TextSpan message = engine.viewState().statusMessage.span();
    if (!message.empty()) {
        StatusBuffer out(buffer, kStatusCapacity - 1);
        out.append(message);
        return out.finish();
    }
    StatusBuffer out(buffer, kStatusCapacity - 2);
    if (engine.recording()) {
        out.append("(REC) ");
    }
    TextSpan keys = engine.parser().typedKeys();
    bool commandLine = !keys.empty() && (keys[0] == u':' || keys[0] == u'/' || keys[0] == u'?');
    if (!commandLine) {
        out.append("-- ");
        out.append(modeName(engine));
        out.append(" -- ");
    }
    // Rendered in place, so that a ^X pair at the end of the line is kept whole or left out.
    renderTypedKeys(engine, out);
    return out.finish();
}

} // namespace tavik
