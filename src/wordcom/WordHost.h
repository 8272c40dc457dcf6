// The host boundary over Word's object model, reached by late binding: each operation makes
// the Word call of the same name (noted at its definition) and returns its HRESULT.
#pragma once

#include "WordObject.h"
#include "document/Host.h"
#include "host/OutlookHost.h"

namespace tavik {

/// Start, End and StoryType, which a range, a bookmark and the selection answer alike.
template <typename Interface> class WordSpan : public WordObject<Interface> {
public:
    using WordObject<Interface>::WordObject;
    // Start, End and StoryType of Range, Bookmark and Selection.
    Status start(TextPos& out) override { return this->object_.getInt(L"Start", out); }
    Status end(TextPos& out) override { return this->object_.getInt(L"End", out); }
    Status storyType(int32_t& out) override { return this->object_.getInt(L"StoryType", out); }
};

/// A span whose ends are written: Start = pos and End = pos of a range or a bookmark; Word
/// moves the other end along when they would cross.
template <typename Interface> class WordMovableSpan : public WordSpan<Interface> {
public:
    using WordSpan<Interface>::WordSpan;
    Status setStart(TextPos pos) override { return this->object_.putInt(L"Start", pos); }
    Status setEnd(TextPos pos) override { return this->object_.putInt(L"End", pos); }
};

/// A collection's Count and Item(Index).
template <typename Interface, typename Item, typename ItemInterface, ComKind kItemKind>
class WordList : public WordObject<Interface> {
public:
    using WordObject<Interface>::WordObject;
    Status count(int32_t& out) override { return this->object_.getInt(L"Count", out); }
    Status item(int32_t index, HostRef<ItemInterface>& out) override {
        return this->template child<Item>(L"Item", kItemKind, out, Variant::i4(index));
    }
};

class WordRange final : public WordMovableSpan<HostRange> {
public:
    using WordMovableSpan::WordMovableSpan;

    Status setRange(TextPos start, TextPos end) override;
    Status text(WideString& out) override;
    Status setText(TextSpan text) override;
    Status insertBefore(TextSpan text) override;
    Status deleteText() override;
    Status characters(HostRef<HostCharacters>& out) override;
    Status paragraphs(HostRef<HostParagraphs>& out) override;
    Status next(HostUnit unit, int32_t count, HostRef<HostRange>& out) override;
    Status duplicate(HostRef<HostRange>& out) override;
    Status revisions(HostRef<HostRevisions>& out) override;
    Status cells(HostRef<HostCells>& out) override;
    Status information(int32_t type, int32_t& out) override;
    Status select() override;
    Status copy() override;
    Status paste() override;
    Status setCase(int32_t caseType) override;
};

class WordRangeEnumerator final : public WordObject<HostRangeEnumerator> {
public:
    /// Takes over the enumerator's reference.
    WordRangeEnumerator(WordSession& session, IEnumVARIANT* items);
    ~WordRangeEnumerator() override;
    Status next(uint32_t want, HostRef<HostRange>* items, uint32_t& fetched) override;

private:
    IEnumVARIANT* items_;
};

class WordCharacters final : public WordList<HostCharacters, WordRange, HostRange, ComKind::Range> {
public:
    using WordList::WordList;
    Status enumerate(HostRef<HostRangeEnumerator>& out) override;
};

class WordParagraph final : public WordObject<HostParagraph> {
public:
    using WordObject::WordObject;
    Status range(HostRef<HostRange>& out) override;
    Status indent() override;
    Status outdent() override;
};

using WordParagraphs = WordList<HostParagraphs, WordParagraph, HostParagraph, ComKind::Paragraph>;

class WordRevision final : public WordObject<HostRevision> {
public:
    using WordObject::WordObject;
    Status type(int32_t& out) override;
    Status range(HostRef<HostRange>& out) override;
};

using WordRevisions = WordList<HostRevisions, WordRevision, HostRevision, ComKind::Revision>;

class WordCell final : public WordObject<HostCell> {
public:
    using WordObject::WordObject;
    Status range(HostRef<HostRange>& out) override;
};

using WordCells = WordList<HostCells, WordCell, HostCell, ComKind::Cell>;

class WordSelection final : public WordSpan<HostSelection> {
public:
    using WordSpan::WordSpan;
    Status range(HostRef<HostRange>& out) override;
    Status flags(int32_t& out) override;
    Status setFlags(int32_t flags) override;
    Status type(int32_t& out) override;
    Status setColumnMode(bool on) override;
    Status deleteText() override;
    Status homeKey(HostUnit unit) override;
    Status endKey(HostUnit unit) override;
    Status moveUp(HostUnit unit, uint32_t count) override;
    Status moveDown(HostUnit unit, uint32_t count) override;
    Status typeText(TextSpan text) override;
};

class WordBookmark final : public WordMovableSpan<HostBookmark> {
public:
    using WordMovableSpan::WordMovableSpan;
    Status deleteBookmark() override;
};

class WordBookmarks final : public WordObject<HostBookmarks> {
public:
    using WordObject::WordObject;
    Status item(TextSpan name, HostRef<HostBookmark>& out) override;
    Status add(TextSpan name, HostRange* range, HostRef<HostBookmark>& out) override;

private:
    /// ShowHidden is known to be set: a hidden name missed is not there.
    bool hiddenShown_ = false;
};

class WordStoryRanges final : public WordObject<HostStoryRanges> {
public:
    using WordObject::WordObject;
    Status item(int32_t storyType, HostRef<HostRange>& out) override;
};

class WordPane final : public WordObject<HostPane> {
public:
    using WordObject::WordObject;
    Status activate() override;
    Status close() override;
};

using WordPanes = WordList<HostPanes, WordPane, HostPane, ComKind::Pane>;

class WordWindows final : public WordObject<HostWindows> {
public:
    using WordObject::WordObject;
    Status count(int32_t& out) override;
    Status item(int32_t index, HostRef<HostWindow>& out) override;
};

/// One per Word document (see WordSession).
class WordDocument final : public WordObject<HostDocument> {
public:
    static constexpr ComKind kKind = ComKind::Document;
    WordDocument(WordSession& session, DispatchObject object, IUnknown* identity)
        : WordObject(session, std::move(object)), identity_(identity) {}
    ~WordDocument() override { session_.forget(identity_); }

