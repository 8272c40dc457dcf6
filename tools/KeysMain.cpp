// tavik-keys: drives the engine from a shell. Loads a UTF-8 text into the in-memory host,
// types the given keys one by one as a keyboard would, and prints the resulting text (or a
// JSON summary of text, cursor, mode, status, beeps, host calls, what the host was asked to do
// with documents, and keys). A message box, modal as in the word processor, takes its answer
// from the keys that follow: y is yes, n or Esc no, and it waits past any other key. No
// document request is carried out: no file but the output is touched.
#include "config/Settings.h"
#include "foundation/Utf8.h"
#include "session/MemorySession.h"
#include "session/StartupFileSearch.h"
#include "vocabulary/KeyCodes.h"
#include "vocabulary/KeyNotation.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace tavik;

const char kUsage[] =
    "usage: tavik-keys [--cursor LINE:COL] [--set NAME=0|1]... [--json] [--no-rc] "
    "(--keys KEYS | --keys-file FILE) TEXTFILE\n"
    "  LINE is 1-based and COL 0-based, each below 2147483648; NAME is a setting's stored\n"
    "  name, in its exact case (Beep, WinWordWrap, PassCtrlV, FunctionKeys...)\n"
    "  The startup file ($HOME/.tavikwrc, $HOME/_tavikwrc, or one beside tavik-keys) runs\n"
    "  first, after the settings, unless --no-rc is given; its errors go to standard error.\n";

/// Larger inputs are refused before they are read: a story counts its positions in 32 bits, and
/// a script's text is never that large.
constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t{256} << 20;

int fail(const std::string& message) {
    std::fprintf(stderr, "tavik-keys: %s\n", message.c_str());
    return 2;
}

/// Opens a regular file for reading; an error message, or empty on success.
std::string openFile(const std::string& path, std::ifstream& in) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) {
        return "cannot read " + path + ": " + error.message();
    }
    // A directory, a FIFO or a device would fail, block or never end.
    if (!std::filesystem::is_regular_file(status)) {
        return "cannot read " + path + ": not a regular file";
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxInputBytes) {
        return "cannot read " + path + ": larger than 256 MB";
    }
    in.open(path, std::ios::binary);
    if (!in) {
        return "cannot read " + path + ": " + std::strerror(errno);
    }
    return "";
}

/// Reads a regular file whole; an error message, or empty on success.
std::string readFile(const std::string& path, std::string& out) {
    std::ifstream in;
    if (std::string error = openFile(path, in); !error.empty()) {
        return error;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return "cannot read " + path;
    }
    return "";
}

/// The lines of a text file, cut at "\r\n", "\r" or "\n", read a block at a time so that the
/// file is never held whole beside the host's text. A final "\n" or "\r\n" ends the last line
/// rather than starting an empty one.
class LineReader {
public:
    explicit LineReader(std::ifstream& in) : in_(in) {}

    /// The next line's bytes; false after the last one.
    bool next(std::string& line) {
        line.clear();
        if (done_) {
            return false;
        }
        while (!atEnd()) {
            const char c = buffer_[at_++];
            if (c == '\n' || c == '\r') {
                const bool pair = c == '\r' && !atEnd() && buffer_[at_] == '\n';
                at_ += pair ? 1 : 0;
                done_ = (c == '\n' || pair) && atEnd();
                return true;
            }
            line.push_back(c);
        }
        done_ = true;
        return true;
    }
    bool failed() const { return in_.bad(); }

private:
    bool atEnd() {
        if (at_ < buffer_.size()) {
            return false;
        }
        buffer_.resize(kBlock);
        in_.read(buffer_.data(), static_cast<std::streamsize>(kBlock));
        buffer_.resize(static_cast<size_t>(in_.gcount()));
        at_ = 0;
        return buffer_.empty();
    }

    static constexpr size_t kBlock = 1 << 16;
    std::ifstream& in_;
    std::string buffer_;
    size_t at_ = 0;
    bool done_ = false;
};

