// The add-in's COM server as Word meets it: the class factory, Connect's early- and
// late-bound connection, the counts that let the module unload, and its resources.
#include "AddInServer.h"
#include "addin/Extensibility.h"
#include "addin/ServerIds.h"

#include <oleauto.h>

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

/// A host object that counts its references and answers nothing else.
class DummyDispatch final : public IDispatch {
public:
    // Starts at 1 for the test's own hold. A count back at 1 means that the add-in has returned
    // every reference it took.
    LONG references = 1;

    // Both interfaces are the same pointer, and each successful answer adds a reference that the
    // caller must release. A refused request sets the pointer to null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Only counts and never deletes, because the tests keep these objects on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        // Every name is unknown, so a connection to this host must succeed without finding a
        // single member on it.
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
};

// Gives each test the loaded DLL, its class factory and one Connect object, and checks afterwards
// that nothing is still held. A test that releases one of the pointers itself must set it to null,
// or TearDown releases it a second time.
class ComServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.loaded()) << "error " << GetLastError();
        ASSERT_EQ(server.getClassObject(kClsidConnect, IID_IClassFactory,
                                        reinterpret_cast<void**>(&factory)),
                  S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, kIidExtensibility2,
                                          reinterpret_cast<void**>(&connect)),
                  S_OK);
    }

    // Each Release must return 0, which shows a reference leaked by the test or by the add-in. The
    // unload question comes last, since a living object would make the answer S_FALSE.
    void TearDown() override {
        if (connect != nullptr) {
            EXPECT_EQ(connect->Release(), 0u);
        }
        if (factory != nullptr) {
            EXPECT_EQ(factory->Release(), 0u);
        }
        EXPECT_EQ(server.canUnloadNow(), S_OK) << "every object is gone";
    }

    // Looks up a single name without arguments; any failure comes back as DISPID_UNKNOWN. The cast
    // is needed because GetIDsOfNames takes a pointer to non-const text, though it only reads it.
    DISPID idOf(const wchar_t* name) {
        auto* text = const_cast<LPOLESTR>(name);
        DISPID id = 0;
        const HRESULT status = connect->GetIDsOfNames(IID_NULL, &text, 1, 0, &id);
        return status == S_OK ? id : DISPID_UNKNOWN;
    }

    // Declared first and so destroyed last. The DLL stays loaded until TearDown has made its final
    // calls into it.
    AddInServer server;
    IClassFactory* factory = nullptr;
    IDTExtensibility2* connect = nullptr;
};

TEST_F(ComServerTest, OnlyTheConnectClassIsServedAndNotAggregated) {
    // Starts as a non-null value, so that the null found below must have been written by the
    // refused call.
    void* other = reinterpret_cast<void*>(1);
    // An interface identifier stands in the class's place, as an identifier that the server does
    // not know.
    EXPECT_EQ(server.getClassObject(IID_IDispatch, IID_IClassFactory, &other),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(other, nullptr);
    DummyDispatch outer;
    // A non-null outer object asks for aggregation, which must be refused even for IUnknown.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IUnknown, &other), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST_F(ComServerTest, TheInterfacesAreOneObject) {
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(connect->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    ASSERT_EQ(connect->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b)), S_OK);
    // COM identity: asking for IUnknown through any interface of an object must give the same
    // pointer.
    EXPECT_EQ(a, b);
    void* none = nullptr;
    EXPECT_EQ(connect->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    // Starts at 9, so the 0 below shows that the call wrote its result.
    UINT infos = 9;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&infos), S_OK);
    EXPECT_EQ(infos, 0u);
    // Connect begins with one reference, and dispatch, a and b raise it to 4. The failed request
    // added none, so the releases count down 3, 2, 1, and the last one is left for TearDown.
    EXPECT_EQ(a->Release(), 3u);
    EXPECT_EQ(b->Release(), 2u);
    EXPECT_EQ(dispatch->Release(), 1u);
}

