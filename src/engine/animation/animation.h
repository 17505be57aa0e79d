#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/animation/systems.h"
#include "engine/scene/component.h"

namespace engine::animation {

/// The playing state of one clip of an `Animation`. Time is in seconds from the clip's start and keeps counting
/// through loops; setting it moves the clip there without firing the events in between.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const Clip> clip) : wrap(clip->wrap), clip_(std::move(clip)) {}

    const Clip& clip() const { return *clip_; }
    const std::string& name() const { return clip_->name; }
    float length() const { return clip_->length; }
    double time() const { return time_; }
    void SetTime(double seconds);
    /// Time over length: 0.5 is halfway through the first cycle, 1.5 halfway through the second.
    float normalizedTime() const;
    void SetNormalizedTime(float fraction);
    bool playing() const { return playing_; }
    /// Its share of the pose, 0 to 1: less than 1 only during a crossfade.
    float weight() const { return weight_; }

    /// Clip seconds per second of game time; 0 holds the clip where it is. A negative speed counts as 0.
    float speed = 1;
    WrapMode wrap;

private:
    friend class Animation;
    std::shared_ptr<const Clip> clip_;
    double time_ = 0;
    bool playing_ = false;
    bool at_start_ = true;  // events exactly at the current time are still due
    float weight_ = 1;
    float fade_ = 0;  // weight per second, towards 1 (positive) or 0 (negative); 0 when not fading
};

/// Plays keyframe clips on its object and the object's descendants, in the animation step of each frame, and
/// fires their frame events on its object's components, each exactly once as it is passed (several in one
/// frame when time jumps). Only one clip plays at a time: playing one stops the others, and a crossfade hands
/// over from them to it, blending their poses meanwhile.
///
/// Fields: `clip` (the default one), `clips` (the others), `playAutomatically` (plays `clip` whenever the
/// component is enabled). Clips are known by their names.
class Animation : public Extends<Animation, Component>, public Player {
public:
    static void Describe(Type<Animation>& type);

    std::shared_ptr<const Clip> clip;
    std::vector<std::shared_ptr<const Clip>> clips;
    bool playAutomatically = true;

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Plays a clip from its current time (0 unless set, or after it stopped), stopping the others; false
    /// (logged) for an unknown name. Playing a clip that plays already changes nothing.
    bool Play(std::string_view name);
    /// Plays a clip as `Play` does, but fades it in over `seconds` while the others fade out and then stop.
    bool CrossFade(std::string_view name, float seconds);
    /// Stops every clip and rewinds it; what the clips last set stays.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// The state of a clip by name, or null.
    AnimationState* State(std::string_view name);

protected:
    void OnEnabled() override;

private:
    void PlayNamed(const std::string& name) { Play(name); }
    void StopAll() { Stop(); }
    void Advance(double seconds) override;
    void SyncStates();
    static void Rewind(AnimationState& state);

    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine::animation

namespace engine {
using animation::Animation;
}
