/*
 * Turns an easing type or a list of keys into a value between two ends. Both ways share one form,
 * from + (to - from) * eased progress, so a curve that leaves 0..1 carries the value past its
 * ends. Types are looked up among the engine's curves, while custom curves are sampled from their
 * keys. Each way comes as a direct call and as a function object that keeps what it needs for
 * later calls.
 */
#include "kitchen/easing/easing_functions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/animation/ease.h"

namespace SimpleEasing {
namespace {

using engine::Ease;

// The engine's curves by the names the carousel's settings use.
Ease EngineEase(EasingTypes type) {
    using E = EasingTypes;
    switch (type) {
        case E::Linear:
            return Ease::Linear;
        case E::QuadraticIn:
            return Ease::InQuad;
        case E::QuadraticOut:
            return Ease::OutQuad;
        case E::QuadraticInOut:
            return Ease::InOutQuad;
        case E::QuarticIn:
            return Ease::InQuart;
        case E::QuarticOut:
            return Ease::OutQuart;
        case E::QuarticInOut:
            return Ease::InOutQuart;
        case E::QuinticIn:
            return Ease::InQuint;
        case E::QuinticOut:
            return Ease::OutQuint;
        case E::QuinticInOut:
            return Ease::InOutQuint;
        case E::CubicIn:
            return Ease::InCubic;
        case E::CubicOut:
            return Ease::OutCubic;
        case E::CubicInOut:
            return Ease::InOutCubic;
        case E::ExponentialIn:
            return Ease::InExpo;
        case E::ExponentialOut:
            return Ease::OutExpo;
        case E::ExponentialInOut:
            return Ease::InOutExpo;
        case E::CircularIn:
            return Ease::InCirc;
        case E::CircularOut:
            return Ease::OutCirc;
        case E::CircularInOut:
            return Ease::InOutCirc;
        case E::SinusoidalIn:
            return Ease::InSine;
        case E::SinusoidalOut:
            return Ease::OutSine;
        case E::SinusoidalInOut:
            return Ease::InOutSine;
        case E::ElasticIn:
            return Ease::InElastic;
        case E::ElasticOut:
            return Ease::OutElastic;
        case E::ElasticInOut:
            return Ease::InOutElastic;
        case E::BounceIn:
            return Ease::InBounce;
        case E::BounceOut:
            return Ease::OutBounce;
        case E::BounceInOut:
            return Ease::InOutBounce;
        case E::BackIn:
            return Ease::InBack;
        case E::BackOut:
            return Ease::OutBack;
        case E::BackInOut:
            return Ease::InOutBack;
    }
    // The switch has no default, so a number that matches no enumerator ends up here: BackInOut is
    // 30, so 31 throws.
    throw std::out_of_range("no easing curve for type[" + std::to_string(static_cast<int>(type)) + "]");
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
    // Without keys the progress comes back as it is, before the clamp below.
    if (keys.empty()) return t;
    t = std::clamp(t, 0.0F, 1.0F);
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const engine::Vec2 a = keys[i - 1];
        const engine::Vec2 b = keys[i];
        // Keys must be in time order, since the first key at or after t ends the segment. At t
        // 0.25 between (0, 0) and (1, 1), u is 0.25 and the smoothstep gives 0.0625 * 2.5 = 0.156.
        if (t <= b.x) {
            const float span = b.x - a.x;
            const float u = span > 0 ? (t - a.x) / span : 1;
            return a.y + (b.y - a.y) * u * u * (3 - 2 * u);
        }
    }
    return keys.back().y;
}

float EasingFunctions::Ease(EasingTypes type, float from, float to, float t) {
    return from + (to - from) * engine::Evaluate(EngineEase(type), t);
}

EaseFunction EasingFunctions::Function(EasingTypes type) {
    // Looked up before the closure is made, so a bad type throws here and not at the first step of
    // an animation.
    const engine::Ease ease = EngineEase(type);
    return [ease](float from, float to, float t) { return from + (to - from) * engine::Evaluate(ease, t); };
}

float EasingFunctions::CustomCurve(float from, float to, float t, const AnimationCurve& curve) {
    return from + (to - from) * curve.Evaluate(std::clamp(t, 0.0F, 1.0F));
}

EaseFunction EasingFunctions::AnimationCurveFunction(AnimationCurve curve) {
    // The closure owns the keys, so the caller's curve may change or go away.
    return [curve = std::move(curve)](float from, float to, float t) { return CustomCurve(from, to, t, curve); };
}

}  // namespace SimpleEasing
