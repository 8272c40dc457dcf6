// The engine's options beyond their table: the documents' copies and the persistent settings
// that set an option when they are loaded or changed.
#include "CommandEngine.h"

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
