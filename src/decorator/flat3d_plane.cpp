/*
 * Projects a turned rectangle onto a flat quad and draws it with perspective-correct texturing.
 * `Init` or the scene supplies the configuration, `OnChange` turns it into mesh, material values
 * and collider points, and `Record` sends the result to the draw list. Setters and the texture
 * scale fixes change only the configuration, so `OnChange` has to follow them before anything is
 * seen. The last pivot built with is kept between rebuilds, so that a pivot change can be made up
 * for by moving the object.
 */
#include "decorator/flat3d_plane.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Flat3D {
namespace {

// Corners bottom-left, top-left, top-right, bottom-right, as two triangles.
constexpr std::array<engine::Vec2, 4> kBaseUv{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
constexpr std::array<std::uint32_t, 6> kTriangles{0, 1, 3, 1, 2, 3};
// Compared with a squared length, so it stands for a pivot change of 0.00001.
constexpr float kPivotEpsilon = 1e-10F;

/// The plane's turn: about z first, then x, then y.
engine::Vec3 Rotate(engine::Vec3 point, engine::Vec3 degrees) {
    // `glm::rotate` multiplies on the right, so the turn written last reaches the point first.
    // Swapping these lines changes the plane's pose.
    glm::mat4 turn(1);
    turn = glm::rotate(turn, glm::radians(degrees.y), {0, 1, 0});
    turn = glm::rotate(turn, glm::radians(degrees.x), {1, 0, 0});
    turn = glm::rotate(turn, glm::radians(degrees.z), {0, 0, 1});
    return engine::Vec3(turn * glm::vec4(point, 1));
}

// Zero means off: the keyword goes, while the last value stays in `floats`. A nonzero amount sets
// both.
void SetSwitch(PlaneMaterial& material, const char* keyword, const char* value, float amount) {
    if (amount != 0) {
        material.keywords.insert(keyword);
        material.floats[value] = amount;
    } else {
        material.keywords.erase(keyword);
    }
}

}  // namespace

std::shared_ptr<const engine::Sprite> PlaneMaterial::MainTexture() const {
    const auto found = textures.find(MAIN_TEXTURE);
    return found == textures.end() ? nullptr : found->second;
}

void Flat3DPlane::Describe(engine::Type<Flat3DPlane>& type) {
    type.Field("_name", &Self::_name)
        .Field("_size", &Self::_size)
        .Field("_rotation", &Self::_rotation)
        .Field("_scale2D", &Self::_scale2D)
        .Field("_offset", &Self::_offset)
        .Field("_pivot", &Self::_pivot)
        .Field("_cameraDistance", &Self::_cameraDistance)
        .Field("_texture", &Self::_texture)
        .Field("_textureScale", &Self::_textureScale)
        .Field("_textureOffset", &Self::_textureOffset)
        .Field("_textureBondPatternOffset", &Self::_textureBondPatternOffset)
        .Field("_textureHeightXOffset", &Self::_textureHeightXOffset)
        .Field("_updatePolygonCollider", &Self::_updatePolygonCollider)
        .Field("sortingLayerName", &Self::_sortingLayerName)
        .Field("sortingOrder", &Self::_sortingOrder)
        .Field("color", &Self::_color)
        .Method("OnChange", &Self::OnChange)
        .Method("FixTextureScaleX", &Self::FixTextureScaleX)
        .Method("FixTextureScaleY", &Self::FixTextureScaleY);
}

void Flat3DPlane::OnCreated() {
    // A plane laid out in a scene is built as it was configured there.
    if (!_mesh) _mesh = std::make_shared<PlaneMesh>();
    if (!_material) _material = _sharedMaterial;
    // Has to come before `OnChange`: it makes the last pivot equal to the configured one, so a
    // plane laid out with a pivot other than the centre isn't shifted when it is created.
    LinkToCurrentAssets();
    OnChange();
}

void Flat3DPlane::Init(engine::Vec2 size, engine::Vec3 rotation, engine::Vec2 scale2D, engine::Vec2 pivot,
                       engine::Vec2 offset, float cameraDistance, engine::Vec2 textureScale, engine::Vec2 textureOffset,
                       float textureBondPatternOffset, bool updatePolygonCollider,
                       std::shared_ptr<const engine::Sprite> texture, std::shared_ptr<PlaneMaterial> material) {
    // Without a material of its own the plane takes the shared one. If that is null too, it
    // returns before any field has changed.
    if (!material) material = _sharedMaterial;
    if (!material) {
        engine::log::Error("sharedMaterial is null! Please assign a material before calling this method.");
        return;
    }
    _size = size;
    _rotation = rotation;
    _scale2D = scale2D;
    _pivot = pivot;
    _offset = offset;
    _cameraDistance = cameraDistance;
    _textureScale = textureScale;
    _textureOffset = textureOffset;
    _textureBondPatternOffset = textureBondPatternOffset;
    _updatePolygonCollider = updatePolygonCollider;
    _material = std::move(material);
    _texture = texture ? std::move(texture) : _material->MainTexture();
    // The new mesh is empty, and `Record` draws nothing until `OnChange` fills it. The last pivot
    // is left alone, so that call also moves the object if the pivot differs.
    _mesh = std::make_shared<PlaneMesh>();
}

void Flat3DPlane::LinkToCurrentAssets() {
    // The mesh and material it draws are already its own; what is left is to start from the pivot as it is.
    if (!_material) _material = _sharedMaterial;
    _lastPivot = _pivot;
}

// Only the ratio of the two results matters. A square picture on a 20 by 10 plane gives (2, 1):
// two repeats across for one up. A 200 by 100 picture on a square plane gives (100, 200), half as
// many across as up. With no texture, the picture counts as square.
engine::Vec2 Flat3DPlane::GoodScaleRatio() const {
    const engine::Vec2 pixels = _texture ? _texture->size() : engine::Vec2{1, 1};
    const float w = pixels.x, h = pixels.y;
    if (_size.x == _size.y) return {h, w};
    return {_size.x > _size.y ? _size.x / _size.y * h / w : 1.0F, _size.y > _size.x ? _size.y / _size.x * w / h : 1.0F};
}

void Flat3DPlane::FixTextureScaleX() {
    const engine::Vec2 r = GoodScaleRatio();
    // The old x cancels out, leaving y * r.x / r.y; y itself is kept.
    _textureScale.x *= (r.x / r.y) / (_textureScale.x / _textureScale.y);
}

void Flat3DPlane::FixTextureScaleY() {
    const engine::Vec2 r = GoodScaleRatio();
    _textureScale.y *= (r.y / r.x) / (_textureScale.y / _textureScale.x);
}

void Flat3DPlane::OnChange() {
    if (!_mesh || !_material) return;
    // Values that can't be projected leave the previous mesh, material and last pivot as they
    // were, so a pivot change still pending is applied by the next rebuild that passes.
    if (_size.x <= 0 || _size.y <= 0 || _cameraDistance <= 0 || _scale2D.x <= 0 || _scale2D.y <= 0) return;
    // Negative scales pass and mirror the picture.
    if (_textureScale.x == 0 || _textureScale.y == 0) return;

    const engine::Vec2 half = _size * 0.5F;
    std::array<engine::Vec3, 4> corners{{{_offset.x - half.x, _offset.y - half.y, 0},
                                         {_offset.x - half.x, _offset.y + half.y, 0},
                                         {_offset.x + half.x, _offset.y + half.y, 0},
                                         {_offset.x + half.x, _offset.y - half.y, 0}}};

    // A new pivot moves the object by the projected shift of the corners, so that the plane stays where it is seen.
    const engine::Vec2 moved = _pivot - _lastPivot;
    if (glm::dot(moved, moved) >= kPivotEpsilon) {
        const engine::Vec2 worldScale = transform().lossyScale();
        const engine::Vec3 at = transform().localPosition();
        // With size 10, distance 10 and scales of 1, a pivot going from 0.5 to 1 moves the object
        // by 0.5 * 10 / 10 = 0.5. The corners of an unturned plane shift back by 5 / 10 = 0.5, so
        // the two cancel.
        transform().SetLocalPosition(
            engine::Vec3{at.x + moved.x * _size.x * worldScale.x * _scale2D.x / _cameraDistance,
                         at.y + moved.y * _size.y * worldScale.y * _scale2D.y / _cameraDistance, at.z});
    }
    _lastPivot = _pivot;

    // Zero for a centred pivot. It is taken off before the turn, so the plane rotates about its
    // pivot.
    const engine::Vec2 shift = (_pivot - 0.5F) * _size;
    PlaneMesh& mesh = *_mesh;
    mesh.vertices.assign(4, {});
    mesh.uv.assign(4, {});
    for (std::size_t i = 0; i < corners.size(); ++i) {
        engine::Vec3 corner = corners[i];
        corner.x -= shift.x;
        corner.y -= shift.y;
        corner = Rotate(corner, _rotation);
        // Corners at or behind the pinhole are left to the one who configures the plane.
        const float w = corner.z + _cameraDistance;
        const engine::Vec2 uv = kBaseUv[i] * _textureScale + _textureOffset;
        // Dividing by the depth makes far corners draw closer together. An unturned corner at x =
        // 5 and distance 10 lands at 0.5; its u of 1 is stored as 0.1 beside 1 / w = 0.1, and
        // dividing them gives 1 again.
        mesh.uv[i] = {uv.x / w, uv.y / w, 1 / w};
        mesh.vertices[i] = {corner.x / w * _scale2D.x, corner.y / w * _scale2D.y, 0};
    }
    mesh.triangles.assign(kTriangles.begin(), kTriangles.end());
    // Starts from a real corner, not from zero, so a quad lying away from the origin doesn't get
    // bounds stretched to it.
    engine::Vec2 low{mesh.vertices[0]}, high{mesh.vertices[0]};
    for (const auto& vertex : mesh.vertices) {
        low = glm::min(low, engine::Vec2(vertex));
        high = glm::max(high, engine::Vec2(vertex));
    }
    mesh.bounds = engine::Rect::Between(low, high);

    // `Record` takes its picture from the material, so a new `_texture` shows only after this
    // line. A null one leaves the plane undrawn.
    _material->textures[PlaneMaterial::MAIN_TEXTURE] = _texture;
    SetSwitch(*_material, PlaneMaterial::BOND_PATTERN_KEYWORD, PlaneMaterial::BOND_PATTERN_VALUE,
              _textureBondPatternOffset);
    SetSwitch(*_material, PlaneMaterial::HEIGHT_X_KEYWORD, PlaneMaterial::HEIGHT_X_VALUE, _textureHeightXOffset);

    if (_updatePolygonCollider) {
        if (auto* collider = object().Get<engine::physics::PolygonCollider2D>()) {
            std::vector<engine::Vec2> points;
            points.reserve(mesh.vertices.size());
            // The corners run around the quad's edge, so they serve as the outline in the same
            // order, in the object's own space.
            for (const auto& vertex : mesh.vertices) points.emplace_back(vertex.x, vertex.y);
            collider->SetPoints(std::move(points));
        }
    }
}

std::pair<engine::SortKey, engine::SortKey> Flat3DPlane::SortKeys() const {
    return engine::SortKeysOf(object(), _sortingLayerName, _sortingOrder);
}

void Flat3DPlane::Record(engine::DrawList& list) const {
    if (!_mesh || _mesh->vertices.size() != 4 || !_material) return;
    const auto texture = _material->MainTexture();
    if (!texture) return;
    // The texture's own corners within its picture, carried through the same divide as the plane's coordinates.
    const engine::Rect area = texture->uv();
    const engine::Affine world = transform().WorldMatrix();
    std::array<engine::render::Vertex, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vec3 uvq = _mesh->uv[i];
        vertices[i].position = world.Point(engine::Vec2(_mesh->vertices[i]));
        // The picture's corner is scaled by 1 / w to match the coordinates already divided. With
        // an area from 0.25 to 0.75, u = 1 and w = 10, this gives 0.025 + 0.1 * 0.5 = 0.075, and
        // dividing by q = 0.1 yields 0.75, the area's far edge.
        vertices[i].uv = area.min * uvq.z + engine::Vec2(uvq.x, uvq.y) * area.size;
        vertices[i].q = uvq.z;
        vertices[i].color = _color;
    }
    list.Draw(&texture->texture(), vertices, _mesh->triangles);
}

}  // namespace Flat3D
