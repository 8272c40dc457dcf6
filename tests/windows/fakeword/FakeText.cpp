// The fake server's text objects: Range, Selection, Characters and the other collections of a
// range, Bookmarks and StoryRanges.
#include "FakeWordObjects.h"

#include <vector>

namespace tavik {

namespace {

/// Start or End of a range or a bookmark, read or written.
template <typename Self, auto read, auto write> HRESULT position(Self& self, FakeCall& call) {
    // The host methods come in as template arguments, so a function without captures fits
    // FakeMember's plain function pointer in each row that uses it. In the Range.Start row, a put
    // of 5 calls setStart(5) and a get calls start(out).
    if (call.isPut()) {
        int32_t pos = 0;
        if (HRESULT hr = call.intValue(pos); FAILED(hr)) {
            return hr;
        }
        return hresultOf((self.host.get()->*write)(pos));
    }
    return answerInt(call, [&](int32_t& out) { return (self.host.get()->*read)(out); });
}

/// HomeKey or EndKey (Unit), Word's line unit when none is given.
template <auto key> HRESULT lineKey(FakeSelection& self, FakeCall& call) {
    int32_t unit = static_cast<int32_t>(HostUnit::Line);
    // The line unit stays when Unit is absent or marked missing; a Unit that was given but is no
    // integer fails instead of falling back to it. The number is cast to HostUnit unchecked, so
    // judging it is left to the host.
    if (call.given(0) && FAILED(call.intArg(0, unit))) {
        return DISP_E_TYPEMISMATCH;
    }
    return hresultOf((self.host.get()->*key)(static_cast<HostUnit>(unit)));
}

/// MoveUp or MoveDown (Unit, Count), a line and 1 when not given.
template <auto move> HRESULT lineMove(FakeSelection& self, FakeCall& call) {
    int32_t unit = static_cast<int32_t>(HostUnit::Line);
    int32_t count = 1;
    // Each argument keeps its default by itself: MoveDown() asks for one line and
    // MoveDown(missing, 3) for three lines. Both are read before the host is called, so an
    // unreadable Count moves nothing.
    if ((call.given(0) && FAILED(call.intArg(0, unit))) ||
        (call.given(1) && FAILED(call.intArg(1, count)))) {
        return DISP_E_TYPEMISMATCH;
    }
    return hresultOf(
        (self.host.get()->*move)(static_cast<HostUnit>(unit), static_cast<uint32_t>(count)));
}

/// IEnumVARIANT over a Characters enumeration.
class FakeEnum final : public IEnumVARIANT {
public:
    // The enumerator takes the enumeration over by move and keeps word by reference, so the
    // FakeWord must outlive it. Its count starts at one, the reference that the _NewEnum handler
    // passes to returnUnknown.
    FakeEnum(FakeWord& word, HostRef<HostRangeEnumerator> items)
        : word_(word), items_(std::move(items)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // IDispatch is not offered: this object is no FakeObject, has no member table, and its
        // calls do not pass through Invoke.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEnumVARIANT)) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a plain integer, so AddRef and Release must not run on two threads at once.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --refs_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG want, VARIANT* out, ULONG* fetched) override {
        // Next is a vtable call that no Invoke sees, so it is counted by hand. One batch is one
        // call: Next(50) adds 1, while fifty reads of Characters.Item add 50.
        word_.counter().count("Characters._NewEnum Next");
        std::vector<HostRef<HostRange>> items(want);
        uint32_t got = 0;
        const Status s = items_->next(want, items.data(), got);
        // A failure returns before out or fetched is touched, and the vector drops whatever ranges
        // it holds.
        if (failed(s)) {
            return hresultOf(s);
        }
        for (uint32_t i = 0; i < got; ++i) {
            // Each variant owns the reference that wrap returns, and the caller gives it back with
            // VariantClear. The old content of out is overwritten without being cleared, so the
            // caller must pass variants that own nothing.
            out[i].vt = VT_DISPATCH;
            out[i].pdispVal = word_.wrap(std::move(items[i]));
        }
        if (fetched != nullptr) {
            *fetched = got;
        }
        // S_FALSE marks a short batch. With 5 ranges left and want 3, the calls give 3 with S_OK
        // and then 2 with S_FALSE; with 6 left they give 3 and 3 with S_OK, and a third call gives
        // 0 with S_FALSE.
        return got < want ? S_FALSE : S_OK;
    }
    // An enumeration is read forward once; a client that wants to start over has to read
    // Characters._NewEnum again.
    HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    virtual ~FakeEnum() = default;
    FakeWord& word_;
    HostRef<HostRangeEnumerator> items_;
    ULONG refs_ = 1;
};

} // namespace

const FakeMember<FakeRange> FakeRange::kMembers[18] = {
    {L"Start", position<FakeRange, &HostRange::start, &HostRange::setStart>, "Range.Start"},
    {L"End", position<FakeRange, &HostRange::end, &HostRange::setEnd>, "Range.End"},
    {L"SetRange",
     [](FakeRange& self, FakeCall& call) {
         int32_t start = 0;
         int32_t end = 0;
         // Both positions are required, and a wrong type is reported like a missing argument. A
         // single host call moves both ends, so the client never sees a state with only one of
         // them moved.
         if (FAILED(call.intArg(0, start)) || FAILED(call.intArg(1, end))) {
             return DISP_E_PARAMNOTFOUND;
         }
         return hresultOf(self.host->setRange(start, end));
     },
     "Range.SetRange(Start, End)"},
    {L"Text",
     [](FakeRange& self, FakeCall& call) {
         if (call.isPut()) {
             std::u16string text;
             if (HRESULT hr = call.textValue(text); FAILED(hr)) {
                 return hr;
             }
             // The host must not keep the span after the call, since text ends with this handler.
             return hresultOf(self.host->setText(spanOf(text)));
         }
         return answerText(call, [&](WideString& out) { return self.host->text(out); });
     },
     "Range.Text"},
    {L"InsertBefore",
     [](FakeRange& self, FakeCall& call) {
         std::u16string text;
         if (HRESULT hr = call.textArg(0, text); FAILED(hr)) {
             return hr;
         }
         return hresultOf(self.host->insertBefore(spanOf(text)));
     },
     "Range.InsertBefore(Text)"},
    {L"Delete",
     [](FakeRange& self, FakeCall& call) {
         // Word's Delete can take a Unit and a Count, which the host call has no place for.
         // Refusing either one keeps a caller from mistaking a plain delete for the one it asked
         // for.
         if (call.given(0) || call.given(1)) {
             return E_INVALIDARG;
         }
         return hresultOf(self.host->deleteText());
     },
     "Range.Delete()"},
    {L"Characters",
     [](FakeRange& self, FakeCall& call) {
         return answerObject<HostCharacters>(call, self.word, [&](HostRef<HostCharacters>& out) {
             return self.host->characters(out);
         });
     },
     "Range.Characters"},
    {L"Paragraphs",
     [](FakeRange& self, FakeCall& call) {
         return answerObject<HostParagraphs>(call, self.word, [&](HostRef<HostParagraphs>& out) {
             return self.host->paragraphs(out);
         });
     },
     "Range.Paragraphs"},
    {L"Next",
     [](FakeRange& self, FakeCall& call) {
         int32_t unit = 0;
         int32_t count = 0;
         // Unit and Count have no defaults here, unlike in HomeKey and MoveDown: Next(unit) alone
         // is answered with DISP_E_PARAMNOTFOUND.
         if (FAILED(call.intArg(0, unit)) || FAILED(call.intArg(1, count))) {
             return DISP_E_PARAMNOTFOUND;
         }
         return answerObject<HostRange>(call, self.word, [&](HostRef<HostRange>& out) {
             return self.host->next(static_cast<HostUnit>(unit), count, out);
         });
     },
     "Range.Next(Unit, Count)"},
    {L"Duplicate",
     [](FakeRange& self, FakeCall& call) {
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->duplicate(out); });
     },
     "Range.Duplicate"},
    {L"StoryType",
     [](FakeRange& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->storyType(out); });
     },
     "Range.StoryType"},
    {L"Revisions",
     [](FakeRange& self, FakeCall& call) {
         return answerObject<HostRevisions>(call, self.word, [&](HostRef<HostRevisions>& out) {
             return self.host->revisions(out);
         });
     },
     "Range.Revisions"},
    {L"Cells",
     [](FakeRange& self, FakeCall& call) {
         return answerObject<HostCells>(
             call, self.word, [&](HostRef<HostCells>& out) { return self.host->cells(out); });
     },
     "Range.Cells"},
    {L"Information",
     [](FakeRange& self, FakeCall& call) {
         int32_t type = 0;
         if (HRESULT hr = call.intArg(0, type); FAILED(hr)) {
             return hr;
         }
         // Word answers a Variant; a boolean question comes back as one.
         int32_t value = 0;
         if (Status s = self.host->information(type, value); failed(s)) {
             return hresultOf(s);
         }
         // Whatever type was asked for, the host's number is turned into a boolean: 0 answers
         // false, and 1 or 3 answers true. The row therefore fits yes-or-no questions only.
         return call.returnBool(value != 0);
     },
     "Range.Information(Type)"},
    {L"Select", [](FakeRange& self, FakeCall&) { return hresultOf(self.host->select()); },
     "Range.Select()"},
    {L"Copy", [](FakeRange& self, FakeCall&) { return hresultOf(self.host->copy()); },
     "Range.Copy()"},
    {L"Paste", [](FakeRange& self, FakeCall&) { return hresultOf(self.host->paste()); },
     "Range.Paste()"},
    {L"Case",
     [](FakeRange& self, FakeCall& call) {
         int32_t type = 0;
         // Case is served for writing only; a read gets the same answer as an unreadable value,
         // that there is no such member.
         if (!call.isPut() || FAILED(call.intValue(type))) {
             return DISP_E_MEMBERNOTFOUND;
         }
         return hresultOf(self.host->setCase(type));
     },
     "Range.Case"},
};

