/*
 * Adapts interface objects to the screen's shape when they are created or started. Three of the
 * components choose an offset, a scale or an anchored position by asking whether the screen is
 * wide or very wide. The two background components instead share Cover, which works from the
 * aspect ratios of screen and picture; one turns its result into a scale, the other keeps it as a
 * size.
 */
#include "kitchen/fitting/game_fitters.h"

#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "shell/utils/screen.h"

namespace kitchen {
namespace {

namespace Utils = ZeluCore::Utils;

// Null when the object's transform is not a RectTransform, so callers test the result before use.
engine::RectTransform* RectOf(engine::Component& component) {
    return dynamic_cast<engine::RectTransform*>(&component.transform());
}

// Stretches the rectangle over its parent and widens it along the axis the picture's shape asks for; the length
// it reaches along that axis, and whether that axis is the width.
std::pair<float, bool> Cover(engine::RectTransform& rect, const engine::Sprite& sprite) {
    // On the scene's first frame the canvas has not taken the screen's size yet; lay it out now so that the
    // cover is measured against the parent's real rectangle.
    engine::World::Current().Extension<engine::ui::LayoutSystem>().Run();
    // With the anchors on the parent's corners and no sizeDelta, the size read below is the
    // parent's own.
    rect.anchoredPosition = {0, 0};
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    const float screen = Utils::GetScreenAspectRatio();
    const float picture = sprite.size().x / sprite.size().y;
    const engine::Vec2 size = rect.size();
    if (screen < picture) {
        // The picture is relatively wider than the screen, so the height stays and the width
        // grows. With screen 1.5, picture 2 and a 1500 by 1000 parent, 500 is added, giving 2000
        // by 1000.
        rect.sizeDelta.x += (picture / screen - 1) * size.x;
        return {rect.size().x, true};
    }
    rect.sizeDelta.y += (screen / picture - 1) * size.y;
    return {rect.size().y, false};
}

}  // namespace

void WideScreenPositioner::Describe(engine::Type<WideScreenPositioner>& type) {
    type.Field("positionWide", &Self::positionWide).Field("positionVaryWide", &Self::positionVaryWide);
}

void WideScreenPositioner::OnCreated() {
    // Very wide is tested first, so it wins if a screen counts as both; any other screen gets a
    // zero offset.
    const engine::Vec2 offset = Utils::IsVeryWideScreen() ? positionVaryWide
                                : Utils::IsWideScreen()   ? positionWide
                                                          : engine::Vec2{};
    const engine::Vec3 at = transform().localPosition();
    transform().SetLocalPosition(engine::Vec3(at.x + offset.x, at.y + offset.y, at.z));
}

void WideScreenScaler::Describe(engine::Type<WideScreenScaler>& type) {
    type.Field("scaleWide", &Self::scaleWide)
        .Field("scaleVaryWide", &Self::scaleVaryWide)
        .Field("changeAnchoredPosition", &Self::changeAnchoredPosition);
}

void WideScreenScaler::OnCreated() {
    const bool veryWide = Utils::IsVeryWideScreen();
    // Ordinary screens keep the position and scale they already have.
    if (!veryWide && !Utils::IsWideScreen()) return;
    if (auto* rect = RectOf(*this); rect && changeAnchoredPosition) rect->anchoredPosition *= scaleWide;
    transform().SetLocalScale(transform().localScale() * (veryWide ? scaleVaryWide : scaleWide));
}

void AnchoredPositionToScreen::Describe(engine::Type<AnchoredPositionToScreen>& type) {
    type.Field("_regular", &Self::_regular).Field("_wide", &Self::_wide).Field("_veryWide", &Self::_veryWide);
}

void AnchoredPositionToScreen::OnStart() {
    if (auto* rect = RectOf(*this)) {
        rect->anchoredPosition = Utils::IsVeryWideScreen() ? _veryWide : Utils::IsWideScreen() ? _wide : _regular;
    }
}

void ExpandBgByScale::OnStart() {
    auto* rect = RectOf(*this);
    auto* image = object().Get<engine::ui::Image>();
    if (!rect || !image || !image->sprite) return;
    const auto [length, alongWidth] = Cover(*rect, *image->sprite);
    // Cover's length is already taken, so the anchors can now meet at the centre, where the native
    // size no longer depends on the parent. A length of 2000 over a native width of 1000 gives
    // scale 2 on both axes.
    rect->anchorMin = rect->anchorMax = {0.5F, 0.5F};
    image->SetNativeSize();
    const float native = alongWidth ? image->sprite->size().x : image->sprite->size().y;
    rect->SetLocalScale({length / native, length / native, 1});
}

void ExpandBgBySizeDelta::OnStart() {
    auto* rect = RectOf(*this);
    auto* image = object().Get<engine::ui::Image>();
    if (!rect || !image || !image->sprite) return;
    // A centred pivot makes the length that Cover adds spread evenly to both sides.
    rect->pivot = {0.5F, 0.5F};
    Cover(*rect, *image->sprite);
    rect->SetLocalScale({1, 1, 1});
}

void RegisterFitters() {
    engine::Registry::Add<WideScreenPositioner>("WideScreenPositioner");
    engine::Registry::Add<WideScreenScaler>("WideScreenScaler");
    engine::Registry::Add<AnchoredPositionToScreen>("AnchoredPositionToScreen");
    engine::Registry::Add<ExpandBgByScale>("ExpandBgByScale");
    engine::Registry::Add<ExpandBgBySizeDelta>("ExpandBgBySizeDelta");
}

}  // namespace kitchen
