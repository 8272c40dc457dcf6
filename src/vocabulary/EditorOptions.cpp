// The option table and the option values, with the lookups by number and by name.
#include "EditorOptions.h"

namespace tavik {

// Checklist for a new row: give it the next OptionId, keep number equal to the row index,
// and name the code that reads it.
const OptionRow kOptionTable[kOptionCount] = {
    {"null opt", "", OptionId::Null, OptionType::None, true, false, 0, "", "no option"},
    {"ignorecase", "ic", OptionId::Ignorecase, OptionType::Boolean, true, true, 0, "",
     "searches, substitute and global"},
    {"smartcase", "scs", OptionId::Smartcase, OptionType::Boolean, true, true, 0, "",
     "searches, substitute and global"},
    {"magic", "ma", OptionId::Magic, OptionType::Boolean, true, true, 0, "", "pattern compilation"},
    {"viundo", "viu", OptionId::Viundo, OptionType::Boolean, true, false, 0, "", "u and Ctrl-R"},
    {"incsearch", "is", OptionId::Incsearch, OptionType::Boolean, true, true, 0, "",
     "the search line while it is typed"},
    {"vaxesc", "vax", OptionId::Vaxesc, OptionType::Boolean, true, true, 0, "",
     "nothing: listed and settable"},
    {"gdefault", "gd", OptionId::Gdefault, OptionType::Boolean, true, false, 0, "", "substitute"},
    {"hlsearch", "hls", OptionId::Hlsearch, OptionType::Boolean, true, true, 0, "",
     "search highlighting; :noh suspends it"},
    {"remap", "rem", OptionId::Remap, OptionType::Boolean, true, true, 0, "", "key mappings"},
    {"wrapscan", "ws", OptionId::Wrapscan, OptionType::Boolean, true, true, 0, "", "searches"},
    {"list", "", OptionId::List, OptionType::Boolean, true, false, 0, "",
     "nothing: listed and settable"},
    {"timeout", "to", OptionId::Timeout, OptionType::Boolean, true, true, 0, "",
     "the mapping time-out"},
    {"timeoutlen", "tm", OptionId::Timeoutlen, OptionType::Number, true, false, 1000, "",
     "the mapping time-out, in milliseconds"},
    {"nrformats", "nf", OptionId::Nrformats, OptionType::String, true, false, 0, "octal,hex",
     "Ctrl-A and Ctrl-X"},
    {"hidestatus", "", OptionId::Hidestatus, OptionType::Boolean, true, false, 0, "",
     "the status line window"},
    {"selection", "sel", OptionId::Selection, OptionType::String, true, false, 0, "exclusive",
     "VISUAL mode: inclusive takes in the character at the selection's end"},
};

// Fills all three arrays for each row, whatever its type, so a read through an accessor of another
// type still finds a defined value: Timeoutlen starts with number 1000, but also with false and an
// empty string.
EditorOptions::EditorOptions() {
    for (int32_t i = 0; i < kOptionCount; ++i) {
        values_[i] = kOptionTable[i].defaultBool;
        numbers_[i] = kOptionTable[i].defaultNumber;
        strings_[i].assignAscii(AsciiSpan(kOptionTable[i].defaultString));
    }
}

// The index is signed, so both bounds are tested: an id cast from -1 or 16 is turned away before
// the table is touched.
const char* optionName(OptionId id) {
    const auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kOptionCount ? kOptionTable[i].name : "invalid-option";
}

OptionType optionType(OptionId id) {
    const auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kOptionCount ? kOptionTable[i].type : OptionType::None;
}

// Scans the rows in table order and returns at the first match, so a name or abbreviation repeated
// in a later row would never be found there.
OptionId findOption(TextSpan text) {
    // Row 0 is a placeholder that no name finds.
    for (int32_t i = 1; i < kOptionCount; ++i) {
        const OptionRow& row = kOptionTable[i];
        // An empty abbreviation means the row has none. It is skipped before the comparison, so
        // that empty text does not select such a row.
        if (sameText(text, AsciiSpan(row.name)) ||
            (row.abbreviation[0] != '\0' && sameText(text, AsciiSpan(row.abbreviation)))) {
            // The row's own number is returned, not i; callers index the table and the value
            // arrays with it, so the two must stay equal.
            return row.number;
        }
    }
    return OptionId::Null;
}

// Guards each access to the value arrays below; it checks the range only, not whether the option's
// type fits the accessor.
bool EditorOptions::known(OptionId id) {
    auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kOptionCount;
}

bool EditorOptions::optionValue(OptionId id) const {
    return known(id) && values_[static_cast<int32_t>(id)];
}

int32_t EditorOptions::optionNumber(OptionId id) const {
    return known(id) ? numbers_[static_cast<int32_t>(id)] : 0;
}

TextSpan EditorOptions::optionString(OptionId id) const {
    return known(id) ? strings_[static_cast<int32_t>(id)].span() : TextSpan();
}

// An id outside the table is ignored without a report, and only the boolean array changes, even
// for a Number or String option.
void EditorOptions::setValue(OptionId id, bool value) {
    if (known(id)) {
        values_[static_cast<int32_t>(id)] = value;
    }
}

void EditorOptions::setNumber(OptionId id, int32_t value) {
    if (known(id)) {
        numbers_[static_cast<int32_t>(id)] = value;
    }
}

void EditorOptions::setString(OptionId id, TextSpan value) {
    if (known(id)) {
        strings_[static_cast<int32_t>(id)].assign(value);
    }
}

// The range test comes before the table lookup. An unknown id goes to the engine's values, whose
// accessors handle it. Those values are held by pointer, so they must outlive this object.
const EditorOptions& DocumentOptions::source(OptionId id) const {
    const auto i = static_cast<int32_t>(id);
    return i >= 0 && i < kOptionCount && !kOptionTable[i].shared ? copy_ : *shared_;
}

// The source is chosen anew on each read, so a change to the engine's value of a shared option
// shows at once, with nothing to copy over.
bool DocumentOptions::optionValue(OptionId id) const {
    return source(id).optionValue(id);
}

int32_t DocumentOptions::optionNumber(OptionId id) const {
    return source(id).optionNumber(id);
}

TextSpan DocumentOptions::optionString(OptionId id) const {
    return source(id).optionString(id);
}

} // namespace tavik
