#include "EditorOptions.h"

namespace tavik {

// Checklist for a new row: give it the next OptionId, keep number equal to the row index,
// and name the code that reads it.
const OptionRow kOptionTable[kOptionCount] = {
    {"null opt", "", OptionId::Null, OptionType::None, true, false, 0, ""},
    {"ignorecase", "ic", OptionId::Ignorecase, OptionType::Boolean, true, true, 0, ""},
    {"smartcase", "scs", OptionId::Smartcase, OptionType::Boolean, true, true, 0, ""},
    {"magic", "ma", OptionId::Magic, OptionType::Boolean, true, true, 0, ""},
    {"viundo", "viu", OptionId::Viundo, OptionType::Boolean, true, false, 0, ""},
    {"incsearch", "is", OptionId::Incsearch, OptionType::Boolean, true, true, 0, ""},
    {"vaxesc", "vax", OptionId::Vaxesc, OptionType::Boolean, true, true, 0, ""},
    {"gdefault", "gd", OptionId::Gdefault, OptionType::Boolean, true, false, 0, ""},
    {"hlsearch", "hls", OptionId::Hlsearch, OptionType::Boolean, true, true, 0, ""},
    {"remap", "rem", OptionId::Remap, OptionType::Boolean, true, true, 0, ""},
    {"wrapscan", "ws", OptionId::Wrapscan, OptionType::Boolean, true, true, 0, ""},
    {"list", "", OptionId::List, OptionType::Boolean, true, false, 0, ""},
    {"timeout", "to", OptionId::Timeout, OptionType::Boolean, true, true, 0, ""},
    {"timeoutlen", "tm", OptionId::Timeoutlen, OptionType::Number, true, false, 1000, ""},
    {"nrformats", "nf", OptionId::Nrformats, OptionType::String, true, false, 0, "octal,hex"},
    {"hidestatus", "", OptionId::Hidestatus, OptionType::Boolean, true, false, 0, ""},
};

EditorOptions::EditorOptions() {
    for (int32_t i = 0; i < kOptionCount; ++i) {
        values_[i] = kOptionTable[i].defaultBool;
        numbers_[i] = kOptionTable[i].defaultNumber;
        strings_[i].assignAscii(AsciiSpan(kOptionTable[i].defaultString));
    }
}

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

} // namespace tavik
