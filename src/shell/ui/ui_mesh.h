#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace ZeluCore {

/// A mesh as data: corners in the graphic's own units, their texture coordinates and colours, and triangles as
/// triples of corner numbers. The colours count only when there is one for every corner.
struct UIMeshData {
    static void Describe(engine::Type<UIMeshData>& type);

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;

    /// The corners' bounds in the plane.
    engine::Rect Bounds() const;
};

/// Draws any mesh as an interface graphic, `_scale` times its size, tinted by the graphic's colour, and asks a
/// layout for that size. The corners are built once per mesh and scale; a change of colour only recolours them,
/// and a redraw with nothing changed costs nothing.
class UIMesh : public engine::Extends<UIMesh, engine::ui::Graphic> {
public:
    static void Describe(engine::Type<UIMesh>& type);

    UIMeshData _mesh;
    float _scale = 1;

    /// Takes a new mesh; it is built at the next draw.
    void SetMesh(UIMeshData mesh);

    void Populate(engine::ui::Mesh& mesh) const override;
    /// The mesh's size as last built, else its bounds times the scale; nothing without a mesh.
    engine::Vec2 PreferredSize() const override;

private:
    bool HasMesh() const { return !_mesh.vertices.empty(); }
    void Rebuild() const;
    engine::Color Recolored(std::size_t vertex) const;

    // The draw caches; drawing changes nothing else.
    mutable std::vector<engine::ui::UIVertex> _uiVertices;
    mutable std::vector<std::uint32_t> _indices;
    mutable engine::Color _graphicColor = engine::kWhite;
    mutable bool _useMeshColors = false;
    mutable float _lastScale = 1;
    mutable int _lastMesh = -1;
    mutable engine::Vec2 _size{};
    /// Counts the meshes given, so that a cache knows which one it holds.
    int _meshVersion = 0;
};

}  // namespace ZeluCore
