#include "engine/ui/mesh.h"

namespace engine::ui {

void Mesh::AddQuad(const UIVertex& bl, const UIVertex& br, const UIVertex& tr, const UIVertex& tl) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bl, br, tr, tl});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Mesh::AddRect(const Rect& rect, const Rect& uv, Color color) {
    const Vec2 a = rect.min, b = rect.Max();
    const Vec2 ua = uv.min, ub = uv.Max();
    AddQuad({a, ua, color}, {{b.x, a.y}, {ub.x, ua.y}, color}, {b, ub, color}, {{a.x, b.y}, {ua.x, ub.y}, color});
}

}  // namespace engine::ui
