// The settings screen's keys, the write of a toggled setting and the rows it draws.
#include "SettingsScreen.h"
#include "ScreenComposer.h"
#include "SettingsFile.h"
#include "engine/CommandEngine.h"
#include "foundation/Utf8.h"
#include "vocabulary/KeyCodes.h"

#include <algorithm>
#include <cstring>

namespace tavik {

namespace {

// Keeps a cursor over the setting table, turns keys into moves, toggles or a close, and draws the
// list with a one-line strip below it. A toggle goes through the engine and leaves its outcome in
// message_, which compose shows in place of the key help until a move or a reopening clears it.
// The scroll position is settled in compose, where the grid's height is known.
std::u32string shown(const std::string& utf8) {
    WideString wide;
    (void)decodeUtf8(utf8.data(), static_cast<uint32_t>(utf8.size()), wide, BadBytes::Replace);
    return displayText(wide.span());
}

/// The width of the name column: the longest name and a gap.
size_t nameWidth() {
    // With "FunctionKeys" (12 letters) as the longest name, the width is 14.
    size_t width = 0;
    for (const SettingRow& row : kSettingTable) {
        width = std::max(width, std::strlen(settingFileName(row)));
    }
    return width + 2;
}

} // namespace

void SettingsScreen::open() {
    open_ = true;
    message_.clear();
}

void SettingsScreen::handleKey(KeyStroke key, CommandEngine& engine, SettingsFile* file) {
    if (isChar(key, kEsc) || isVirtualKey(key, kSettingsKey)) {
        open_ = false;
    } else if (isChar(key, u' ')) {
        toggle(engine, file);
    } else if (isChar(key, 'k') || isVirtualKey(key, kVkUp)) {
        cursor_ = std::max(cursor_ - 1, 0);
        message_.clear();
    } else if (isChar(key, 'j') || isVirtualKey(key, kVkDown)) {
        cursor_ = std::min(cursor_ + 1, kSettingCount - 1);
        message_.clear();
    }
}

void SettingsScreen::toggle(CommandEngine& engine, SettingsFile* file) {
    // The cursor is a row of kSettingTable used as a SettingId, so each row must stand at the
    // position of its id. Otherwise the name in the message and the value toggled would belong to
    // different settings.
    const auto id = static_cast<SettingId>(cursor_);
    const bool on = !engine.settings().settingOn(id);
    const int32_t error = engine.writeSetting(id, on);
    message_ = std::string(settingFileName(kSettingTable[cursor_])) + (on ? " on" : " off");
    if (error == kErrorSuccess) {
        return;
    }
    // The file's reason covers every later failure too, so it is said once.
    const std::string reason =
        file != nullptr ? file->takeFailure() : "not saved (error " + std::to_string(error) + ")";
    if (!reason.empty()) {
        message_ += "; " + reason;
    }
}

void SettingsScreen::compose(ScreenGrid& grid, const Settings& settings) {
    grid.cursorRow = -1;
    const int32_t listRows = grid.rows() - 1;
    if (listRows > 0) {
        // First the top is lowered so that no rows are wasted past the end, then it is moved to
        // show the cursor. With 10 settings and 4 rows the top is at most 6, and a cursor on 7
        // allows 4 to 7. Without a list row the clamp's lower bound would exceed its upper one,
        // which std::clamp does not allow.
        top_ = std::min(top_, std::max(kSettingCount - listRows, 0));
        top_ = std::clamp(top_, cursor_ - listRows + 1, cursor_);
    }
    const size_t width = nameWidth();
    for (int32_t row = 0; row < listRows; ++row) {
        const int32_t index = top_ + row;
        if (index >= kSettingCount) {
            grid.fill(row, 0, CellStyle::Text);
            continue;
        }
        const SettingRow& setting = kSettingTable[index];
        std::string text = settingFileName(setting);
        text.resize(width, ' ');
        text += settings.settingOn(setting.index) ? "on" : "off";
        const CellStyle style = index == cursor_ ? CellStyle::Selected : CellStyle::Text;
        grid.fill(row, grid.write(row, 0, shown(text), style), style);
    }
    if (grid.rows() > 0) {
        const std::string strip = !message_.empty() ? message_
                                                    : "Settings " + std::to_string(cursor_ + 1) +
                                                          "/" + std::to_string(kSettingCount) +
                                                          ": j/k move, Space toggles, Esc closes";
        const int32_t last = grid.rows() - 1;
        grid.fill(last, grid.write(last, 0, shown(strip), CellStyle::Status), CellStyle::Status);
    }
}

} // namespace tavik
