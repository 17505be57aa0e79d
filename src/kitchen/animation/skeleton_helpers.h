#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine::skeleton {
class SkeletonView;
class SkeletonGraphic;
class Skin;
}  // namespace engine::skeleton

namespace kitchen {

/// One request to a skeleton: play an animation once, with actions at set times and one at its end.
struct AnimationsSetParams {
    using Action = std::function<void()>;

    AnimationsSetParams(std::string name, Action onComplete = {},
                        std::vector<std::pair<float, Action>> actionsAfterDurations = {})
        : AnimationName(std::move(name)),
          OnCompleteAction(std::move(onComplete)),
          ActionsAfterDurations(std::move(actionsAfterDurations)) {}

    std::string AnimationName;
    Action OnCompleteAction;
    /// Each action runs its number of seconds after the one before it.
    std::vector<std::pair<float, Action>> ActionsAfterDurations;
};

/// Skeleton sequences on track 0, waiting in game time.
class SkeletonAnimationUtils {
public:
    static engine::Routine PlayAnimations(engine::skeleton::SkeletonView& view, std::vector<AnimationsSetParams> sets);
    static engine::Routine PlayAnimationAndWait(engine::skeleton::SkeletonView& view, std::string name,
                                                std::vector<std::pair<float, AnimationsSetParams::Action>> actions);
    static float GetAnimationDuration(const engine::skeleton::SkeletonView& view, std::string_view name);
    static void LoopAnimation(engine::skeleton::SkeletonView& view, std::string_view name);
};

/// The base of animated characters drawn in a canvas: a composed skin, an idle timer that starts a random
/// animation now and then, and animation events that play the sound of their name.
class UISkeletonItemBase : public engine::Extends<UISkeletonItemBase, engine::Component> {
public:
    static void Describe(engine::Type<UISkeletonItemBase>& type);

    int _soundChannel = 0;

    engine::skeleton::SkeletonGraphic* SkeletonView() const { return view_; }

    virtual void Init(bool toRandomAnimate, float timeToRandomAnimate = 1.5F, std::string initialSkinName = "default");
    virtual void SetInitialAnimation() = 0;
    virtual void SetIdle();
    virtual void RandomAnimationSetActive(bool value);
    virtual void SetRandomAnimation();
    virtual void PlayAnimations(std::vector<AnimationsSetParams> sets);
    virtual void OnPlayAnimations() {}
    virtual void LoopAnimation(std::string_view name);
    virtual float GetAnimationDuration(std::string_view name) const;
    virtual void StopCurrentRoutine();
    virtual void AddSkin(std::string_view skinName);
    void SetSkin(std::shared_ptr<const engine::skeleton::Skin> skin);

protected:
    void OnUpdate() override;

private:
    engine::skeleton::SkeletonGraphic* view_ = nullptr;
    bool toRandomAnimate_ = false;
    bool isRandomAnimating_ = false;
    float timeToRandomAnimate_ = 1.5F;
    float randomAnimationTimer_ = 0;
    engine::RoutineHandle currentAnimationRoutine_;
    std::shared_ptr<engine::skeleton::Skin> skin_;
};

}  // namespace kitchen
