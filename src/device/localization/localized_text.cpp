/*
 * Fills labels with sentences in the chosen language. A LocalizedText looks up its own key when
 * created, while LocalizeLabel takes the key and arguments from its caller; both end in
 * ChangeText, which settles font and style before it sets the text.
 */
#include "device/localization/localized_text.h"

#include "device/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace ZeluCore {

void LocalizedText::Describe(engine::Type<LocalizedText>& type) {
    type.Field("ignoreRTL", &Self::ignoreRTL).Field("key", &Self::key).Field("rtlData", &Self::rtlData);
}

void LocalizedRichText::Describe(engine::Type<LocalizedRichText>& type) {
    type.Field("ignoreRTL", &Self::ignoreRTL)
        .Field("key", &Self::key)
        .Field("formats", &Self::formats)
        .Field("rtlData", &Self::rtlData)
        .Field("changeFontToLangauge", &Self::changeFontToLangauge)
        .Field("isInputField", &Self::isInputField)
        .Field("ignoreCurrentFont", &Self::ignoreCurrentFont);
}

void LocalizedText::BindLabel() {
    // Binding once matters: a second pass could record a style that a language's font has set as
    // the authored one.
    if (text) return;
    text = engine::Ref<engine::ui::Label>(object().Get<engine::ui::Label>());
    // The authored style, which a change of font type returns to; without it a bold label would lose its
    // weight when a language's font with a normal default style comes and goes.
    if (text) defaultFontStyle = text->fontStyle;
}

void LocalizedText::OnCreated() {
    BindLabel();
    if (!LocalizationManager::instance) return;
    ChangeText(LocalizationManager::instance->GetLocalizedSentence(key));
}

void LocalizedText::ChangeText(const std::string& txt, FontType requestFontType) {
    BindLabel();
    if (!text) return;
    const auto* manager = LocalizationManager::instance;
    // A fresh label counts as English, so an English sentence leaves its authored font and style
    // untouched.
    if (requestFontType != fontType) {
        text->fontStyle = defaultFontStyle;
        fontType = requestFontType;
        // The font must be in place before GetRTLText runs, since line breaking there measures
        // words in the label's current style.
        if (manager) manager->ChangeFont(*text, fontType);
    }
    if (!ignoreRTL) {
        text->SetText(RTLUtils::GetRTLText(txt, &rtlData, text.Get()));
        return;
    }
    text->SetText(txt);
    if (rtlData.align) {
        // With reordering off, the side follows the chosen language and not the text; without a
        // manager, Unknown counts as left to right.
        const int language = manager ? manager->currentLanguage.systemLanguage : SystemLanguage::Unknown;
        RTLUtils::Aligned(language != SystemLanguage::Arabic && language != SystemLanguage::Hebrew, *text);
    }
}

std::string FormatSentence(std::string sentence, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own mark
        // can't loop forever. "{0} of {1}" with "3" and "10" gives "3 of 10"; a mark without an
        // argument stays.
        for (auto at = sentence.find(mark); at != std::string::npos;
             at = sentence.find(mark, at + arguments[i].size())) {
            sentence.replace(at, mark.size(), arguments[i]);
        }
    }
    return sentence;
}

void LocalizeLabel(engine::ui::Label& label, std::string_view key, const std::vector<std::string>& arguments) {
    const auto* manager = LocalizationManager::instance;
    auto* localized = label.object().Get<LocalizedText>();
    if (!localized) localized = &label.object().Add<LocalizedText>();
    localized->key = std::string(key);
    const LocalizedSentence sentence =
        manager ? manager->GetLocalizedSentence(key) : LocalizedSentence{std::string(key), FontType::English};
    // Arguments go in before ChangeText, because reordering could reverse or mirror the marks and
    // must see the whole sentence.
    localized->ChangeText(FormatSentence(sentence.sentence, arguments), sentence.fontType);
}

}  // namespace ZeluCore
