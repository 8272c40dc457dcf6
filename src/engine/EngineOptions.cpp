// The engine's options beyond their table and its persistent settings: the documents' copies,
// and loading, writing and applying the settings, some of which set an option.
#include "CommandEngine.h"
#include "config/SettingsStore.h"

namespace tavik {

namespace {

/// The settings that give an option its value.
struct SettingOption {
    SettingId setting;
    OptionId option;
};

constexpr SettingOption kSettingOptions[] = {
    {SettingId::Ignorecase, OptionId::Ignorecase},
    {SettingId::Smartcase, OptionId::Smartcase},
    {SettingId::Hlsearch, OptionId::Hlsearch},
    {SettingId::Incsearch, OptionId::Incsearch},
};

} // namespace

DocumentOptions& CommandEngine::documentOptions(HostDocument* document) {
    for (DocumentOptionsEntry& entry : documentOptions_) {
        if (entry.document.get() == document) {
            return *entry.options;
        }
    }
    documentOptions_.push_back(DocumentOptionsEntry{HostRef<HostDocument>::share(document),
                                                    std::make_unique<DocumentOptions>(options_)});
    return *documentOptions_.back().options;
}

int32_t CommandEngine::loadSettings() {
    const int32_t error = tavik::loadSettings(*settings_, *platform_);
    for (const SettingRow& row : kSettingTable) {
        applySetting(row.index, settings_->settingOn(row.index));
    }
    return error;
}

int32_t CommandEngine::writeSetting(SettingId id, bool value) {
    const int32_t error = tavik::writeSetting(*settings_, *platform_, id, value);
    applySetting(id, value);
    return error;
}

void CommandEngine::applySetting(SettingId id, bool value) {
    settings_->setSetting(id, value);
    for (const SettingOption& row : kSettingOptions) {
        if (row.setting == id) {
            options_.setValue(row.option, value);
        }
    }
    if (id == SettingId::Hlsearch) {
        view_.highlightSuspended = false;
    } else if (id == SettingId::DefaultWinClipboard) {
        registers_.setUnnamedIsClipboard(value);
    }
}

} // namespace tavik
