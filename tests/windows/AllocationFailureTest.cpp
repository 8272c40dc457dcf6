// Allocation failure inside the add-in while a key is judged, with the add-in's code linked into
// this program so that its operator new[] is the one replaced: the nth array allocation
// from a key's start fails. Wherever it fails, Word keeps running and its message loop goes on:
// a failure inside the engine ends the key there (the engine takes it), one in the judging
// around it is caught at the hook and Word gets its message; either way the next key works.
#include "AddInDay.h"
#include "addin/OfficeLink.h"
#include "support/FailingArrays.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tavik {
namespace {

/// The add-in's code in this program, as the DLL's Connect object runs it.
class InProcessLink final : public AddInLink {
public:
    HRESULT connect(IDispatch* application) override {
        return succeeded(link_.connect(application, 1)) ? S_OK : E_FAIL;
    }
    HRESULT disconnect() override {
        link_.disconnect();
        return S_OK;
    }

private:
    OfficeLink link_{GetModuleHandleW(nullptr)};
};

TEST(AllocationFailure, AFailureWhileAKeyIsJudgedLeavesWordAndTheNextKeyWorking) {
    struct Failing {
        const char* what;
        const char16_t* before;
        const char16_t* key;
    };
    const Failing cases[] = {
        {"x", u"w", u"x"},
        {"the <CR> of :s", u":s/a/A/g", u"<CR>"},
        {"a typed character", u"A", u"z"},
    };
    const char16_t* const text = u"alpha beta gamma\nsecond line";
    InProcessLink link;
    AddInDay day(FrameStyle::Word, &link);
    MemoryDocument& document = day.open(u"C:\\docs\\memory.docx", text);
    ASSERT_EQ(day.connect(), S_OK);
    day.activate(document);
    for (const Failing& c : cases) {
        int engineTook = 0;
        int wordGot = 0;
        long long n = 0;
        for (;; ++n) {
            SCOPED_TRACE(testing::Message() << c.what << ", allocation " << n);
            day.keys(c.before);
            day.word.clearPaneMessages();
            failArrayAllocation(n);
            day.keys(c.key);
            stopFailingArrayAllocations();
            if (!arrayAllocationFailed()) {
                break;
            }
            bool reached = false;
            for (const FakePaneMessage& m : day.word.paneMessages()) {
                reached = reached || m.message == WM_CHAR;
            }
            ++(reached ? wordGot : engineTook);
            // The add-in types on: the document made whole again through it.
            day.keys(u"<Esc><Esc>ggdGialpha beta gamma<CR>second line<Esc>gg");
            ASSERT_EQ(day.text(document), text);
            ASSERT_EQ(day.cursor(document), 0);
        }
        std::printf("%s: %lld allocations failed in turn, %d ended by the engine, %d left to "
                    "Word\n",
                    c.what, n, engineTook, wordGot);
        EXPECT_GT(n, 0) << c.what;
        day.keys(u"<Esc><Esc>ggdGialpha beta gamma<CR>second line<Esc>gg");
    }
}

} // namespace
} // namespace tavik