const FakeMember<FakeSelection> FakeSelection::kMembers[13] = {
    {L"Start",
     [](FakeSelection& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->start(out); });
     },
     "Selection.Start"},
    {L"End",
     [](FakeSelection& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->end(out); });
     },
     "Selection.End"},
    {L"StoryType",
     [](FakeSelection& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->storyType(out); });
     },
     "Selection.StoryType"},
    {L"Range",
     [](FakeSelection& self, FakeCall& call) {
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->range(out); });
     },
     "Selection.Range"},
    {L"Flags",
     [](FakeSelection& self, FakeCall& call) {
         if (call.isPut()) {
             int32_t flags = 0;
             if (HRESULT hr = call.intValue(flags); FAILED(hr)) {
                 return hr;
             }
             return hresultOf(self.host->setFlags(flags));
         }
         return answerInt(call, [&](int32_t& out) { return self.host->flags(out); });
     },
     "Selection.Flags"},
    {L"Type",
     [](FakeSelection& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->type(out); });
     },
     "Selection.Type"},
    {L"ColumnSelectMode",
     [](FakeSelection& self, FakeCall& call) {
         // There is no branch for reading: the handler needs a property value and ends with the
         // error of intValue when it cannot get one. Any nonzero value turns column mode on, -1 as
         // well as 1.
         int32_t on = 0;
         if (HRESULT hr = call.intValue(on); FAILED(hr)) {
             return hr;
         }
         return hresultOf(self.host->setColumnMode(on != 0));
     },
     "Selection.ColumnSelectMode = on"},
    {L"Delete", [](FakeSelection& self, FakeCall&) { return hresultOf(self.host->deleteText()); },
     "Selection.Delete()"},
    {L"HomeKey", lineKey<&HostSelection::homeKey>, "Selection.HomeKey(Unit)"},
    {L"EndKey", lineKey<&HostSelection::endKey>, "Selection.EndKey(Unit)"},
    {L"MoveUp", lineMove<&HostSelection::moveUp>, "Selection.MoveUp(Unit, Count)"},
    {L"MoveDown", lineMove<&HostSelection::moveDown>, "Selection.MoveDown(Unit, Count)"},
    {L"TypeText",
     [](FakeSelection& self, FakeCall& call) {
         std::u16string text;
         if (HRESULT hr = call.textArg(0, text); FAILED(hr)) {
             return hr;
         }
         return hresultOf(self.host->typeText(spanOf(text)));
     },
     "Selection.TypeText(Text)"},
};