TEST_F(ComServerTest, TheFiveNamesMapToTheirDispIdsInAnyCase) {
    EXPECT_EQ(idOf(L"OnConnection"), 1);
    EXPECT_EQ(idOf(L"OnDisconnection"), 2);
    EXPECT_EQ(idOf(L"OnAddInsUpdate"), 3);
    EXPECT_EQ(idOf(L"OnStartupComplete"), 4);
    // Written in lower case on purpose, to show that case does not matter.
    EXPECT_EQ(idOf(L"onbeginshutdown"), 5);
    // The beginning of a real name must not match: "OnConnect" is not "OnConnection".
    auto* unknown = const_cast<LPOLESTR>(L"OnConnect");
    DISPID id = 0;
    EXPECT_EQ(connect->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // The first entry names the method and the others its arguments. The call as a whole fails on
    // the unknown argument, yet the method's own identifier is still filled in.
    LPOLESTR withArgument[2] = {const_cast<LPOLESTR>(L"OnConnection"),
                                const_cast<LPOLESTR>(L"Application")};
    DISPID ids[2] = {};
    EXPECT_EQ(connect->GetIDsOfNames(IID_NULL, withArgument, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN) << "no method takes named arguments";
}

TEST_F(ComServerTest, LateBoundConnectionKeepsTheHostObjectsUntilDisconnection) {
    DummyDispatch application;
    DummyDispatch instance;
    SAFEARRAY* custom = nullptr;
    // In reverse order: args[3] is the application, args[2] the connect mode, args[1] the add-in
    // object and args[0] the custom array.
    VARIANT args[4];
    // Last argument first.
    V_VT(&args[0]) = VT_ARRAY | VT_VARIANT | VT_BYREF;
    V_ARRAYREF(&args[0]) = &custom;
    V_VT(&args[1]) = VT_DISPATCH;
    V_DISPATCH(&args[1]) = &instance;
    V_VT(&args[2]) = VT_I4;
    V_I4(&args[2]) = 1;
    V_VT(&args[3]) = VT_DISPATCH;
    V_DISPATCH(&args[3]) = &application;
    DISPPARAMS params{args, nullptr, 4, 0};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(connect->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(V_VT(&result), VT_EMPTY);
    // One reference is the test's own and the other is held by the connection.
    EXPECT_EQ(application.references, 2) << "the session keeps the application";
    EXPECT_EQ(instance.references, 2) << "Connect keeps the add-in object";

    // Text that cannot be read as a number takes the place of the mode.
    V_VT(&args[2]) = VT_BSTR;
    V_BSTR(&args[2]) = SysAllocString(L"not a mode");
    UINT argumentError = 99;
    EXPECT_EQ(
        connect->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argumentError),
        DISP_E_TYPEMISMATCH);
    // The error position is an index into the reversed array, so the mode is reported as 2. The
    // starting value of 99 shows that the call wrote it.
    EXPECT_EQ(argumentError, 2u);
    // The caller owns the arguments, so the test frees the string itself.
    SysFreeString(V_BSTR(&args[2]));
    params.cArgs = 3;
    EXPECT_EQ(connect->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(connect->Invoke(9, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // The refused calls neither took another reference nor dropped the one from the successful
    // connection.
    EXPECT_EQ(application.references, 2);

    // OnDisconnection takes the mode and the custom array, again with the last argument first.
    VARIANT removal[2];
    V_VT(&removal[0]) = VT_ARRAY | VT_VARIANT | VT_BYREF;
    V_ARRAYREF(&removal[0]) = &custom;
    V_VT(&removal[1]) = VT_I4;
    V_I4(&removal[1]) = 1;
    DISPPARAMS removalParams{removal, nullptr, 2, 0};
    ASSERT_EQ(
        connect->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &removalParams, nullptr, nullptr, nullptr),
        S_OK);
    EXPECT_EQ(application.references, 1);
    EXPECT_EQ(instance.references, 1);
    // The three other methods take only the custom array, which is removal[0], so a count of 1
    // reuses the same arguments. They must succeed even after disconnection.
    for (DISPID id : {3, 4, 5}) {
        DISPPARAMS one{removal, nullptr, 1, 0};
        EXPECT_EQ(
            connect->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr),
            S_OK)
            << id;
    }
}

TEST_F(ComServerTest, EarlyBoundConnectionAndAReleaseWhileConnected) {
    DummyDispatch application;
    // The add-in object and the custom array are both null here, and the connection must still
    // succeed.
    ASSERT_EQ(connect->OnConnection(&application, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(application.references, 2);
    EXPECT_EQ(connect->OnStartupComplete(nullptr), S_OK);
    // The living Connect object and factory keep the module from being unloaded.
    EXPECT_EQ(server.canUnloadNow(), S_FALSE);
    // A host that drops the object without disconnecting still gets its objects back.
    EXPECT_EQ(connect->Release(), 0u);
    // Already released, so TearDown must leave it alone.
    connect = nullptr;
    EXPECT_EQ(application.references, 1);
}

TEST_F(ComServerTest, ALockKeepsTheModuleLoadedUntilItIsUndone) {
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    // Connect and the factory are both given up here, so only the lock can still answer S_FALSE
    // below.
    EXPECT_EQ(connect->Release(), 0u);
    connect = nullptr;
    EXPECT_EQ(factory->Release(), 0u);
    factory = nullptr;
    EXPECT_EQ(server.canUnloadNow(), S_FALSE);
    IClassFactory* again = nullptr;
    ASSERT_EQ(server.getClassObject(kClsidConnect, IID_IUnknown, reinterpret_cast<void**>(&again)),
              S_OK);
    // The lock was taken through a pointer released since then and is undone through another,
    // because it counts for the module and not for one factory pointer. TearDown then expects
    // S_OK.
    EXPECT_EQ(again->LockServer(FALSE), S_OK);
    EXPECT_EQ(again->Release(), 0u);
}

TEST_F(ComServerTest, TheModuleHoldsItsNameAndTypeLibrary) {
    wchar_t name[32] = {};
    ASSERT_GT(LoadStringW(server.module(), kProductNameString, name, 32), 0);
    EXPECT_EQ(std::wstring(name), L"TavikW");

    ITypeLib* library = nullptr;
    // REGKIND_NONE loads the library without registering it, so the test leaves the registry as it
    // is.
    ASSERT_EQ(LoadTypeLibEx(server.path().c_str(), REGKIND_NONE, &library), S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, kTypeLibId));
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    library->ReleaseTLibAttr(attributes);
    BSTR libraryName = nullptr;
    BSTR help = nullptr;
    // Index -1 asks for the library's own name and help text instead of those of one of its types.
    ASSERT_EQ(library->GetDocumentation(-1, &libraryName, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::wstring(libraryName), L"TavikWLib");
    EXPECT_EQ(std::wstring(help), L"TavikW 1.0 Type Library");
    // The strings belong to the caller. help is freed here because the same variable receives the
    // class's text below.
    SysFreeString(libraryName);
    SysFreeString(help);
    ITypeInfo* coclass = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(kClsidConnect, &coclass), S_OK);
    BSTR className = nullptr;
    ASSERT_EQ(coclass->GetDocumentation(MEMBERID_NIL, &className, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::wstring(className), L"Connect");
    EXPECT_EQ(std::wstring(help), L"Connect Class");
    SysFreeString(className);
    SysFreeString(help);
    coclass->Release();
    library->Release();
}

TEST(ServerIds, TheTextFormsNameTheIdentifiers) {
    // A GUID in text form has 38 characters with its braces, and the closing null makes 39, so 40
    // is enough. StringFromGUID2 returns 0 when the buffer is too small.
    wchar_t text[40] = {};
    ASSERT_GT(StringFromGUID2(kClsidConnect, text, 40), 0);
    // The comparison is exact, so the macro must have the braces and the capital hexadecimal
    // digits that StringFromGUID2 writes.
    EXPECT_EQ(std::wstring(text), TAVIK_CONNECT_CLSID);
    ASSERT_GT(StringFromGUID2(kTypeLibId, text, 40), 0);
    EXPECT_EQ(std::wstring(text), TAVIK_TYPELIB_ID);
}

} // namespace
} // namespace tavik
