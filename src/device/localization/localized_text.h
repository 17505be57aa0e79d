#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "device/localization/localization_types.h"
#include "device/localization/rtl_utils.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine::ui {
class Label;
}

namespace ZeluCore {

/// Puts the sentence of `key` in the chosen language on the label of its object when it is created: in the font
/// that language needs, and reordered for right-to-left languages unless `ignoreRTL`. The label's own style is
/// taken when the component is made and comes back whenever the font type changes.
class LocalizedText : public engine::Extends<LocalizedText, engine::Component> {
public:
    static void Describe(engine::Type<LocalizedText>& type);

    bool ignoreRTL = false;
    std::string key;
    RTLUtils::RTLData rtlData;
    engine::Ref<engine::ui::Label> text;
    engine::ui::FontStyle defaultFontStyle = engine::ui::FontStyle::Normal;
    /// The font type the label wears; labels are authored in `English`.
    FontType fontType = FontType::English;

    void ChangeText(const LocalizedSentence& sentence) { ChangeText(sentence.sentence, sentence.fontType); }
    void ChangeText(const std::string& txt, FontType requestFontType);

protected:
    void OnCreated() override;

private:
    void BindLabel();
};

/// The rich-text twin of `LocalizedText`, kept for the scenes that carry it; it changes nothing.
class LocalizedRichText : public engine::Extends<LocalizedRichText, engine::Component> {
public:
    static void Describe(engine::Type<LocalizedRichText>& type);

    bool ignoreRTL = false;
    std::string key;
    std::vector<std::string> formats;
    RTLUtils::RTLData rtlData;
    bool changeFontToLangauge = false;
    bool isInputField = false;
    bool ignoreCurrentFont = false;
};

/// The sentence with "{0}", "{1}"... replaced by the arguments.
std::string FormatSentence(std::string sentence, const std::vector<std::string>& arguments);

/// Shows the sentence of `key`, formatted with the arguments, on a label as `LocalizedText` would, adding one
/// to the label's object when it has none.
void LocalizeLabel(engine::ui::Label& label, std::string_view key, const std::vector<std::string>& arguments);

}  // namespace ZeluCore