const FakeMember<FakeCharacters> FakeCharacters::kMembers[3] = {
    {L"Count",
     [](FakeCharacters& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->count(out); });
     },
     "Characters.Count"},
    {L"Item",
     [](FakeCharacters& self, FakeCall& call) {
         int32_t index = 0;
         if (HRESULT hr = call.intArg(0, index); FAILED(hr)) {
             return hr;
         }
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->item(index, out); });
     },
     "Characters.Item(Index)"},
    {L"_NewEnum",
     [](FakeCharacters& self, FakeCall& call) {
         // Clients must find this member by name: its DISPID is 3, and Invoke refuses ids below 1,
         // the standard DISPID_NEWENUM of -4 among them. The host's enumeration is fetched first,
         // so a failure creates no FakeEnum.
         HostRef<HostRangeEnumerator> items;
         if (Status s = self.host->enumerate(items); failed(s)) {
             return hresultOf(s);
         }
         return call.returnUnknown(new FakeEnum(self.word, std::move(items)));
     },
     "Characters._NewEnum"},
};

const FakeMember<FakeParagraph> FakeParagraph::kMembers[3] = {
    {L"Range",
     [](FakeParagraph& self, FakeCall& call) {
         // The range is asked from the host at each read and not stored here, so a read after
         // Indent or Outdent gives the host's current answer.
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->range(out); });
     },
     "Paragraph.Range"},
    {L"Indent", [](FakeParagraph& self, FakeCall&) { return hresultOf(self.host->indent()); },
     "Paragraph.Indent()"},
    {L"Outdent", [](FakeParagraph& self, FakeCall&) { return hresultOf(self.host->outdent()); },
     "Paragraph.Outdent()"},
};

