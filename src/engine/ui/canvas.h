#pragma once

#include <vector>

#include "engine/animation/fadable.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr auto EnumNames(RenderMode) {
    return std::to_array<std::pair<std::string_view, RenderMode>>(
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
         {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
         {"WorldSpace", RenderMode::WorldSpace}});
}

/// The root of an interface tree. An overlay canvas covers the screen above everything, and there one world unit
/// is one screen pixel; a camera canvas covers its camera's view and sorts with the world's sprites. A root
/// canvas sizes its rectangle to the screen divided by its scale factor.
class Canvas : public Extends<Canvas, Component> {
public:
    static void Describe(Type<Canvas>& type);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// A nested canvas sorts on its own only with this set.
    bool overrideSorting = false;
    /// Set by a scaler; world units per canvas unit.
    float scaleFactor = 1;

    /// The world's enabled root canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Roots();
    bool isRootCanvas() const;
    RectTransform& rectTransform() const { return static_cast<RectTransform&>(transform()); }
    /// The camera whose view a camera canvas covers: its own, else the main one; null for overlay.
    Camera* EffectiveCamera() const;

    /// Places and sizes a root canvas for the screen; the frame does this before input and before drawing.
    void Fit(Vec2 screen);
    /// From screen pixels (y up) to this canvas's world space, and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };
constexpr auto EnumNames(ScaleMode) {
    return std::to_array<std::pair<std::string_view, ScaleMode>>(
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
}
constexpr auto EnumNames(MatchMode) {
    return std::to_array<std::pair<std::string_view, MatchMode>>({{"MatchWidthOrHeight", MatchMode::MatchWidthOrHeight},
                                                                  {"Expand", MatchMode::Expand},
                                                                  {"Shrink", MatchMode::Shrink}});
}

/// Sets its canvas's scale factor from the screen size: constant, or so that a reference resolution fits by
/// width, height (`matchWidthOrHeight` 0 to 1, blended in log space), expanding or shrinking.
class CanvasScaler : public Extends<CanvasScaler, Component> {
public:
    static void Describe(Type<CanvasScaler>& type);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    float FactorFor(Vec2 screen) const;
};

/// Fades, and stops hits on, everything below it.
class CanvasGroup : public Extends<CanvasGroup, Component>, public Fadable {
public:
    static void Describe(Type<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value) override;
    float CurrentAlpha() const override { return alpha; }
};

/// The product of the canvas groups above an object: its alpha, and whether it can be hit and used.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object& object);

}  // namespace engine::ui
