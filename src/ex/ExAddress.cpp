// The address grammar: numbers, ".", "$", marks, patterns and the last search or substitute
// pattern, offsets, and the separators "," and ";", with "%" and "*" for whole ranges.
#include "ExAddress.h"
#include "ExChars.h"

#include "document/WindowEditor.h"
#include "motions/PatternCompiler.h"
#include "motions/Search.h"

#include <algorithm>
#include <utility>

namespace tavik {

namespace {

// Typed numbers stop growing at this ceiling, so a long run of digits cannot overflow int32_t in
// number() or offsets().
constexpr int32_t kMaxNumber = 999999999;

// None means that no address starts at the current position and nothing was consumed; it is not an
// error, and the caller decides whether an address was needed.
enum class Found { None, Line, Failed };

/// One address as read: a line (0 only when written so) or a failure.
struct Address {
    Found found = Found::None;
    int32_t line = 0;
    ExError error = ExError::None;
};

class AddressParser {
public:
    AddressParser(const AddressSource& source, TextSpan text)
        : source_(source), text_(text), currentLine_(static_cast<int32_t>(source.cursorLine)) {}

    AddressParse parseRange();
    TargetParse parseTarget();

private:
    int32_t lineCount() const { return static_cast<int32_t>(source_.doc.lineCount()); }
    bool atEnd() const { return i_ >= text_.length; }
    // Past the end this gives 0, which matches no address, sign or separator, so callers can
    // compare the result without testing for the end first.
    WideChar peek() const { return atEnd() ? WideChar{0} : text_[i_]; }
    void skipBlanks() {
        while (!atEnd() && isExBlank(text_[i_])) {
            ++i_;
        }
    }

    Address address();
    /// An address, its offsets and any patterns after it, each searched from the line
    /// before it.
    Address fullAddress();
    Address number();
    Address mark();
    Address pattern(WideChar delimiter);
    Address lastSearch(bool backward);
    Address lastSubstitute();
    /// Searches for the pattern again, without the direction and offset it was typed with.
    Address searchAgain(TextSpan pattern, bool magic, bool backward);
    Address search(const SearchRecord& record, bool backward);
    /// Offsets after an address: each "+N", "-N" or bare number moves line, kept within 1 and
    /// the last line.
    int32_t offsets(int32_t line, bool& any);

