/*
 * Puts sentences on labels by key, through the localization manager when there is one.
 */
#include "shell/windows/sentence.h"

#include "device/localization/localization_manager.h"
#include "device/localization/localized_text.h"

namespace ZeluCore {

void ShowSentence(engine::ui::Label& label, std::string_view key, std::string_view fallback,
                  const std::vector<std::string>& arguments) {
    if (LocalizationManager::instance) {
        LocalizeLabel(label, key, arguments);
    } else {
        // The fallback goes through the same formatting, so it can hold the same placeholders as
        // the localized sentence.
        label.SetText(FormatSentence(std::string(fallback), arguments));
    }
}

// Looks up each text's stored key again below `root`; without a manager the labels keep what they
// show.
void RefreshSentences(const engine::Object& root) {
    const auto* manager = LocalizationManager::instance;
    if (!manager) return;
    for (LocalizedText* text : root.GetAllInChildren<LocalizedText>(true)) {
        text->ChangeText(manager->GetLocalizedSentence(text->key));
    }
}

}  // namespace ZeluCore