    Status storyRanges(HostRef<HostStoryRanges>& out) override;
    Status content(HostRef<HostRange>& out) override;
    Status bookmarks(HostRef<HostBookmarks>& out) override;
    Status undo(bool& done) override;
    Status redo(bool& done) override;
    Status save() override;
    Status close() override;
    Status fullName(WideString& out) override;
    Status name(WideString& out) override;
    Status activeWindow(HostRef<HostWindow>& out) override;
    Status windows(HostRef<HostWindows>& out) override;

private:
    IUnknown* identity_;
};

/// One per Word window (see WordSession).
class WordWindow final : public WordObject<HostWindow> {
public:
    static constexpr ComKind kKind = ComKind::Window;
    WordWindow(WordSession& session, DispatchObject object, IUnknown* identity)
        : WordObject(session, std::move(object)), identity_(identity) {}
    ~WordWindow() override { session_.forget(identity_); }

    Status document(HostRef<HostDocument>& out) override;
    Status selection(HostRef<HostSelection>& out) override;
    Status getPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                    HostRange* range) override;
    Status smallScroll(uint32_t down, uint32_t up) override;
    Status setSplit(bool split) override;
    Status panes(HostRef<HostPanes>& out) override;
    Status activePane(HostRef<HostPane>& out) override;
    Status caption(WideString& out) override;

private:
    IUnknown* identity_;
};

class WordDocuments final : public WordObject<HostDocuments> {
public:
    using WordObject::WordObject;
    Status count(int32_t& out) override;
    Status item(int32_t index, HostRef<HostDocument>& out) override;
};

class WordApplication final : public WordObject<HostApplication> {
public:
    using WordObject::WordObject;
    Status documents(HostRef<HostDocuments>& out) override;
    Status caption(WideString& out) override;
    Status quit() override;
};

/// A new application wrapper over Word's Application object; takes over its reference.
HostRef<HostApplication> wrapApplication(WordSession& session, IDispatch* application);

} // namespace tavik
