/*
 * Looks a name up by comparing it with the named rows of kSettingTable in order, then with one
 * extra name for the row whose valueName is null.
 */
#include "Settings.h"

namespace tavik {
namespace {

bool equals(AsciiSpan name, const char* valueName) {
    uint32_t i = 0;
    for (; i < name.length && valueName[i] != 0; ++i) {
        if (name.data[i] != valueName[i]) {
            return false;
        }
    }
    // Both must end together: "Bee" and "Beeps" do not match "Beep".
    return i == name.length && valueName[i] == 0;
}

} // namespace

int32_t findSetting(AsciiSpan name) {
    for (const SettingRow& row : kSettingTable) {
        if (row.valueName != nullptr && equals(name, row.valueName)) {
            return static_cast<int32_t>(row.index);
        }
    }
    if (equals(name, "FunctionKeys")) {
        return static_cast<int32_t>(SettingId::PassFunctionKeys);
    }
    return -1;
}

} // namespace tavik
