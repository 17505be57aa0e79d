/*
 * Turns mesh data into interface vertices and indices, and keeps both between draws. SetMesh
 * raises a version number; Populate compares it and the scale with those of the last draw, calls
 * Rebuild when either differs, and copies the caches into the mesh it is given.
 */
#include "shell/ui/ui_mesh.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace ZeluCore {

void UIMeshData::Describe(engine::Type<UIMeshData>& type) {
    type.Field("vertices", &UIMeshData::vertices)
        .Field("uv", &UIMeshData::uv)
        .Field("colors", &UIMeshData::colors)
        .Field("triangles", &UIMeshData::triangles);
}

engine::Rect UIMeshData::Bounds() const {
    if (vertices.empty()) return {};
    // Starting from the first corner rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    engine::Vec2 low(vertices.front()), high(vertices.front());
    for (const engine::Vec3& vertex : vertices) {
        low = glm::min(low, engine::Vec2(vertex));
        high = glm::max(high, engine::Vec2(vertex));
    }
    return {low, high - low};
}

void UIMesh::Describe(engine::Type<UIMesh>& type) {
    type.Field("_mesh", &Self::_mesh).Field("_scale", &Self::_scale);
}

void UIMesh::SetMesh(UIMeshData mesh) {
    _mesh = std::move(mesh);
    // The version starts at 0 and the cache's mark at -1, so the first draw always builds. Writing
    // to `_mesh` directly does not raise the version.
    ++_meshVersion;
    engine::World::Current().SetDirty();
}

engine::Vec2 UIMesh::PreferredSize() const {
    // A zero size means that nothing has been built yet.
    if (_size != engine::Vec2(0)) return _size;
    return HasMesh() ? _mesh.Bounds().size * _scale : engine::Vec2(0);
}

engine::Color UIMesh::Recolored(std::size_t vertex) const {
    return _useMeshColors ? _mesh.colors[vertex] * _graphicColor : _graphicColor;
}

void UIMesh::Rebuild() const {
    // The colour and the flag must be set before the loop, since Recolored reads both; the flag
    // also keeps its index within the mesh's colours.
    _graphicColor = color;
    _useMeshColors = _mesh.colors.size() == _mesh.vertices.size();
    _size = _mesh.Bounds().size * _scale;
    _uiVertices.clear();
    for (std::size_t i = 0; i < _mesh.vertices.size(); ++i) {
        engine::ui::UIVertex vertex;
        vertex.position = engine::Vec2(_mesh.vertices[i] * _scale);
        vertex.uv = i < _mesh.uv.size() ? _mesh.uv[i] : engine::Vec2(0);
        vertex.color = Recolored(i);
        _uiVertices.push_back(vertex);
    }
}

void UIMesh::Populate(engine::ui::Mesh& mesh) const {
    mesh.Clear();
    if (!HasMesh()) return;
    const bool changed = _meshVersion != _lastMesh;
    _lastMesh = _meshVersion;
    const bool rescaled = _scale != _lastScale;
    _lastScale = _scale;
    if (rescaled || changed || _uiVertices.empty()) Rebuild();
    // Indices do not depend on the scale, so a rescale alone leaves them as they are.
    if (changed || _indices.empty()) {
        _indices.clear();
        const auto corners = static_cast<int>(_uiVertices.size());
        const auto& triangles = _mesh.triangles;
        // One or two numbers left over at the end are ignored: seven numbers give two triangles.
        for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
            // A triangle that names a corner the mesh lacks is left out: drawing it would read past the corners.
            const auto begin = triangles.begin() + static_cast<std::ptrdiff_t>(first);
            if (std::any_of(begin, begin + 3, [corners](int index) { return index < 0 || index >= corners; })) continue;
            for (auto at = begin; at != begin + 3; ++at) _indices.push_back(static_cast<std::uint32_t>(*at));
        }
    }
    // Rebuild has already taken the current colour, so this runs only for vertices kept from an
    // earlier draw.
    if (color != _graphicColor) {
        _graphicColor = color;
        for (std::size_t i = 0; i < _uiVertices.size(); ++i) _uiVertices[i].color = Recolored(i);
    }
    mesh.vertices = _uiVertices;
    mesh.indices = _indices;
}

}  // namespace ZeluCore
