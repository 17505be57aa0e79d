/*
 * Turns linear progress into eased progress with one closed formula per curve. Evaluate clamps its
 * input, answers the two ends itself and then switches on the curve, passing powers and bounces to
 * the helpers in the unnamed namespace. The formulas for the in-out curves split at 0.5, and their
 * halves have to meet there at 0.5. Nothing is kept between calls, so a result depends on the
 * arguments alone.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158F;
constexpr float kBackInOut = kBack * 1.525F;
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5F;

float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}

// The in curve of a power; out and in-out follow from it.
float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

// The in curve turned about its centre, 1 - in(1 - t): with power 2, t = 0.5 gives 0.75 where
// InPower gives 0.25.
float OutPower(float t, int power) {
    return 1 - std::pow(1 - t, static_cast<float>(power));
}

// The factor 2^(power - 1) brings the first half to 0.5 at the middle. With power 3 that is 4 *
// 0.125 = 0.5, and the second half starts from 1 - 1 / 2, the same value.
float InOutPower(float t, int power) {
    return t < 0.5F ? std::pow(2.0F, static_cast<float>(power - 1)) * InPower(t, power)
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    // The ends are answered before the switch because some formulas only come near them: InExpo at
    // 0 would give 2^-10, about 0.001, and OutExpo at 1 about 0.999.
    if (t == 0 || t == 1) return t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0F, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0F, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5F ? std::pow(2.0F, 20 * t - 10) / 2 : (2 - std::pow(2.0F, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5F ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            // The result is negative while t is below kBack / (kBack + 1), about 0.63, so callers
            // must accept values outside 0..1.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5F ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // The 10.75 sets the phase so that the curve arrives at 1: at t = 1 the angle is -0.75
            // * 2 pi / 3 = -pi / 2, whose sine is -1.
            return -std::pow(2.0F, 10 * t - 10) * std::sin((t * 10 - 10.75F) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0F, -10 * t) * std::sin((t * 10 - 0.75F) * kElasticPeriod) + 1;
        case Ease::InOutElastic:
            return t < 0.5F ? -(std::pow(2.0F, 20 * t - 10) * std::sin((20 * t - 11.125F) * kElasticInOutPeriod)) / 2
                            : std::pow(2.0F, -20 * t + 10) * std::sin((20 * t - 11.125F) * kElasticInOutPeriod) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5F ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Every enumerator returns above, so only a value outside the enumeration gets here, and it is
    // treated as linear.
    return t;
}

}  // namespace engine
