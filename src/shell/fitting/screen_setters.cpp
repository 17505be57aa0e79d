/*
 * Holds the first-frame step shared by the screen setters, and two portrait setters built on it.
 * OnStart passes the screen type to the subclass's Apply, which here uses SlotOf to pick one of
 * three values and writes it to the object. The completion event comes after that, so its handlers
 * find the value already applied.
 */
#include "shell/fitting/screen_setters.h"

#include <string>

#include "engine/scene/transform.h"
#include "shell/utils/log.h"

namespace ZeluCore {

void ScreenSetter::OnStart() {
    const ScreenType type = Utils::GetScreenType();
    if (!Apply(type)) Utils::SystemLogError("No case found for screenType[" + std::string(ScreenTypeName(type)) + "]");
    if (OnApplyCompleted.HasHandlers()) OnApplyCompleted();
}

void ScreenSetter::SetScale(float scale) {
    transform().SetLocalScale(engine::Vec3(scale));
}

void ScreenSetter::SetPosition(engine::Vec2 position) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        rect->anchoredPosition = position;
    } else {
        transform().SetLocalPosition(engine::Vec3(position, 0));
    }
}

// Relies on the order of ScreenType: landscape types are 0 to 2 and portrait types 3 to 5, both
// from tablet to very long. Tall is 4, so its slot is 4 % 3 = 1.
int SlotOf(Orientation orientation, ScreenType type) {
    const bool landscape = ScreenTypeExtensionMethods::IsLandscape(type);
    // A type of neither orientation must leave here, or the next test would take it for portrait.
    if (!landscape && !ScreenTypeExtensionMethods::IsPortrait(type)) return -1;
    if (landscape != (orientation == Orientation::Landscape)) return -1;
    return static_cast<int>(type) % 3;
}

void SizeDeltaToPortraitScreen::Describe(engine::Type<SizeDeltaToPortraitScreen>& type) {
    type.Field("_tablet", &Self::_tablet).Field("_tall", &Self::_tall).Field("_veryTall", &Self::_veryTall);
}

bool SizeDeltaToPortraitScreen::Apply(ScreenType type) {
    const engine::Vec2 values[] = {_tablet, _tall, _veryTall};
    const int slot = SlotOf(Orientation::Portrait, type);
    if (slot < 0) return false;
    // A plain transform still reports true, so OnStart logs nothing.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->sizeDelta = values[slot];
    return true;
}

}  // namespace ZeluCore

namespace ZeluCore {

void LayoutGroupSpacingToScreenPortrait::Describe(engine::Type<LayoutGroupSpacingToScreenPortrait>& type) {
    type.Field("_spacingPortrait", &Self::_spacingPortrait)
        .Field("_spacingTall", &Self::_spacingTall)
        .Field("_spacingVeryTall", &Self::_spacingVeryTall);
}

void LayoutGroupSpacingToScreenPortrait::SetSpacing(float spacing) {
    // Looked up here and kept, so SetSpacing also works when called before OnStart.
    if (!_layoutGroup) _layoutGroup = object().Get<engine::ui::LinearLayoutGroup>();
    if (_layoutGroup) _layoutGroup->spacing = spacing;
}

bool LayoutGroupSpacingToScreenPortrait::Apply(ScreenType type) {
    const float values[] = {_spacingPortrait, _spacingTall, _spacingVeryTall};
    const int slot = SlotOf(Orientation::Portrait, type);
    if (slot < 0) return false;
    SetSpacing(values[slot]);
    return true;
}

}  // namespace ZeluCore
