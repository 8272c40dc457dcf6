// The ":set" options: a fixed table of seventeen rows (row 0 is a placeholder) and the values the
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
    Selection = 16,
};

inline constexpr int32_t kOptionCount = 17;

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
    /// What reads the option.
    const char* readBy;
};

/// Row i describes option i.
extern const OptionRow kOptionTable[kOptionCount];

/// The row's name, or "invalid-option" for a number outside the table.
const char* optionName(OptionId id);
/// The row's type; None for a number outside the table.
OptionType optionType(OptionId id);
/// The option whose name or abbreviation is exactly text (case-sensitive); Null when none,
/// also for the placeholder's name.
OptionId findOption(TextSpan text);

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

namespace tavik {

/// A document's own copy of the option values and the engine-wide values it defers to: a
/// reader takes a shared row's value from the engine and any other row's from the copy.
class DocumentOptions {
public:
    explicit DocumentOptions(const EditorOptions& shared) : shared_(&shared) {}

    bool optionValue(OptionId id) const;
    int32_t optionNumber(OptionId id) const;
    TextSpan optionString(OptionId id) const;
    /// The copy itself, which ":set" writes along with the engine's values.
    EditorOptions& copy() { return copy_; }

private:
    const EditorOptions& source(OptionId id) const;

    EditorOptions copy_;
    const EditorOptions* shared_;
};

} // namespace tavik
