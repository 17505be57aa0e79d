#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

/// One corner of an interface mesh, in the graphic's own space (units of its rectangle).
struct UIVertex {
    Vec2 position{};
    Vec2 uv{};
    Color color{};
};

/// The triangles a graphic draws; every three indices name one triangle.
struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// A quad from its four corners, counter-clockwise from the bottom left.
    void AddQuad(const UIVertex& bl, const UIVertex& br, const UIVertex& tr, const UIVertex& tl);
    /// An upright quad covering `rect` with the texture part `uv`.
    void AddRect(const Rect& rect, const Rect& uv, Color color);
    bool empty() const { return indices.empty(); }
};

}  // namespace engine::ui
