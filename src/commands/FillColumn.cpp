#include "FillColumn.h"

#include "foundation/TextChars.h"

namespace tavik {

Status fillToColumn(const TextDocument& doc, uint32_t line, int32_t column, LineCol& end) {
    const int32_t width = doc.lineLength(line);
    if (width >= column) {
        end = doc.lineEnd(line);
        return kOk;
    }
    const int32_t gap = column - width;
    // A tab fills the cells the display gives it, so that the line is as wide as asked: Up or
    // Down from it keeps that column instead of reaching further on each line.
    const int32_t tabs = width == 0 ? gap / kTabStop : 0;
    WideString fill;
    for (int32_t i = 0; i < tabs; ++i) {
        fill.appendChar(u'\t');
    }
    for (int32_t i = tabs * kTabStop; i < gap; ++i) {
        fill.appendChar(u' ');
    }
    return doc.insertText(doc.lineEnd(line), fill.data(), fill.length(), end);
}

} // namespace tavik
