// The ":set" options: a fixed table of sixteen rows (row 0 is a placeholder) and the values the
// engine holds for them.
#pragma once

#include "foundation/WideString.h"

#include <cstdint>

namespace tavik {

/// Option numbers; they index the option table.
enum class OptionId : int32_t {
    Null = 0,
    Ignorecase = 1,
    Smartcase = 2,
    Magic = 3,
    Viundo = 4,
    Incsearch = 5,
    Vaxesc = 6,
    Gdefault = 7,
    Hlsearch = 8,
    Remap = 9,
    Wrapscan = 10,
    List = 11,
    Timeout = 12,
    Timeoutlen = 13,
    Nrformats = 14,
    Hidestatus = 15,
};

inline constexpr int32_t kOptionCount = 16;

enum class OptionType : int32_t { None = 0, Boolean = 1, Number = 2, String = 3 };

struct OptionRow {
    const char* name;
    const char* abbreviation;
    OptionId number;
    OptionType type;
    bool shared;
    bool defaultBool;
    int32_t defaultNumber;
    const char* defaultString;
};

/// Row i describes option i.
extern const OptionRow kOptionTable[kOptionCount];

/// The option values of the whole engine, initialised from the table's defaults.
class EditorOptions {
public:
    EditorOptions();

    /// The readers' accessors; an option outside the table gives false, 0 or empty text.
    bool optionValue(OptionId id) const;
    int32_t optionNumber(OptionId id) const;
    TextSpan optionString(OptionId id) const;

    void setValue(OptionId id, bool value);
    void setNumber(OptionId id, int32_t value);
    void setString(OptionId id, TextSpan value);

private:
    static bool known(OptionId id);

    bool values_[kOptionCount] = {};
    int32_t numbers_[kOptionCount] = {};
    WideString strings_[kOptionCount];
};

} // namespace tavik
