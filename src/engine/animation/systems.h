#pragma once

// The per-world state of this module: the tweens and the components that play clips, both stepped in the
// world's animation phase, tweens first.

#include <memory>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class Component;
}

namespace engine::animation {

/// Frames add up 1/60 s at a time and fall a hair short of round times (six make 0.0999...): times closer than
/// this count as equal wherever a step decides whether a moment has come.
inline constexpr double kTimeSlack = 1e-6;

struct TweenState;

/// A component that advances and samples its clips each animation step.
class Player {
public:
    virtual ~Player() = default;
    virtual void Advance(double seconds) = 0;
};

struct Systems {
    std::vector<std::shared_ptr<TweenState>> tweens;
    std::vector<Ref<Component>> players;

    /// The current world's, made and hooked into its frame on first use.
    static Systems& Get();
    /// The current world's when it has been made; null otherwise, or when no world exists.
    static Systems* Find();

    /// Adds a player once; it is skipped while inactive and dropped when it dies.
    void AddPlayer(Component& player);
    void Step(double seconds);
};

void StepTweens(std::vector<std::shared_ptr<TweenState>>& tweens, double seconds);

}  // namespace engine::animation
