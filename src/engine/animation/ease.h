#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace engine {

/// The shape of a tween's progress over its time. Each curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot
/// in between. The default of every tween is OutExpo.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress `t` in 0..1; `t` is clamped.
float Evaluate(Ease ease, float t);

constexpr auto EnumNames(Ease) {
    using E = Ease;
    return std::to_array<std::pair<std::string_view, Ease>>({
        {"Linear", E::Linear},           {"InSine", E::InSine},
        {"OutSine", E::OutSine},         {"InOutSine", E::InOutSine},
        {"InQuad", E::InQuad},           {"OutQuad", E::OutQuad},
        {"InOutQuad", E::InOutQuad},     {"InCubic", E::InCubic},
        {"OutCubic", E::OutCubic},       {"InOutCubic", E::InOutCubic},
        {"InQuart", E::InQuart},         {"OutQuart", E::OutQuart},
        {"InOutQuart", E::InOutQuart},   {"InQuint", E::InQuint},
        {"OutQuint", E::OutQuint},       {"InOutQuint", E::InOutQuint},
        {"InExpo", E::InExpo},           {"OutExpo", E::OutExpo},
        {"InOutExpo", E::InOutExpo},     {"InCirc", E::InCirc},
        {"OutCirc", E::OutCirc},         {"InOutCirc", E::InOutCirc},
        {"InBack", E::InBack},           {"OutBack", E::OutBack},
        {"InOutBack", E::InOutBack},     {"InElastic", E::InElastic},
        {"OutElastic", E::OutElastic},   {"InOutElastic", E::InOutElastic},
        {"InBounce", E::InBounce},       {"OutBounce", E::OutBounce},
        {"InOutBounce", E::InOutBounce},
    });
}

}  // namespace engine
