/*
 * Leaves ageing points behind a moving object and turns them into a strip of triangles. Enabling
 * the component signs it up as a player; each animation step then ages, drops and adds points, and
 * Record builds the mesh anew from a copy of them. The points stay oldest first, which both the
 * distance test and the mesh rely on.
 */
#include "engine/animation/trail_renderer.h"

#include <algorithm>

#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::animation {

void TrailRenderer::Describe(Type<TrailRenderer>& type) {
    type.Field("time", &Self::time)
        .Field("startWidth", &Self::startWidth)
        .Field("endWidth", &Self::endWidth)
        .Field("startColor", &Self::startColor)
        .Field("endColor", &Self::endColor)
        .Field("minVertexDistance", &Self::minVertexDistance)
        .Field("emitting", &Self::emitting)
        .Field("sprite", &Self::sprite)
        .Field("sortingLayerName", &Self::sortingLayerName)
        .Field("sortingOrder", &Self::sortingOrder)
        .Method("Clear", &Self::Clear);
}

void TrailRenderer::OnEnabled() {
    // AddPlayer ignores a component it already holds, so enabling again does not make the trail
    // age twice as fast.
    Systems::Get().AddPlayer(*this);
}

void TrailRenderer::Clear() {
    points_.clear();
    World::Current().SetDirty();
}

void TrailRenderer::Advance(double seconds) {
    // Ageing comes before adding, so a point left in this step starts at age 0.
    for (auto& point : points_) point.age += static_cast<float>(seconds);
    std::erase_if(points_, [this](const Point& point) { return point.age >= time; });
    const Vec2 here = transform().position();
    // The back of the list is the newest point. With no points left, one is placed whatever the
    // distance.
    if (emitting && (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)) {
        points_.push_back({here, 0});
    }
}

std::pair<SortKey, SortKey> TrailRenderer::SortKeys() const {
    return SortKeysOf(object(), sortingLayerName, sortingOrder);
}

void TrailRenderer::Record(DrawList& list) const {
    // While it emits, the object itself is the head, wherever it has moved since the last point.
    std::vector<Point> line = points_;
    const Vec2 head = transform().position();
    if (emitting && (line.empty() || line.back().position != head)) line.push_back({head, 0});
    // A ribbon needs two points, and the age is divided by `time` below.
    if (line.size() < 2 || time <= 0) return;
    const Rect uv = sprite ? sprite->uv() : Rect{{0, 0}, {1, 1}};
    std::vector<render::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after; at
        // either end the point stands in for the missing one.
        const Vec2 before = line[i > 0 ? i - 1 : i].position;
        const Vec2 after = line[i + 1 < line.size() ? i + 1 : i].position;
        const Vec2 along = after - before;
        const float length = glm::length(along);
        // The direction turned a quarter: (3, 0) gives (0, 1). Coinciding neighbours have no
        // direction, so up is used instead of dividing by zero.
        const Vec2 side = length > 0 ? Vec2{-along.y, along.x} / length : Vec2{0, 1};
        // 0 is fresh and 1 is expired. With time 0.5, an age of 0.25 gives 0.5, so widths 1 to 0
        // make `half` 0.25.
        const float life = std::clamp(line[i].age / time, 0.0F, 1.0F);
        const float half = (startWidth + (endWidth - startWidth) * life) / 2;
        const Color color = startColor + (endColor - startColor) * life;
        const float u = uv.Max().x - uv.size.x * life;
        vertices.push_back({line[i].position + side * half, {u, uv.Max().y}, color});
        vertices.push_back({line[i].position - side * half, {u, uv.min.y}, color});
        if (i == 0) continue;
        // The first vertex of the previous pair. At i = 1 there are four vertices, so this is 0
        // and the triangles are 0, 1, 3 and 0, 3, 2.
        const auto last = static_cast<std::uint32_t>(vertices.size()) - 4;
        indices.insert(indices.end(), {last, last + 1, last + 3, last, last + 3, last + 2});
    }
    list.Draw(sprite ? &sprite->texture() : nullptr, vertices, indices);
}

}  // namespace engine::animation
