// Runs every case file: each case types its keys into a fresh document through the whole
// engine and compares the outcome; on every case the caches must agree with the host and the
// undo groups must be closed.
#include "CaseFile.h"
#include "foundation/Utf8.h"
#include "session/MemorySession.h"
#include "support/CacheChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavik {
namespace {

std::string narrow(const std::u16string& text) {
    return encodeUtf8(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

std::u16string joinLines(const std::vector<std::u16string>& lines) {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += (i > 0 ? u"\n" : u"") + lines[i];
    }
    return out;
}

struct Document {
    std::vector<std::u16string> lines;
    LineCol cursor{0, 0};
    LineCol selectionStart{0, 0};
};

Document unmarkAll(const std::vector<std::u16string>& marked) {
    Document doc;
    for (size_t i = 0; i < marked.size(); ++i) {
        MarkedLine m = unmark(marked[i]);
        auto line = static_cast<uint32_t>(i + 1);
        if (m.cursor >= 0) {
            doc.cursor = LineCol{line, m.cursor};
        }
        if (m.selectionStart >= 0) {
            doc.selectionStart = LineCol{line, m.selectionStart};
        }
        doc.lines.push_back(m.text);
    }
    return doc;
}

void applyOption(EditorOptions& options, const std::string& name, const std::string& value) {
    for (const OptionRow& row : kOptionTable) {
        if (name != row.name) {
            continue;
        }
        if (row.type == OptionType::Boolean) {
            options.setValue(row.number, value == "1");
        } else if (row.type == OptionType::Number) {
            options.setNumber(row.number, std::stoi(value));
        } else {
            std::u16string text(value.begin(), value.end());
            options.setString(row.number,
                              TextSpan(text.data(), static_cast<uint32_t>(text.size())));
        }
        return;
    }
    ADD_FAILURE() << "unknown option " << name;
}

void runCase(const Case& c) {
    SCOPED_TRACE(c.file + ":" + std::to_string(c.lineNumber) + ": " + c.title);
    Document in = unmarkAll(c.in);
    std::u16string text = joinLines(in.lines);
    MemorySession session(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
    for (const auto& [name, on] : c.settings) {
        int32_t index = findSetting(AsciiSpan(name.c_str()));
        ASSERT_GE(index, 0) << "unknown setting " << name;
        session.settings().setSetting(static_cast<SettingId>(index), on);
    }
    for (const auto& [name, value] : c.options) {
        applyOption(session.engine().options(), name, value);
    }
    LineCol cursor = in.cursor == LineCol{0, 0} ? LineCol{1, 0} : in.cursor;
    if (in.selectionStart != LineCol{0, 0}) {
        session.placeSelection(in.selectionStart, cursor);
    } else {
        session.placeCursor(cursor);
    }
    WideString decoded;
    ASSERT_TRUE(
        decodeUtf8(c.keys.data(), static_cast<uint32_t>(c.keys.size()), decoded, BadBytes::Refuse));
    session.typeKeys(decoded.span());

    Document out = c.out.empty() ? in : unmarkAll(c.out);
    EXPECT_EQ(narrow(joinLines(session.lines())), narrow(joinLines(out.lines)));
    if (!c.out.empty() && out.cursor != LineCol{0, 0}) {
        LineCol actual = session.cursor();
        EXPECT_EQ(actual, out.cursor) << "cursor at " << actual.line << ":" << actual.col
                                      << ", expected " << out.cursor.line << ":" << out.cursor.col;
    }
    if (c.hasMode) {
        EXPECT_EQ(std::string(session.modeName()), c.mode);
    }
    if (c.hasStatus) {
        EXPECT_EQ(narrow(session.status()), narrow(c.status));
    }
    if (c.beeps >= 0) {
        EXPECT_EQ(static_cast<int>(session.platform().beepCount()), c.beeps);
    }
    for (const std::string& problem : checkCaches(session.editor())) {
        ADD_FAILURE() << "cache: " << problem;
    }
    if (session.engine().mode() != Mode::Insert) {
        EXPECT_EQ(session.editor().undoDepth(), 0) << "an undo group was left open";
    }
}

class CaseTest : public testing::Test {
public:
    explicit CaseTest(Case c) : case_(std::move(c)) {}
    void TestBody() override { runCase(case_); }

private:
    Case case_;
};

class ParseErrorTest : public testing::Test {
public:
    explicit ParseErrorTest(std::string error) : error_(std::move(error)) {}
    void TestBody() override { ADD_FAILURE() << error_; }

private:
    std::string error_;
};

std::string testName(const Case& c) {
    std::string name = std::to_string(c.lineNumber) + "_";
    for (char ch : c.title) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

void registerCases() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAVIK_CASE_DIR)) {
        if (entry.path().extension() == ".cases") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        std::vector<Case> cases = parseCaseFile(file.string(), error);
        std::string suite = file.stem().string();
        if (!error.empty()) {
            testing::RegisterTest(
                suite.c_str(), "file_parses", nullptr, nullptr, __FILE__, __LINE__,
                [error]() -> testing::Test* { return new ParseErrorTest(error); });
            continue;
        }
        for (const Case& c : cases) {
            testing::RegisterTest(suite.c_str(), testName(c).c_str(), nullptr, nullptr,
                                  c.file.c_str(), c.lineNumber,
                                  [c]() -> testing::Test* { return new CaseTest(c); });
        }
    }
}

} // namespace
} // namespace tavik

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tavik::registerCases();
    return RUN_ALL_TESTS();
}
