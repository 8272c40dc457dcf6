// Zero-based pattern lines over the one-based lines of a TextDocument.
#include "PatternLines.h"

namespace tavik {

int32_t DocumentLines::lineCount() const {
    return static_cast<int32_t>(reach_ == Reach::Loaded ? doc_.lineCount() : doc_.heldLineCount());
}

TextSpan DocumentLines::lineText(int32_t line) const {
    if (line < 0) {
        return TextSpan();
    }
    const auto n = static_cast<uint32_t>(line) + 1;
    TextSpan text;
    if (reach_ == Reach::Loaded) {
        return doc_.lineText(n);
    }
    return doc_.heldLineText(n, text) ? text : TextSpan();
}

} // namespace tavik