    const AddressSource& source_;
    TextSpan text_;
    uint32_t i_ = 0;
    // The line that ".", a bare offset and a pattern search count from. It starts at the cursor
    // line, and ";" moves it within this parse only.
    int32_t currentLine_;
};

Address AddressParser::address() {
    const WideChar ch = peek();
    if (isExDigit(ch)) {
        return number();
    }
    switch (ch) {
    case u'.':
        ++i_;
        return Address{Found::Line, currentLine_};
    case u'$':
        ++i_;
        return Address{Found::Line, lineCount()};
    case u'\'':
        ++i_;
        return mark();
    case u'/':
    case u'?':
        ++i_;
        return pattern(ch);
    case u'\\': {
        ++i_;
        const WideChar kind = peek();
        if (kind != u'/' && kind != u'?' && kind != u'&') {
            return Address{Found::Failed, 0, ExError::RangeParse};
        }
        ++i_;
        return kind == u'&' ? lastSubstitute() : lastSearch(kind == u'?');
    }
    case u'+':
    case u'-':
        // An offset with no address before it counts from the current line.
        return Address{Found::Line, currentLine_};
    default:
        return Address{};
    }
}

// A number past the last line is an error, while an offset that overshoots is clamped: in 10 lines
// "99" fails but "5+99" gives 10. Zero passes, and the callers decide what it means.
Address AddressParser::number() {
    int32_t n = 0;
    while (!atEnd() && isExDigit(text_[i_])) {
        const int32_t digit = text_[i_] - u'0';
        // The test comes before the multiplication, so the product never overflows. With digit 5
        // the limit is 99999999: that n becomes 999999995, and a larger one becomes kMaxNumber and
        // stays there.
        n = n > (kMaxNumber - digit) / 10 ? kMaxNumber : n * 10 + digit;
        ++i_;
    }
    if (n > lineCount()) {
        return Address{Found::Failed, 0, ExError::InvalidRange};
    }
    return Address{Found::Line, n};
}

Address AddressParser::mark() {
    const Address notSet{Found::Failed, 0, ExError::MarkNotSet};
    if (atEnd()) {
        return notSet;
    }
    const WideChar name = text_[i_++];
    TextDocument doc = source_.doc;
    if (name == u'\'' || name == u'`') {
        if (!source_.view.previousContextSet) {
            return notSet;
        }
        return Address{Found::Line,
                       static_cast<int32_t>(toLineCol(doc, source_.view.previousContext).line)};
    }
    // File marks are not kept yet; a mark in another story names no line of this one.
    int32_t story = 0;
    LineCol lc;
    // The order of the tests matters: story and lc are filled by markLineCol, so the story is
    // compared only once that call has succeeded.
    if (!WindowEditor::isMarkName(name) || !doc.editor().markLineCol(name, story, lc) ||
        story != static_cast<int32_t>(doc.story())) {
        return notSet;
    }
    return Address{Found::Line, static_cast<int32_t>(lc.line)};
}

// Called with the opening delimiter already consumed. An empty pattern, whether closed at once or
// at the end of the text, repeats the last search in the direction of this delimiter.
Address AddressParser::pattern(WideChar delimiter) {
    const bool backward = delimiter == u'?';
    const TextSpan rest = text_.subspan(i_, text_.length);
    if (rest.empty() || rest[0] == delimiter) {
        if (!rest.empty()) {
            ++i_;
        }
        return lastSearch(backward);
    }
    SearchRecord record;
    SearchPattern element;
    element.delimiter = delimiter;
    element.backward = backward;
    // rest still holds everything after the pattern, and the compiler stops at the closing
    // delimiter. stopIndex counts from the start of rest: for "/foo/d", i_ is 1 and stopIndex 3,
    // so i_ becomes 4 and then 5 past the delimiter. A missing closing delimiter is accepted.
    const PatternError error =
        compilePattern(rest, startLevelFor(source_.view.search.options.magic), delimiter,
                       source_.platform, element.pattern);
    if (error != PatternError::None) {
        return Address{Found::Failed, 0, ExError::InvalidRegex};
    }
    i_ += element.pattern.stopIndex;
    if (!atEnd() && text_[i_] == delimiter) {
        ++i_;
    }
    record.text.assign(rest.subspan(0, element.pattern.stopIndex));
    record.patterns.push_back(std::move(element));
    // The search has to run before record is moved into the view state. The pattern is remembered
    // even when it matches nowhere; one that does not compile has returned earlier and leaves the
    // last search as it was.
    const Address found = search(record, backward);
    // As a search typed after "/", the pattern is the one n and an empty pattern reuse.
    source_.view.search.last = std::move(record);
    source_.view.search.hasLast = true;
    return found;
}

Address AddressParser::lastSearch(bool backward) {
    if (!source_.view.search.hasLast || source_.view.search.last.patterns.empty()) {
        return Address{Found::Failed, 0, ExError::PatternNotFound};
    }
    const CompiledPattern& last = source_.view.search.last.patterns.back().pattern;
    return searchAgain(TextSpan(last.text, last.textLength), source_.view.search.options.magic,
                       backward);
}

Address AddressParser::lastSubstitute() {
    if (source_.substitute == nullptr || source_.substitute->pattern.empty()) {
        return Address{Found::Failed, 0, ExError::PatternNotFound};
    }
    return searchAgain(source_.substitute->pattern.span(), source_.substitute->magic, false);
}

Address AddressParser::searchAgain(TextSpan pattern, bool magic, bool backward) {
    SearchRecord record;
    SearchPattern element;
    element.backward = backward;
    element.delimiter = backward ? u'?' : u'/';
    if (compilePattern(pattern, startLevelFor(magic), 0, source_.platform, element.pattern) !=
        PatternError::None) {
        return Address{Found::Failed, 0, ExError::InvalidRegex};
    }
    record.patterns.push_back(std::move(element));
    return search(record, backward);
}

Address AddressParser::search(const SearchRecord& record, bool backward) {
    // The current line itself is passed over, as the search looks at the lines after (before)
    // it first and comes back to it only by wrapping; from line 0 (as in "0;/x/") line 1 is
    // the first looked at.
    TextDocument doc = source_.doc;
    const auto line = static_cast<uint32_t>(std::clamp(currentLine_, 1, lineCount()));
    SearchRequest request;
    request.start = backward ? LineCol{line, 0} : doc.lineEnd(line);
    if (currentLine_ <= 0 && !backward) {
        request.start = LineCol{1, 0};
        request.startMatch = StartMatch::Accept;
    }
    request.options = source_.view.search.options;
    const SearchResult result = searchDocument(record, doc, request);
    if (!result.found) {
        return Address{Found::Failed, 0, ExError::PatternNotFound};
    }
    return Address{Found::Line, static_cast<int32_t>(result.matchStart.line)};
}

int32_t AddressParser::offsets(int32_t line, bool& any) {
    any = false;
    for (;;) {
        skipBlanks();
        const WideChar sign = peek();
        // As vim: a number after an address adds to it.
        if (sign != u'+' && sign != u'-' && !isExDigit(sign)) {
            return line;
        }
        any = true;
        if (!isExDigit(sign)) {
            ++i_;
        }
        int32_t n = 0;
        bool digits = false;
        while (!atEnd() && isExDigit(text_[i_])) {
            const int32_t digit = text_[i_] - u'0';
            n = n > (kMaxNumber - digit) / 10 ? kMaxNumber : n * 10 + digit;
            digits = true;
            ++i_;
        }
        // A sign alone moves one line.
        if (!digits) {
            n = 1;
        }
        // By design offsets stop at line 1 and at the last line, where vim's refuse the range.
        const int64_t moved = int64_t{line} + (sign == u'-' ? -int64_t{n} : n);
        line = static_cast<int32_t>(std::clamp<int64_t>(moved, 1, lineCount()));
    }
}

Address AddressParser::fullAddress() {
    Address a = address();
    if (a.found != Found::Line) {
        return a;
    }
    bool moved = false;
    a.line = offsets(a.line, moved);
    // As vim: "/a//b/" finds b after the line of a, and "7/x/" x after line 7.
    while (peek() == u'/' || peek() == u'?') {
        const WideChar delimiter = text_[i_++];
        const int32_t current = currentLine_;
        currentLine_ = a.line;
        const Address next = pattern(delimiter);
        currentLine_ = current;
        if (next.found != Found::Line) {
            return next;
        }
        a.line = offsets(next.line, moved);
    }
    return a;
}

AddressParse AddressParser::parseRange() {
    AddressParse out;
    ExRange& range = out.range;
    range.first = range.last = currentLine_;
    bool separated = false;
    bool anyAddress = false;
    for (;;) {
        skipBlanks();
        if (atEnd()) {
            break;
        }
        const WideChar ch = text_[i_];
        bool whole = false;
        if (ch == u'%' || ch == u'*') {
            ++i_;
            whole = true;
            if (ch == u'%') {
                range.first = 1;
                range.last = lineCount();
            } else {
                AddressParser marks(source_, u"'<"_ts);
                const Address start = marks.address();
                AddressParser endMarks(source_, u"'>"_ts);
                const Address end = endMarks.address();
                if (start.found != Found::Line || end.found != Found::Line) {
                    out.error = ExError::MarkNotSet;
                    return out;
                }
                range.first = std::min(start.line, end.line);
                range.last = std::max(start.line, end.line);
            }
            range.firstGiven = range.secondGiven = true;
        } else {
            const Address a = fullAddress();
            if (a.found == Found::Failed) {
                out.error = a.error;
                return out;
            }
            if (a.found == Found::Line) {
                const int32_t line = a.line;
                if (separated) {
                    range.first = range.last;
                    range.secondGiven = true;
                } else {
                    range.first = line;
                    range.firstGiven = true;
                }
                range.last = line;
                anyAddress = true;
                separated = false;
            }
        }
        if (whole) {
            bool moved = false;
            const int32_t last = offsets(range.last, moved);
            if (moved) {
                range.first = std::clamp(range.first + (last - range.last), 1, lineCount());
                range.last = last;
            }
            anyAddress = true;
            separated = false;
        }
        skipBlanks();
        const WideChar separator = peek();
        if (separator != u',' && separator != u';') {
            break;
        }
        ++i_;
        if (separated || !anyAddress) {
            // A separator with no address before it stands after the current line.
            range.first = range.last = currentLine_;
            range.firstGiven = true;
        }
        if (separator == u';') {
            currentLine_ = range.last;
        }
        separated = true;
    }
    if (separated) {
        // A separator with no address after it ends the range at the current line.
        range.first = range.last;
        range.last = currentLine_;
        range.firstGiven = range.secondGiven = true;
    }
    out.found = anyAddress;
    out.next = i_;
    return out;
}

TargetParse AddressParser::parseTarget() {
    TargetParse out;
    skipBlanks();
    const Address a = fullAddress();
    if (a.found == Found::Failed) {
        out.error = a.error;
        return out;
    }
    if (a.found == Found::None) {
        return out;
    }
    out.found = true;
    out.line = a.line;
    skipBlanks();
    out.next = i_;
    return out;
}

} // namespace

// The parser starts at index 0, so next is an index into text. Although source is const, its view
// is a reference, and a pattern address replaces the last search through it.
AddressParse parseAddresses(const AddressSource& source, TextSpan text) {
    return AddressParser(source, text).parseRange();
}

TargetParse parseTarget(const AddressSource& source, TextSpan text) {
    return AddressParser(source, text).parseTarget();
}

} // namespace tavik
