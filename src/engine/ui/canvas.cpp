/*
 * Sizes root canvases to the screen or to a camera's view, converts points between screen and
 * world, and combines the settings of nested groups. Enabled root canvases are listed per world,
 * added when enabled and removed when disabled. Fit takes its factor from an enabled CanvasScaler
 * on the same object and writes the canvas's rect and scale from it.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/pointer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::ui {
namespace {

// Kept by the world, so that a world made after another never sees the canvases of the first.
struct RootCanvases {
    explicit RootCanvases(World& /*world*/) {}
    // Pointers that own nothing; OnDisabled must take a canvas out before it goes away.
    std::vector<Canvas*> list;
};

std::vector<Canvas*>& EnabledRoots() {
    return World::Current().Extension<RootCanvases>().list;
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("renderMode", &Self::renderMode)
        .Field("worldCamera", &Self::worldCamera)
        .Field("sortingLayerName", &Self::sortingLayerName)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("overrideSorting", &Self::overrideSorting);
}

const std::vector<Canvas*>& Canvas::Roots() {
    return EnabledRoots();
}

bool Canvas::isRootCanvas() const {
    const Object* up = object().parent();
    // The search starts at the parent, so a canvas does not find itself.
    return !up || !up->GetInParent<Canvas>();
}

void Canvas::OnEnabled() {
    if (isRootCanvas()) EnabledRoots().push_back(this);
    EventSystem::Of(World::Current());
    World::Current().SetDirty();
}

void Canvas::OnDisabled() {
    // Done without asking whether this is a root, as the parent may have changed since enabling;
    // for a canvas not in the list it does nothing.
    std::erase(EnabledRoots(), this);
    World::Current().SetDirty();
}

Camera* Canvas::EffectiveCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* own = worldCamera.Get()) return own;
    // This can be null as well, and callers then treat the canvas like an overlay, with world
    // units equal to screen pixels.
    return Camera::main();
}

void Canvas::Fit(Vec2 screen) {
    // Nested and world-space canvases keep the rect they were given.
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    if (const auto* scaler = object().Get<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleFactor = scaler->FactorFor(screen);
    }
    auto& rect = rectTransform();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5F, 0.5F};
    rect.SetLocalEulerAngles({0, 0, 0});
    Camera* camera = EffectiveCamera();
    if (!camera) {
        // Size times scale gives the screen again: 1920 by 1080 at factor 1.5 is 1280 by 720
        // units, centred at (960, 540).
        rect.sizeDelta = screen / scaleFactor;
        rect.anchoredPosition = screen * 0.5F;
        rect.SetLocalScale({scaleFactor, scaleFactor, 1});
        return;
    }
    // A camera canvas covers the camera's view; its units keep the screen's proportions.
    const Rect view = camera->ViewRect(screen);
    // For a view 10 high on 1080 pixels this is about 0.00926; at factor 1.5 the 720 units then
    // span 10 world units.
    const float world_per_pixel = view.size.y / screen.y;
    const float scale = scaleFactor * world_per_pixel;
    rect.sizeDelta = screen / scaleFactor;
    rect.anchoredPosition = view.Center();
    rect.SetLocalScale({scale, scale, 1});
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const Camera* camera = EffectiveCamera();
    return camera ? camera->ScreenToWorld(screen, World::Current().screenSize()) : screen;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const Camera* camera = EffectiveCamera();
    return camera ? camera->WorldToScreen(world, World::Current().screenSize()) : world;
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("uiScaleMode", &Self::uiScaleMode)
        .Field("scaleFactor", &Self::scaleFactor)
        .Field("referenceResolution", &Self::referenceResolution)
        .Field("screenMatchMode", &Self::screenMatchMode)
        .Field("matchWidthOrHeight", &Self::matchWidthOrHeight);
}

float CanvasScaler::FactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        // A factor that is not positive becomes 1, since Fit divides by the result.
        return scaleFactor > 0 ? scaleFactor : 1;
    }
    // A 1920 by 1080 screen against 800 by 600 gives 2.4 and 1.8. Expand takes 1.8, so the canvas
    // is no smaller than the reference either way; Shrink takes 2.4, so it is no larger.
    const Vec2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
        case MatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case MatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case MatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at t = 0.5 give 1,
    // where a plain mean gives 1.25.
    return std::pow(2.0F, Lerp(std::log2(ratio.x), std::log2(ratio.y), t));
}

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Field("alpha", &Self::alpha)
        .Field("interactable", &Self::interactable)
        .Field("blocksRaycasts", &Self::blocksRaycasts)
        .Field("ignoreParentGroups", &Self::ignoreParentGroups);
}

// Stores the value unclamped and marks the world dirty, which writing the field directly does not
// do.
void CanvasGroup::SetAlpha(float value) {
    alpha = value;
    World::Current().SetDirty();
}

GroupState GroupStateOf(const Object& object) {
    GroupState state;
    for (const Object* at = &object; at; at = at->parent()) {
        const auto* group = at->Get<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, while one group that says no
        // settles either flag.
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Comes after the group's own values are applied, so it cuts off only the groups above. A
        // disabled group is skipped earlier and cuts off nothing.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
