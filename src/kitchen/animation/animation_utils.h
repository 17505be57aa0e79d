#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace kitchen {

/// The game's standard moves, made of the engine's tweens. Times are seconds.
class AnimationUtils {
public:
    /// Something whose tweens run on one object.
    class IAnimateable {
    public:
        virtual ~IAnimateable() = default;
        virtual engine::Object& GetSceneNode() = 0;
    };
    /// Takes the values of a fade by its described method "OnUpdateCanvasGroupFade".
    class IGroupFadable : public IAnimateable {
    public:
        virtual void OnUpdateCanvasGroupFade(float value) = 0;
    };
    /// Takes the values of a fill by its described method "OnUpdateFillAmount".
    class IFillable : public IAnimateable {
    public:
        virtual void OnUpdateFillAmount(float value) = 0;
    };

    /// The alpha of the object's graphic (or sprite) jumps to `startFrom` and fades to `to`, linearly.
    static void AnimateFade(engine::Object& object, float startFrom = 0, float to = 1, float delay = 0,
                            float time = 0.2F);
    static void AnimateFade(IGroupFadable& fadable, float startFrom = 0, float to = 1, float delay = 0,
                            float time = 0.2F);
    /// Drops by `offsetY` at once, half faded, and rises back to where it was while fading in.
    static void AnimateFadeUp(engine::Object& object, float delay = 0, float startFrom = 0.5F, float offsetY = -50,
                              float time = 0.7F, float to = 1);
    static void AnimateFadeUp(engine::Object& object, engine::Vec3 endPos, bool islocal = false, float delay = 0,
                              float startFrom = 0.5F, float time = 0.7F, float to = 1);
    static void AnimateFadeUp(IGroupFadable& fadable, float delay = 0, float startFrom = 0.5F, float offsetY = -50,
                              float time = 0.7F, float to = 1);
    /// Grows from flat, overshooting a little.
    static void AnimatePopIn(engine::Object& object, float delay = 0, float time = 0.7F, float startFrom = 0,
                             float to = 1);
    /// Shakes along x and comes back exactly where it was; hosted on the object's first component.
    static void AnimateShake(engine::Object& object, int shakes = 6, float shakeSize = 20);
    static engine::Routine Shake(engine::Ref<engine::Object> object, int shakes, float shakeSize);
};

/// Fades a canvas group by the game's fade presets.
class CanvasGroupTween : public engine::Extends<CanvasGroupTween, engine::Component>,
                         public AnimationUtils::IGroupFadable {
public:
    static void Describe(engine::Type<CanvasGroupTween>& type);

    engine::Object& GetSceneNode() override { return object(); }
    void OnUpdateCanvasGroupFade(float value) override;

protected:
    void OnCreated() override;

private:
    engine::ui::CanvasGroup* canvasGroup_ = nullptr;
};

/// Small operations on engine types that the game's scenes share.
class ExtensionFunctions {
public:
};

}  // namespace kitchen
