#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace ZeluCore {

/// Sets a default scale per orientation when created, then multiplies it by a factor for long and very long
/// screens; a factor of 0 or less is no factor. A square screen changes nothing.
class TransformScaler : public engine::Extends<TransformScaler, engine::Component> {
public:
    static void Describe(engine::Type<TransformScaler>& type);

    float _scaleDefaultLandscape = 1;
    float _scaleDefaultPortrait = 1;
    float _scaleWide = 0;
    float _scaleVeryWide = 0;
    float _scaleTall = 0;
    float _scaleVeryTall = 0;

protected:
    void OnCreated() override;
};

/// The directions a fit covers: both, the width, or the height.
enum class EffectType { XY = 0, X = 1, Y = 2 };
constexpr auto EnumNames(EffectType) {
    return std::to_array<std::pair<std::string_view, EffectType>>(
        {{"XY", EffectType::XY}, {"X", EffectType::X}, {"Y", EffectType::Y}});
}

/// Scales an element to cover the screen. A rectangle is scaled against `_screen` (the root canvas when none is
/// set): `XY` fits the height and then grows until the width is covered too, `Y` fits the height, `X` only widens.
/// A sprite is scaled against the main camera's view: `XY` stretches, or covers with `_keepAspectRatio`; `X` and
/// `Y` set one axis. Depth scale stays.
class ZeluCoreFitToScreen : public engine::Extends<ZeluCoreFitToScreen, engine::Component> {
public:
    static void Describe(engine::Type<ZeluCoreFitToScreen>& type);

    bool _initiateInStart = false;
    EffectType _effectType = EffectType::XY;
    engine::Ref<engine::RectTransform> _screen;
    bool _keepAspectRatio = false;

    void Fit();

protected:
    void OnStart() override;

private:
    void FitRect(engine::RectTransform& rect);
    void FitSprite();
};

/// Hands its children over when it is created: to its own parent, or to the scene's roots, keeping where they are
/// in the world; then destroys itself if asked.
class ZeluCoreDetachChildrenOnAwake : public engine::Extends<ZeluCoreDetachChildrenOnAwake, engine::Component> {
public:
    static void Describe(engine::Type<ZeluCoreDetachChildrenOnAwake>& type);

    bool _setParentToOwnParent = false;
    bool _destroyAfterDetach = false;

protected:
    void OnCreated() override;
};

}  // namespace ZeluCore
