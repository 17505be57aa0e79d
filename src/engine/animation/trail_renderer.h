#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/systems.h"
#include "engine/graphics/drawing.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

namespace engine::animation {

/// A ribbon behind its object as it moves through the world: a point is left wherever the object has moved
/// `minVertexDistance` units since the last one, and lives `time` seconds. Along the ribbon, from the object
/// back to the oldest point, the width goes from `startWidth` to `endWidth` and the colour from `startColor` to
/// `endColor`; `sprite` (plain colour without one) is stretched along it. It sorts with sprites by its layer
/// and order.
class TrailRenderer : public Extends<TrailRenderer, Component>, public WorldDrawable, public Player {
public:
    static void Describe(Type<TrailRenderer>& type);

    float time = 0.5F;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = kWhite;
    Color endColor = kWhite.WithAlpha(0);
    float minVertexDistance = 0.1F;
    /// Whether it leaves new points; the old ones still fade.
    bool emitting = true;
    std::shared_ptr<const Sprite> sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Forgets every point left so far.
    void Clear();
    std::size_t pointCount() const { return points_.size(); }

    std::pair<SortKey, SortKey> SortKeys() const override;
    void Record(DrawList& list) const override;

protected:
    void OnEnabled() override;

private:
    struct Point {
        Vec2 position{};
        float age = 0;
    };
    void Advance(double seconds) override;

    std::vector<Point> points_;  // oldest first
};

}  // namespace engine::animation

namespace engine {
using animation::TrailRenderer;
}
