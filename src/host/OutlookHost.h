// The mail program's objects that the add-in uses inside it: the application, its inspectors
// and their events, the item an inspector shows, its command bars and the Word editor it
// writes mail with.
#pragma once

#include "ApplicationEvents.h"
#include "CommandBars.h"
#include "document/Host.h"

namespace tavik {

/// What a query for an interface that the object does not have answers.
inline constexpr Status kNoInterface{static_cast<int32_t>(0x80004002u)};
/// An inspector's EditorType when it edits with Word.
inline constexpr int32_t kEditorTypeWord = 4;

class OutlookMailItem : public HostObject {
public:
    /// Whether the mail was sent (or received): only an unsent one is being written.
    virtual Status sent(bool& out) = 0;
};

/// Whatever an inspector shows: a mail, a meeting, a contact...
class OutlookItem : public HostObject {
public:
    /// The item as a mail; kNoInterface for any other kind.
    virtual Status mailItem(HostRef<OutlookMailItem>& out) = 0;
};

/// The object an inspector's WordEditor gives: queried for Word's document, whose Application
/// (with its events) the add-in starts with.
class OutlookWordEditor : public HostObject {
public:
    virtual Status document(HostRef<HostDocument>& out) = 0;
    /// The document's Application and the connection point of its events.
    virtual Status application(HostRef<HostApplication>& out, ApplicationEventSource*& events) = 0;
};

/// The handler of an inspector's Activate.
class InspectorEventSink {
public:
    virtual void inspectorActivate() = 0;

protected:
    ~InspectorEventSink() = default;
};

class OutlookInspector : public HostObject {
public:
    virtual Status editorType(int32_t& out) = 0;
    virtual Status currentItem(HostRef<OutlookItem>& out) = 0;
    virtual Status wordEditor(HostRef<OutlookWordEditor>& out) = 0;
    virtual Status caption(WideString& out) = 0;
    /// The inspector's own command bars, where its toolbar goes.
    virtual Status commandBars(HostRef<CommandBars>& out) = 0;
    /// Connects the sink to the inspector's events; cookie names the connection.
    virtual Status advise(InspectorEventSink* sink, uint32_t& cookie) = 0;
    virtual Status unadvise(uint32_t cookie) = 0;
};

/// The handler of NewInspector.
class InspectorsEventSink {
public:
    virtual void newInspector(OutlookInspector* inspector) = 0;

protected:
    ~InspectorsEventSink() = default;
};

class OutlookInspectors : public HostObject {
public:
    virtual Status advise(InspectorsEventSink* sink, uint32_t& cookie) = 0;
    virtual Status unadvise(uint32_t cookie) = 0;
};

class OutlookApplication : public HostObject {
public:
    /// The version as "major.minor.build.revision".
    virtual Status version(WideString& out) = 0;
    virtual Status inspectors(HostRef<OutlookInspectors>& out) = 0;
};

} // namespace tavik
