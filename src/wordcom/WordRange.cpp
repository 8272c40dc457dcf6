// Range, and the collections a range gives: Characters, Paragraphs, Revisions and Cells.
#include "WordHost.h"

#include <vector>

namespace tavik {

// Range.SetRange(Start, End)
Status WordRange::setRange(TextPos start, TextPos end) {
    return object_.call(L"SetRange", nullptr, Variant::i4(start), Variant::i4(end));
}

// Range.Text
Status WordRange::text(WideString& out) {
    return object_.getText(L"Text", out);
}

// Range.Text = text
Status WordRange::setText(TextSpan text) {
    return object_.put(L"Text", Variant::text(text));
}

// Range.InsertBefore(Text)
Status WordRange::insertBefore(TextSpan text) {
    return object_.call(L"InsertBefore", nullptr, Variant::text(text));
}

// Range.Delete(), unit and count not given; Word's count of deleted items is not needed.
Status WordRange::deleteText() {
    return method(L"Delete");
}

// Range.Characters
Status WordRange::characters(HostRef<HostCharacters>& out) {
    return child<WordCharacters>(L"Characters", ComKind::Characters, out);
}

// Range.Paragraphs
Status WordRange::paragraphs(HostRef<HostParagraphs>& out) {
    return child<WordParagraphs>(L"Paragraphs", ComKind::Paragraphs, out);
}

// Range.Next(Unit, Count); an empty result after the last unit is a failure.
Status WordRange::next(HostUnit unit, int32_t count, HostRef<HostRange>& out) {
    return child<WordRange>(L"Next", ComKind::Range, out, Variant::i4(static_cast<int32_t>(unit)),
                            Variant::i4(count));
}

// Range.Duplicate
Status WordRange::duplicate(HostRef<HostRange>& out) {
    return child<WordRange>(L"Duplicate", ComKind::Range, out);
}

// Range.Revisions
Status WordRange::revisions(HostRef<HostRevisions>& out) {
    return child<WordRevisions>(L"Revisions", ComKind::Revisions, out);
}

// Range.Cells
Status WordRange::cells(HostRef<HostCells>& out) {
    return child<WordCells>(L"Cells", ComKind::Cells, out);
}

// Range.Information(Type): a Variant, true as any non-zero value.
Status WordRange::information(int32_t type, int32_t& out) {
    out = 0;
    Variant result;
    if (Status s = object_.call(L"Information", &result, Variant::i4(type)); failed(s)) {
        return s;
    }
    return result.toInt(out);
}

// Range.Select()
Status WordRange::select() {
    return method(L"Select");
}

// Range.Copy()
Status WordRange::copy() {
    return method(L"Copy");
}

// Range.Paste()
Status WordRange::paste() {
    return method(L"Paste");
}

// Range.Case = caseType
Status WordRange::setCase(int32_t caseType) {
    return object_.putInt(L"Case", caseType);
}

WordRangeEnumerator::WordRangeEnumerator(WordSession& session, IEnumVARIANT* items)
    : WordObject(session, DispatchObject()), items_(items) {}

WordRangeEnumerator::~WordRangeEnumerator() {
    items_->Release();
}

// IEnumVARIANT::Next of the collection's _NewEnum.
Status WordRangeEnumerator::next(uint32_t want, HostRef<HostRange>* items, uint32_t& fetched) {
    fetched = 0;
    std::vector<VARIANT> batch(want);
    for (VARIANT& v : batch) {
        VariantInit(&v);
    }
    ULONG got = 0;
    const HRESULT hr = items_->Next(want, batch.data(), &got);
    Status status = Status(hr);
    for (ULONG i = 0; i < got && i < want; ++i) {
        IDispatch* object = nullptr;
        if (succeeded(status) && (batch[i].vt == VT_DISPATCH || batch[i].vt == VT_UNKNOWN) &&
            batch[i].punkVal != nullptr &&
            SUCCEEDED(batch[i].punkVal->QueryInterface(IID_IDispatch,
                                                       reinterpret_cast<void**>(&object)))) {
            items[fetched++] = HostRef<HostRange>::adopt(
                new WordRange(session_, DispatchObject(object, ComKind::Range, session_.ids())));
        } else if (succeeded(status)) {
            status = kFail;
        }
        VariantClear(&batch[i]);
    }
    if (failed(status)) {
        for (uint32_t i = 0; i < fetched; ++i) {
            items[i].reset();
        }
        fetched = 0;
        return status;
    }
    return fetched < want ? kFalse : kOk;
}

// Characters._NewEnum, as an IEnumVARIANT.
Status WordCharacters::enumerate(HostRef<HostRangeEnumerator>& out) {
    out.reset();
    Variant result;
    if (Status s = object_.call(L"_NewEnum", &result); failed(s)) {
        return s;
    }
    const VARIANT& raw = result.raw();
    if ((raw.vt != VT_UNKNOWN && raw.vt != VT_DISPATCH) || raw.punkVal == nullptr) {
        return kNullPointer;
    }
    IEnumVARIANT* items = nullptr;
    const HRESULT hr =
        raw.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items));
    if (FAILED(hr)) {
        return Status(hr);
    }
    out = HostRef<HostRangeEnumerator>::adopt(new WordRangeEnumerator(session_, items));
    return kOk;
}

// Paragraph.Range
Status WordParagraph::range(HostRef<HostRange>& out) {
    return child<WordRange>(L"Range", ComKind::Range, out);
}

// Paragraph.Indent()
Status WordParagraph::indent() {
    return method(L"Indent");
}

// Paragraph.Outdent()
Status WordParagraph::outdent() {
    return method(L"Outdent");
}

// Revision.Type
Status WordRevision::type(int32_t& out) {
    return object_.getInt(L"Type", out);
}

// Revision.Range
Status WordRevision::range(HostRef<HostRange>& out) {
    return child<WordRange>(L"Range", ComKind::Range, out);
}

// Cell.Range
Status WordCell::range(HostRef<HostRange>& out) {
    return child<WordRange>(L"Range", ComKind::Range, out);
}

} // namespace tavik
