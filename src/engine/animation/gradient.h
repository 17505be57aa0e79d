#pragma once

#include <random>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace engine {
class ReadContext;
}

namespace engine::animation {

/// Colours along a line from 0 to 1, blending between keys; before the first key its colour, after the last
/// the last's. Scene data gives one colour, a list of colours spread evenly, or [place, colour] pairs in order.
/// With no keys it is white.
struct Gradient {
    std::vector<std::pair<float, Color>> keys;

    Gradient() = default;
    /// A colour is a gradient of one key, so that fields of gradients take plain colours.
    Gradient(Color only) : keys{{0.0F, only}} {}
    /// The colours spread evenly from 0 to 1.
    static Gradient Even(const std::vector<Color>& colors);

    Color Evaluate(float place) const;
    /// The colour at a random place.
    Color Pick(std::mt19937& random) const;
    bool operator==(const Gradient&) const = default;
};

void ReadValue(Gradient& to, const Json& value, ReadContext& context);

}  // namespace engine::animation

namespace engine {
using animation::Gradient;
}
