#include "FillColumn.h"

namespace tavik {

namespace {

constexpr int32_t kFillTabWidth = 4;

} // namespace

LineCol fillToColumn(const TextDocument& doc, uint32_t line, int32_t column) {
    const int32_t width = doc.lineLength(line);
    if (width >= column) {
        return doc.lineEnd(line);
    }
    const int32_t gap = column - width;
    const int32_t tabs = width == 0 ? gap / kFillTabWidth : 0;
    WideString fill;
    for (int32_t i = 0; i < tabs; ++i) {
        fill.appendChar(u'\t');
    }
    for (int32_t i = tabs * kFillTabWidth; i < gap; ++i) {
        fill.appendChar(u' ');
    }
    return doc.insertText(doc.lineEnd(line), fill.data(), fill.length());
}

} // namespace tavik
