/*
 * Pads a short line with one insertion at its end and leaves a line that is already wide enough
 * untouched.
 */
#include "FillColumn.h"

namespace tavik {

namespace {

constexpr int32_t kFillTabWidth = 4;

} // namespace

Status fillToColumn(const TextDocument& doc, uint32_t line, int32_t column, LineCol& end) {
    const int32_t width = doc.lineLength(line);
    if (width >= column) {
        end = doc.lineEnd(line);
        return kOk;
    }
    const int32_t gap = column - width;
    const int32_t tabs = width == 0 ? gap / kFillTabWidth : 0;
    WideString fill;
    for (int32_t i = 0; i < tabs; ++i) {
        fill.appendChar(u'\t');
    }
    // Column 10 on an empty line gives two tabs, so i runs from 8 to 9 and adds two blanks.
    for (int32_t i = tabs * kFillTabWidth; i < gap; ++i) {
        fill.appendChar(u' ');
    }
    return doc.insertText(doc.lineEnd(line), fill.data(), fill.length(), end);
}

} // namespace tavik
