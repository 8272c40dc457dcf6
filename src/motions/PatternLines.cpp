// Zero-based pattern lines over the one-based lines of a TextDocument.
#include "PatternLines.h"

namespace tavik {

int32_t DocumentLines::lineCount() const {
    return static_cast<int32_t>(doc_.lineCount());
}

TextSpan DocumentLines::lineText(int32_t line) const {
    return line < 0 ? TextSpan() : doc_.lineText(static_cast<uint32_t>(line) + 1);
}

} // namespace tavik