bool decodeStrict(const std::string& bytes, std::u16string& out) {
    WideString text;
    if (!decodeUtf8(bytes.data(), static_cast<uint32_t>(bytes.size()), text, BadBytes::Refuse)) {
        return false;
    }
    out.assign(text.data() == nullptr ? u"" : text.data(), text.length());
    return bytes.find('\0') == std::string::npos;
}

std::string encodeUtf8(const std::u16string& text) {
    return tavik::encodeUtf8(TextSpan(text.data(), static_cast<uint32_t>(text.size())));
}

std::string jsonString(const std::u16string& text) {
    std::string out = "\"";
    for (char c : encodeUtf8(text)) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::u16string documentName(const HostRef<HostDocument>& document) {
    WideString name;
    if (!document || failed(document->name(name)) || name.empty()) {
        return u"";
    }
    return std::u16string(name.data(), name.length());
}

/// Types the keys as MemorySession::typeKeys does, except that a message box takes the keys
/// after the one that asked as its answer; with none left it answers 0, as one not shown.
uint32_t typeAnswering(MemorySession& session, TextSpan notation) {
    const GrowArray<KeyStroke> keys = parseKeyNotation(notation);
    uint32_t next = 0;
    session.platform().setMessageBoxHandler([&](TextSpan, uint32_t) {
        while (next < keys.count()) {
            const KeyStroke key = keys[next++];
            if (isChar(key, 'y') || isChar(key, 'Y')) {
                return kAnswerYes;
            }
            if (isChar(key, 'n') || isChar(key, 'N') || isChar(key, kEsc)) {
                return kAnswerNo;
            }
        }
        return 0;
    });
    while (next < keys.count()) {
        session.typeNotationKey(keys[next++]);
    }
    if (session.engine().options().optionValue(OptionId::Timeout)) {
        session.fireTimeout();
    }
    session.platform().setMessageBoxHandler(nullptr);
    return keys.count();
}

/// The requests as a list of objects: the action, the document's name, the file name given
/// and whether the front end is to ask first.
std::string hostEvents(const std::vector<DocumentRequest>& requests) {
    std::string out = "[";
    for (const DocumentRequest& request : requests) {
        out += out.size() > 1 ? "," : "";
        out += "{\"action\":\"" + std::string(documentActionName(request.action)) + "\"";
        out += ",\"document\":" + jsonString(documentName(request.document));
        const TextSpan path = request.path.span();
        out += ",\"path\":" + jsonString(std::u16string(path.data, path.length));
        out += std::string(",\"ask\":") + (request.ask ? "true" : "false") + "}";
    }
    return out + "]";
}

struct Options {
    LineCol cursor{1, 0};
    std::vector<std::pair<int32_t, bool>> settings;
    bool json = false;
    bool readStartupFile = true;
    bool haveKeys = false;
    std::string keys;
    std::string textFile;
};

/// A decimal number of at most ten digits below 2^31; false for anything else, so that
/// nothing wraps or is taken half.
bool parseNumber(const std::string& text, int64_t& out) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return out <= INT32_MAX;
}

bool parseCursor(const std::string& value, LineCol& out) {
    const size_t colon = value.find(':');
    int64_t line = 0;
    int64_t col = 0;
    if (colon == std::string::npos || !parseNumber(value.substr(0, colon), line) ||
        !parseNumber(value.substr(colon + 1), col) || line == 0) {
        return false;
    }
    out = LineCol{static_cast<uint32_t>(line), static_cast<int32_t>(col)};
    return true;
}

