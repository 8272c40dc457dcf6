// ":set": one item after the other, each a boolean switched on, off or over, a number or a
// text given after "=", a value asked for with "?" or by the name alone, or a default with "&".
#include "SetCommand.h"
#include "ExChars.h"

#include <cstdint>
#include <string>

namespace tavik {

namespace {

// The length is tested first so that subspan never asks for more characters than the text has.
bool startsWith(TextSpan text, AsciiSpan prefix) {
    return text.length >= prefix.length && sameText(text.subspan(0, prefix.length), prefix);
}

/// A text option that takes one of a few words; any other value is refused.
struct OptionChoices {
    OptionId option;
    // allowedValue wraps both entries in an AsciiSpan, so a row has to fill both; a missing one
    // would be a null pointer.
    const char* words[2];
    const char* description;
};

constexpr OptionChoices kOptionChoices[] = {
    {OptionId::Selection,
     {"inclusive", "exclusive"},
     "whether VISUAL mode's end takes in the character there"},
};

// An option without a row takes any text, the empty one included; one with a row takes only its
// listed words.
bool allowedValue(OptionId id, TextSpan value) {
    for (const OptionChoices& row : kOptionChoices) {
        if (row.option == id) {
            for (const char* word : row.words) {
                if (sameText(value, AsciiSpan(word))) {
                    return true;
                }
            }
            return false;
        }
    }
    return true;
}

/// How a boolean item changes its option.
enum class Change { On, Off, Toggle };

/// One item as written: the prefix, the option, and what follows the name.
struct SetItem {
    Change change = Change::On;
    // Set only when "no" or "inv" was stripped to find the option. apply uses it to refuse forms
    // such as a prefixed "=" or "?".
    bool prefixed = false;
    OptionId option = OptionId::Null;
    /// The text after the name: empty, or beginning with "!", "?", "&" or "=".
    TextSpan tail;
};

// The name is the longest run of letters, so "selection=exclusive" splits into "selection" and the
// tail "=exclusive". The tail is a view into the argument, not a copy.
SetItem readItem(TextSpan item) {
    SetItem out;
    uint32_t nameEnd = 0;
    while (nameEnd < item.length && isExLetter(item[nameEnd])) {
        ++nameEnd;
    }
    const TextSpan name = item.subspan(0, nameEnd);
    out.tail = item.subspan(nameEnd, item.length - nameEnd);
    out.option = findOption(name);
    // An option's own name wins over a prefix: none begins with "no" or "inv" today, but a
    // name that did must still be found.
    if (out.option == OptionId::Null) {
        for (const auto& [prefix, change] : {std::pair{AsciiSpan("no"), Change::Off},
                                             std::pair{AsciiSpan("inv"), Change::Toggle}}) {
            if (startsWith(name, prefix)) {
                // The rest of the name is looked up once more. If that finds nothing either,
                // option stays Null and apply reports it as unknown.
                out.option = findOption(name.subspan(prefix.length, name.length - prefix.length));
                out.change = change;
                out.prefixed = true;
                break;
            }
        }
    }
    return out;
}

// Appends without clearing, so that listOptions and show can string several values together. A
// boolean reads as its name or "no" plus its name, a number as name=8.
void appendValue(WideString& out, const EditorOptions& options, OptionId id) {
    const char* name = optionName(id);
    switch (optionType(id)) {
    case OptionType::Boolean:
        if (!options.optionValue(id)) {
            out.appendAscii(AsciiSpan("no"));
        }
        out.appendAscii(AsciiSpan(name));
        break;
    case OptionType::Number:
        out.appendAscii(AsciiSpan(name));
        out.appendAscii(AsciiSpan("="));
        out.appendAscii(AsciiSpan(std::to_string(options.optionNumber(id)).c_str()));
        break;
    case OptionType::String:
        out.appendAscii(AsciiSpan(name));
        out.appendAscii(AsciiSpan("="));
        out.append(options.optionString(id));
        break;
    case OptionType::None:
        break;
    }
}

/// The decimal number of text; false unless it is one or more digits within int32.
bool readNumber(TextSpan text, int32_t& out) {
    if (text.empty()) {
        return false;
    }
    // The limit is tested after every digit, so value is at most 2147483647 before the next step
    // and 21474836479 after it, which int64 holds easily. A sign is refused like any other
    // non-digit, and out is left untouched on failure.
    int64_t value = 0;
    for (uint32_t i = 0; i < text.length; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
        value = value * 10 + (text[i] - u'0');
        if (value > INT32_MAX) {
            return false;
        }
    }
    out = static_cast<int32_t>(value);
    return true;
}

// Carries the state of one ":set" command from item to item: where to write, and whether the
// message already holds shown values.
class SetRun {
public:
    explicit SetRun(OptionTargets& targets) : targets_(targets) {}

