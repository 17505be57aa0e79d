#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/drawing.h"
#include "engine/scene/component.h"

namespace engine {
class Sprite;
}

namespace Flat3D {

/// What a plane is drawn with: its picture under "_MainTex", and the switches and values its drawing reads.
struct PlaneMaterial {
    static constexpr const char* MAIN_TEXTURE = "_MainTex";
    static constexpr const char* BOND_PATTERN_KEYWORD = "USE_BOND_PATTERN_OFFSET";
    static constexpr const char* BOND_PATTERN_VALUE = "_BondPatternOffset";
    static constexpr const char* HEIGHT_X_KEYWORD = "USE_HEIGHT_X_OFFSET";
    static constexpr const char* HEIGHT_X_VALUE = "_HeightXOffset";

    std::map<std::string, std::shared_ptr<const engine::Sprite>> textures;
    std::set<std::string> keywords;
    std::map<std::string, float> floats;

    std::shared_ptr<const engine::Sprite> MainTexture() const;
};

/// Four corners in the plane's own space, and their texture coordinates with the depth in the third component:
/// (u / w, v / w, 1 / w), which the drawing divides back for each pixel.
struct PlaneMesh {
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec3> uv;
    std::vector<std::uint32_t> triangles;
    engine::Rect bounds{};
};

/// A textured rectangle drawn as if it were a plane turned in space and seen through a pinhole, yet kept a flat
/// four-cornered mesh, so that it sorts and collides like any other flat thing. Its configuration comes from the
/// scene; `OnChange` rebuilds the mesh from it, and can keep a polygon collider in the quad's shape.
class Flat3DPlane : public engine::Extends<Flat3DPlane, engine::Component>, public engine::WorldDrawable {
public:
    static void Describe(engine::Type<Flat3DPlane>& type);

    const std::string& Name() const { return _name; }
    void Init(engine::Vec2 size, engine::Vec3 rotation, engine::Vec2 scale2D, engine::Vec2 pivot, engine::Vec2 offset,
              float cameraDistance, engine::Vec2 textureScale, engine::Vec2 textureOffset,
              float textureBondPatternOffset, bool updatePolygonCollider, std::shared_ptr<const engine::Sprite> texture,
              std::shared_ptr<PlaneMaterial> material);
    /// Takes the mesh and material it draws now as its own, and the pivot as the one last built with.
    void LinkToCurrentAssets();
    /// Changes one texture scale so that the picture's pixels are square on the plane.
    void FixTextureScaleX();
    void FixTextureScaleY();
    void OnChange();

    const std::shared_ptr<PlaneMesh>& Mesh() const { return _mesh; }
    /// The material the plane is drawn with when it is given none.
    void SetSharedMaterial(std::shared_ptr<PlaneMaterial> material) { _sharedMaterial = std::move(material); }
    engine::Vec2 TextureScale() const { return _textureScale; }
    void SetPivot(engine::Vec2 pivot) { _pivot = pivot; }

    std::pair<engine::SortKey, engine::SortKey> SortKeys() const override;
    void Record(engine::DrawList& list) const override;

protected:
    void OnCreated() override;

private:
    engine::Vec2 GoodScaleRatio() const;

    std::string _name;
    engine::Vec2 _size{10, 10};
    engine::Vec3 _rotation{0, 0, 0};
    engine::Vec2 _scale2D{1, 1};
    engine::Vec2 _offset{0, 0};
    engine::Vec2 _pivot{0.5F, 0.5F};
    float _cameraDistance = 10;
    std::shared_ptr<const engine::Sprite> _texture;
    engine::Vec2 _textureScale{1, 1};
    engine::Vec2 _textureOffset{0, 0};
    float _textureBondPatternOffset = 0;
    float _textureHeightXOffset = 0;
    bool _updatePolygonCollider = false;
    std::shared_ptr<PlaneMesh> _mesh;
    std::shared_ptr<PlaneMaterial> _material;
    engine::Vec2 _lastPivot{0.5F, 0.5F};

    std::shared_ptr<PlaneMaterial> _sharedMaterial = std::make_shared<PlaneMaterial>();
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    engine::Color _color = engine::kWhite;
};

}  // namespace Flat3D