// Returns an error message, or empty on success.
std::string parseArguments(int argc, char** argv, Options& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--no-rc") {
            options.readStartupFile = false;
        } else if (arg == "--cursor") {
            if (!value(v) || !parseCursor(v, options.cursor)) {
                return "--cursor takes LINE:COL (1-based line, 0-based column)";
            }
        } else if (arg == "--set") {
            size_t eq = 0;
            if (!value(v) || (eq = v.find('=')) == std::string::npos ||
                (v.substr(eq + 1) != "0" && v.substr(eq + 1) != "1")) {
                return "--set takes NAME=0 or NAME=1";
            }
            int32_t index = findSetting(AsciiSpan(v.substr(0, eq).c_str()));
            if (index < 0) {
                return "unknown setting: " + v.substr(0, eq);
            }
            options.settings.emplace_back(index, v.substr(eq + 1) == "1");
        } else if (arg == "--keys" || arg == "--keys-file") {
            if (options.haveKeys || !value(v)) {
                return "give the keys once, with --keys KEYS or --keys-file FILE";
            }
            if (arg == "--keys-file") {
                if (std::string error = readFile(argv[i], v); !error.empty()) {
                    return "keys file: " + error;
                }
            }
            options.keys = v;
            options.haveKeys = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option: " + arg;
        } else {
            positional.push_back(arg);
        }
    }
    if (!options.haveKeys || positional.size() != 1) {
        return "expected keys and exactly one TEXTFILE";
    }
    options.textFile = positional[0];
    return "";
}

int run(int argc, char** argv) {
    Options options;
    std::string error = parseArguments(argc, argv, options);
    if (!error.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return fail(error);
    }
    std::ifstream in;
    if (std::string error = openFile(options.textFile, in); !error.empty()) {
        return fail(error);
    }
    // The text goes into the host a line at a time, never whole as UTF-16 beside it.
    LineReader reader(in);
    bool valid = true;
    std::string bytes;
    std::u16string line;
    MemorySession session([&](TextSpan& out) {
        if (!valid || !reader.next(bytes)) {
            return false;
        }
        valid = decodeStrict(bytes, line);
        out = TextSpan(line.data(), static_cast<uint32_t>(line.size()));
        return valid;
    });
    if (reader.failed()) {
        return fail("cannot read " + options.textFile);
    }
    if (!valid) {
        return fail(options.textFile + " is not valid UTF-8");
    }
    std::u16string keyText;
    if (!decodeStrict(options.keys, keyText)) {
        return fail("the keys are not valid UTF-8");
    }

    for (auto [index, on] : options.settings) {
        session.engine().applySetting(static_cast<SettingId>(index), on);
    }
    if (options.readStartupFile) {
        const std::string path = findStartupFile(std::getenv("HOME"), executableDirectory());
        if (!path.empty()) {
            const StartupOutcome outcome = loadStartupFile(session.engine(), path);
            for (const std::string& line : outcome.errors) {
                std::fprintf(stderr, "tavik-keys: %s\n", line.c_str());
            }
            if (!outcome.problem.empty()) {
                std::fprintf(stderr, "tavik-keys: %s\n", outcome.problem.c_str());
            }
            // There is no window to show them in: the first key is the script's.
            session.engine().dismissOutput();
        }
    }
    session.placeCursor(options.cursor);
    uint32_t keyCount =
        typeAnswering(session, TextSpan(keyText.data(), static_cast<uint32_t>(keyText.size())));

    // The engine's view of the cursor; with no key typed it has yet to read the host selection.
    session.editor().syncCursor();
    if (!options.json) {
        session.forEachLine(
            [](const std::u16string& line) { std::printf("%s\n", encodeUtf8(line).c_str()); });
        return 0;
    }
    std::string out = "{\"lines\":[";
    bool first = true;
    session.forEachLine([&](const std::u16string& line) {
        out += (first ? "" : ",") + jsonString(line);
        first = false;
    });
    LineCol cursor = session.cursor();
    out += "],\"cursor\":[" + std::to_string(cursor.line) + "," + std::to_string(cursor.col) + "]";
    out += ",\"mode\":\"" + std::string(session.modeName()) + "\"";
    out += ",\"status\":" + jsonString(session.status());
    out += ",\"beeps\":" + std::to_string(session.platform().beepCount());
    out += ",\"hostCalls\":" + std::to_string(session.app().totalCalls());
    out += ",\"hostEvents\":" + hostEvents(session.engine().takeDocumentRequests());
    out += ",\"keys\":" + std::to_string(keyCount) + "}";
    std::printf("%s\n", out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}
