/*
 * Builds colour gradients from lists or scene data and looks colours up in them. ReadValue accepts
 * three spellings and reduces them all to the same sorted list of keys, using Even when no places
 * are given. Evaluate searches that list and relies on its order, and Pick is Evaluate at a random
 * place.
 */
#include "engine/animation/gradient.h"

#include <algorithm>

#include "engine/scene/codec.h"

namespace engine::animation {

Gradient Gradient::Even(const std::vector<Color>& colors) {
    Gradient gradient;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Three colours land at 0, 0.5 and 1. A single colour goes to 0, which also avoids
        // dividing by zero.
        const float place = colors.size() > 1 ? static_cast<float>(i) / static_cast<float>(colors.size() - 1) : 0;
        gradient.keys.emplace_back(place, colors[i]);
    }
    return gradient;
}

Color Gradient::Evaluate(float place) const {
    if (keys.empty()) return kWhite;
    if (place <= keys.front().first) return keys.front().second;
    if (place >= keys.back().first) return keys.back().second;
    // The two checks above guarantee a key on either side of `place`, so both `next` and `next -
    // 1` can be dereferenced. Where two inner keys share a place, the later one's colour applies
    // there, which makes a hard step.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), place, [](float at, const auto& key) { return at < key.first; });
    const auto& [from_place, from] = *(next - 1);
    const auto& [to_place, to] = *next;
    const float span = to_place - from_place;
    return span > 0 ? from + (to - from) * ((place - from_place) / span) : to;
}

Color Gradient::Pick(std::mt19937& random) const {
    return Evaluate(std::uniform_real_distribution<float>(0, 1)(random));
}

void ReadValue(Gradient& to, const Json& value, ReadContext& context) {
    to.keys.clear();
    if (!json::IsArray(value)) {
        Color only;
        ReadValue(only, value, context);
        to = Gradient(only);
        return;
    }
    std::vector<Color> even;
    for (std::size_t i = 0; i < json::Size(value); ++i) {
        const Json& item = json::At(value, i);
        // A two-element list whose second element is also a number is not a placed key; it goes to
        // the colour reader as a whole.
        const bool placed = json::IsArray(item) && json::Size(item) == 2 && json::IsNumber(json::At(item, 0)) &&
                            !json::IsNumber(json::At(item, 1));
        if (placed) {
            std::pair<float, Color> key;
            ReadValue(key.first, json::At(item, 0), context);
            ReadValue(key.second, json::At(item, 1), context);
            // Equal places are accepted; only a step backwards is an error, and the keys read
            // before it stay.
            if (!to.keys.empty() && key.first < to.keys.back().first) {
                context.Error("a gradient's places go in order");
                return;
            }
            to.keys.push_back(key);
        } else {
            ReadValue(even.emplace_back(), item, context);
        }
    }
    if (!even.empty() && !to.keys.empty()) {
        context.Error("a gradient is a list of colours or of [place, colour] pairs, not both");
        return;
    }
    // An empty list gets here with no keys, so the gradient evaluates to white.
    if (!even.empty()) to = Gradient::Even(even);
}

}  // namespace engine::animation
