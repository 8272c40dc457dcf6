// What q leaves in a register: the keys typed while recording, as key notation that reads back
// as the same keys; and how far a macro that executes itself without end gets.
#include "session/MemorySession.h"
#include "vocabulary/KeyNotation.h"

#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

// Types keys that start and stop a recording into a new in-memory session and compares the
// register's raw text, so the notation itself is checked and not what it would replay. The rows of
// the table run through one loop. The other two tests first fill a register through the store's
// beginWrite, appendText and commitWrite, and then let typed keys append to it or execute it.
struct Recording {
    const char* title;
    const char16_t* keys;
    char name;
    const char16_t* text;
};

// The q that ends a recording is not part of the text. "qajqqAkq" reads as qa j q, then qA k q,
// which leaves "jk"; with a small letter the second recording starts afresh and leaves "k".
constexpr Recording kRecordings[] = {
    {"keys as typed", u"qa<C-A>jq", 'a', u"<C-A>j"},
    {"a capital letter is itself", u"qaGq", 'a', u"G"},
    {"Ctrl-W and Esc by name", u"qa<C-W><Esc>q", 'a', u"<C-W><Escape>"},
    {"< escaped", u"qa<lt><Esc>q", 'a', u"\\<<Escape>"},
    {"a virtual key with Ctrl", u"qa<Down><C-Left>q", 'a', u"<Down><C-Left>"},
    {"qA appends", u"qajqqAkq", 'a', u"jk"},
    {"q again empties", u"qajqqakq", 'a', u"k"},
    {"qA of an empty register starts empty", u"qAjq", 'a', u"j"},
    {"nothing recorded", u"qaq", 'a', u""},
    {"a digit register", u"q5jq", '5', u"j"},
    {"the clipboard register", u"q*jq", '*', u"j"},
    {"a name from 128 up is the unnamed register", u"q\u00e9jq", kNoRegister, u"j"},
};

// A register that is not set gives "(absent)", so a failure tells it apart from one that was
// recorded empty.
std::u16string registerText(MemorySession& session, char name) {
    const Register* reg = session.engine().registers().readRegister(name);
    if (reg == nullptr) {
        return u"(absent)";
    }
    TextSpan text = reg->text.span();
    // A span without a data pointer is replaced by an empty literal, so the string is never built
    // from null.
    return std::u16string(text.data == nullptr ? u"" : text.data, text.length);
}

TEST(Recording, RegistersHoldTheKeysAsNotation) {
    for (const Recording& r : kRecordings) {
        SCOPED_TRACE(r.title);
        const std::u16string text = u"one\ntwo\nthree";
        MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        // The middle of three lines leaves a recorded j or k a line to move to.
        session.placeCursor({2, 1});
        session.typeKeys(TextSpan::fromTerminated(r.keys));
        EXPECT_FALSE(session.engine().recording());
        EXPECT_EQ(registerText(session, r.name), r.text);
        const Register* reg = session.engine().registers().readRegister(r.name);
        // The kind is read through this pointer, so a missing register has to end the test here.
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->kind, RangeKind::Characterwise);
    }
}

TEST(Recording, AnAppendToALinewiseRegisterMakesItCharacterwise) {
    const std::u16string text = u"one";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    RegisterStore& store = session.engine().registers();
    const uint32_t slot = store.beginWrite('a', RangeKind::Linewise);
    store.appendText(slot, u"x\r\n"_ts);
    store.commitWrite(slot);
    // The append keeps the line break already in the register and puts the new key after it, so
    // only the kind changes for the old text.
    session.typeKeys(u"qAjq"_ts);
    EXPECT_EQ(registerText(session, 'a'), u"x\r\nj");
    EXPECT_EQ(store.readRegister('a')->kind, RangeKind::Characterwise);
}

// A register that executes itself ends when the keys it feeds would pass the bound: each run
// of this one feeds 1,000 keys, a Ctrl-A among keys that mean nothing, and counts itself.
TEST(Macros, AMacroThatExecutesItselfEndsAtTheBound) {
    constexpr uint32_t kKeysPerRun = 1000;
    const std::u16string text = u"0";
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    std::u16string macro = u"<C-A>";
    // One key for Ctrl-A, 997 escaped backslashes of one key each and two keys for @a make 1,000.
    for (uint32_t i = 0; i < kKeysPerRun - 3; ++i) {
        macro += u"\\\\";
    }
    macro += u"@a";
    RegisterStore& store = session.engine().registers();
    const uint32_t slot = store.beginWrite('a', RangeKind::Characterwise);
    store.appendText(slot, TextSpan(macro.data(), static_cast<uint32_t>(macro.size())));
    store.commitWrite(slot);
    session.typeKeys(u"@a"_ts);
    // Each run adds one to the 0 in the text, so the final number is the count of runs that were
    // fed; the division drops a run that would not fit whole.
    const std::string runs = std::to_string(kMaxMacroKeys / kKeysPerRun);
    EXPECT_EQ(session.lines()[0], std::u16string(runs.begin(), runs.end()));
    EXPECT_EQ(session.platform().beepCount(), 1u);
    EXPECT_EQ(session.engine().pendingKeyCount(), 0u);
}

} // namespace
} // namespace tavik