    /// Applies one item; false, with the message shown, when it cannot be.
    bool apply(TextSpan text) {
        const SetItem item = readItem(text);
        if (item.option == OptionId::Null) {
            return fail("Unknown option");
        }
        const OptionId id = item.option;
        const OptionType type = optionType(id);
        const TextSpan tail = item.tail;
        // Zero stands for an item that ends with its name.
        const WideChar mark = tail.empty() ? 0 : tail[0];
        const bool known = mark == 0 || mark == u'!' || mark == u'?' || mark == u'&';
        // Only "=" may have text after it; the other marks must be the last character, so "?x" is
        // refused.
        if (mark != u'=' && (!known || tail.length > 1)) {
            return fail("Invalid argument");
        }
        if (id == OptionId::Hlsearch) {
            // Any form of setting hlsearch ends what :noh suspended.
            targets_.highlightSuspended = false;
        }
        // A name alone asks for the value of a number or text option, but switches a boolean on,
        // so booleans go on to the code below.
        if (mark == u'?' || (mark == 0 && type != OptionType::Boolean)) {
            if (item.prefixed) {
                return fail("Invalid argument");
            }
            show(id);
            return true;
        }
        if (mark == u'&') {
            // The table is indexed by the option's numeric id, so its rows must stay in the order
            // of OptionId.
            const OptionRow& row = kOptionTable[static_cast<int32_t>(id)];
            const WideString text(AsciiSpan(row.defaultString));
            // All three defaults are passed; write picks the one that fits the option's type.
            write(id, row.defaultBool, row.defaultNumber, text.span());
            return true;
        }
        if (type == OptionType::Boolean) {
            if (mark == u'=') {
                return fail("Invalid argument");
            }
            // A toggle starts from the shared value and write stores the result in both places, so
            // a document copy that differed ends up equal to the shared one.
            const bool now = targets_.shared.optionValue(id);
            // A "!" takes precedence over what the prefix said.
            const Change change = mark == u'!' ? Change::Toggle : item.change;
            write(id, change == Change::Toggle ? !now : change == Change::On, 0, TextSpan());
            return true;
        }
        // Only numbers and texts get this far, and they change only through "=" without a prefix.
        if (mark != u'=' || item.prefixed) {
            return fail("Invalid argument");
        }
        const TextSpan value = tail.subspan(1, tail.length - 1);
        if (type == OptionType::String) {
            if (!allowedValue(id, value)) {
                return fail("Invalid argument");
            }
            write(id, false, 0, value);
            return true;
        }
        int32_t number = 0;
        if (!readNumber(value, number)) {
            return fail("Invalid argument");
        }
        write(id, false, number, TextSpan());
        return true;
    }

private:
    bool fail(const char* message) {
        targets_.message.assignAscii(AsciiSpan(message));
        return false;
    }

    // The first value shown clears whatever message was there; later ones join it after two
    // blanks, so two queries read like "a=1  b=2".
    void show(OptionId id) {
        if (shown_) {
            targets_.message.appendAscii(AsciiSpan("  "));
        } else {
            targets_.message.clear();
        }
        shown_ = true;
        appendValue(targets_.message, targets_.shared, id);
    }

    // Stores the value in the shared options and, when there is one, in the document's copy. Only
    // the argument matching the option's type is used; callers fill the others with placeholders.
    void write(OptionId id, bool value, int32_t number, TextSpan text) {
        for (EditorOptions* options : {&targets_.shared, targets_.document}) {
            if (options == nullptr) {
                continue;
            }
            switch (optionType(id)) {
            case OptionType::Boolean:
                options->setValue(id, value);
                break;
            case OptionType::Number:
                options->setNumber(id, number);
                break;
            case OptionType::String:
                options->setString(id, text);
                break;
            case OptionType::None:
                break;
            }
        }
    }

    OptionTargets& targets_;
    bool shown_ = false;
};

} // namespace

void listOptions(const EditorOptions& options, WideString& out) {
    out.assignAscii(AsciiSpan("---Options---  "));
    // Counting starts at 1, so the id 0 is not listed.
    for (int32_t i = 1; i < kOptionCount; ++i) {
        out.appendAscii(AsciiSpan(" "));
        appendValue(out, options, static_cast<OptionId>(i));
    }
}

// Items take effect as they are read: when one fails, those before it stay applied and those after
// it are not looked at.
bool setCommand(OptionTargets& targets, TextSpan argument) {
    uint32_t i = 0;
    while (i < argument.length && isExBlank(argument[i])) {
        ++i;
    }
    uint32_t end = i;
    while (end < argument.length && isExLetter(argument[end])) {
        ++end;
    }
    // The whole run of letters is compared, so a longer name that merely begins with "all" is
    // still handled as an item.
    if (i == argument.length || sameText(argument.subspan(i, end - i), AsciiSpan("all"))) {
        listOptions(targets.shared, targets.message);
        return true;
    }
    // One run serves all items, because its shown flag decides whether a value replaces the
    // message or extends it.
    SetRun run(targets);
    // At the top of each pass i stands on a non-blank character, so every item has at least one
    // character and the loop always advances.
    while (i < argument.length) {
        end = i;
        while (end < argument.length && !isExBlank(argument[end])) {
            ++end;
        }
        if (!run.apply(argument.subspan(i, end - i))) {
            return false;
        }
        i = end;
        while (i < argument.length && isExBlank(argument[i])) {
            ++i;
        }
    }
    return true;
}

} // namespace tavik