const FakeMember<FakeRevision> FakeRevision::kMembers[2] = {
    {L"Type",
     [](FakeRevision& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->type(out); });
     },
     "Revision.Type"},
    {L"Range",
     [](FakeRevision& self, FakeCall& call) {
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->range(out); });
     },
     "Revision.Range"},
};

const FakeMember<FakeCell> FakeCell::kMembers[1] = {
    {L"Range",
     [](FakeCell& self, FakeCall& call) {
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->range(out); });
     },
     "Cell.Range"},
};

const FakeMember<FakeBookmarks> FakeBookmarks::kMembers[3] = {
    {L"Item",
     [](FakeBookmarks& self, FakeCall& call) {
         std::u16string name;
         if (HRESULT hr = call.textArg(0, name); FAILED(hr)) {
             return hr;
         }
         return answerObject<HostBookmark>(call, self.word, [&](HostRef<HostBookmark>& out) {
             return self.host->item(spanOf(name), out);
         });
     },
     "Bookmarks.Item(Name)"},
    {L"Add",
     [](FakeBookmarks& self, FakeCall& call) {
         std::u16string name;
         if (HRESULT hr = call.textArg(0, name); FAILED(hr)) {
             return hr;
         }
         // Word lets Range be left out, but here it is required, and an object in which rangeOf
         // finds no host range is refused as well. The pointer is borrowed from the caller's
         // argument, so this handler neither releases nor stores it.
         HostRange* range = FakeWord::rangeOf(call.objectArg(1));
         if (range == nullptr) {
             return DISP_E_TYPEMISMATCH;
         }
         return answerObject<HostBookmark>(call, self.word, [&](HostRef<HostBookmark>& out) {
             return self.host->add(spanOf(name), range, out);
         });
     },
     "Bookmarks.Add(Name, Range)"},
    {L"ShowHidden",
     // The in-memory host shows every bookmark: ShowHidden is always on.
     [](FakeBookmarks&, FakeCall& call) { return call.isPut() ? S_OK : call.returnBool(true); },
     "Bookmarks.ShowHidden"},
};

// The position template of the Range rows serves here with HostBookmark's methods. It asks only
// for a Self with a host, a read that fills an int32_t and a write that takes one, both giving a
// Status.
const FakeMember<FakeBookmark> FakeBookmark::kMembers[4] = {
    {L"Start", position<FakeBookmark, &HostBookmark::start, &HostBookmark::setStart>,
     "Bookmark.Start"},
    {L"End", position<FakeBookmark, &HostBookmark::end, &HostBookmark::setEnd>, "Bookmark.End"},
    {L"StoryType",
     [](FakeBookmark& self, FakeCall& call) {
         return answerInt(call, [&](int32_t& out) { return self.host->storyType(out); });
     },
     "Bookmark.StoryType"},
    {L"Delete",
     [](FakeBookmark& self, FakeCall&) { return hresultOf(self.host->deleteBookmark()); },
     "Bookmark.Delete()"},
};

const FakeMember<FakeStoryRanges> FakeStoryRanges::kMembers[1] = {
    {L"Item",
     [](FakeStoryRanges& self, FakeCall& call) {
         // As in Word, the index is a story type and not a place in a list. The table has no Count
         // and no _NewEnum, so looking those names up ends in DISP_E_UNKNOWNNAME and a client has
         // to ask for the story types it knows one by one.
         int32_t type = 0;
         if (HRESULT hr = call.intArg(0, type); FAILED(hr)) {
             return hr;
         }
         return answerObject<HostRange>(
             call, self.word, [&](HostRef<HostRange>& out) { return self.host->item(type, out); });
     },
     "StoryRanges.Item(Index)"},
};

} // namespace tavik
