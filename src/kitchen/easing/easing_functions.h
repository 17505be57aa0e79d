#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace SimpleEasing {

/// The classic easing curves, numbered as scene data stores them.
enum class EasingTypes {
    Linear,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    CircularIn,
    CircularOut,
    CircularInOut,
    SinusoidalIn,
    SinusoidalOut,
    SinusoidalInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    BackInOut,
};

constexpr auto EnumNames(EasingTypes) {
    using E = EasingTypes;
    return std::to_array<std::pair<std::string_view, EasingTypes>>({
        {"Linear", E::Linear},
        {"QuadraticIn", E::QuadraticIn},
        {"QuadraticOut", E::QuadraticOut},
        {"QuadraticInOut", E::QuadraticInOut},
        {"QuarticIn", E::QuarticIn},
        {"QuarticOut", E::QuarticOut},
        {"QuarticInOut", E::QuarticInOut},
        {"QuinticIn", E::QuinticIn},
        {"QuinticOut", E::QuinticOut},
        {"QuinticInOut", E::QuinticInOut},
        {"CubicIn", E::CubicIn},
        {"CubicOut", E::CubicOut},
        {"CubicInOut", E::CubicInOut},
        {"ExponentialIn", E::ExponentialIn},
        {"ExponentialOut", E::ExponentialOut},
        {"ExponentialInOut", E::ExponentialInOut},
        {"CircularIn", E::CircularIn},
        {"CircularOut", E::CircularOut},
        {"CircularInOut", E::CircularInOut},
        {"SinusoidalIn", E::SinusoidalIn},
        {"SinusoidalOut", E::SinusoidalOut},
        {"SinusoidalInOut", E::SinusoidalInOut},
        {"ElasticIn", E::ElasticIn},
        {"ElasticOut", E::ElasticOut},
        {"ElasticInOut", E::ElasticInOut},
        {"BounceIn", E::BounceIn},
        {"BounceOut", E::BounceOut},
        {"BounceInOut", E::BounceInOut},
        {"BackIn", E::BackIn},
        {"BackOut", E::BackOut},
        {"BackInOut", E::BackInOut},
    });
}

/// A curve from `from` to `to` at progress t, which is clamped to 0..1.
using EaseFunction = std::function<float(float from, float to, float t)>;

/// A custom curve: progress 0..1 in, eased progress out. The default eases in and out between (0, 0) and (1, 1).
struct AnimationCurve {
    /// Points (time, value) in time order; between them the value follows a smoothstep.
    std::vector<engine::Vec2> keys{{0, 0}, {1, 1}};
    float Evaluate(float t) const;
};

class EasingFunctions {
public:
    static float Ease(EasingTypes type, float from, float to, float t);
    /// The curve of a type; a value outside the enumeration throws std::out_of_range.
    static EaseFunction Function(EasingTypes type);
    static float CustomCurve(float from, float to, float t, const AnimationCurve& curve);
    static EaseFunction AnimationCurveFunction(AnimationCurve curve);
};

}  // namespace SimpleEasing
