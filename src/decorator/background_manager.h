#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "decorator/catalogue.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace BackgroundMaker {

class BackgroundMakerThumb;

/// The stored look of the room: the model of each side's walls and floor, -1 for the room's own.
struct BackgroundData {
    int DataVersion = 1;
    int RightWallItemModelID = -1;
    int LeftWallItemModelID = -1;
    int RightFloorItemModelID = -1;
    int LeftFloorItemModelID = -1;
};
std::string WriteBackgroundData(const BackgroundData& data);
std::optional<BackgroundData> ReadBackgroundData(std::string_view text);

/// The walls and floors of the room's two sides: their paint and floor, the hidden copies that the painting tools
/// reveal, and their saved state.
class BackgroundMakerBackgroundManager : public engine::Extends<BackgroundMakerBackgroundManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerBackgroundManager>& type);

    void Init();
    void SaveBackgroundState();
    void LoadBackgroundState();

    const WorldCore::ItemModel* RightWallItemModel() const { return _rightWallItemModel; }
    const WorldCore::ItemModel* LeftWallItemModel() const { return _leftWallItemModel; }
    const WorldCore::ItemModel* RightFloorItemModel() const { return _rightFloorItemModel; }
    const WorldCore::ItemModel* LeftFloorItemModel() const { return _leftFloorItemModel; }
    engine::SpriteRenderer* RightWall() const;
    engine::SpriteRenderer* LeftWall() const;

private:
    using Renderers = std::vector<engine::Ref<engine::SpriteRenderer>>;
    /// The hidden copies show only while a tool reveals them.
    void SetRevealVisible(bool visible);
    void SetColor(bool isRight, bool isReveal);
    void SetTexture(bool isRight, bool isReveal, bool isWall);
    void OnThumbPicked(BackgroundMakerThumb& thumb);
    void OnDelete();
    void OnToolEndDrag(CategoryType category, bool painted, engine::Transform* relevant);
    void OnResetScene();
    /// The tint a paint lays down: its colour for a swatch paint, none for a pattern.
    static engine::Color TintOf(const WorldCore::ItemModel& model);

    Renderers _rightWalls, _leftWalls, _rightRevealWalls, _leftRevealWalls;
    engine::Ref<engine::SpriteRenderer> _rightFloor, _leftFloor, _rightRevealFloor, _leftRevealFloor;
    engine::Camera* _camera = nullptr;
    engine::Color _currentColor = engine::kWhite;
    std::shared_ptr<const engine::Sprite> _defaultWallTexture, _defaultFloorTexture;
    std::shared_ptr<const engine::Sprite> _currentWallTexture, _currentFloorTexture;
    /// The model last pulled or tapped, and its category: a tool's stroke applies it only to its own kind of
    /// surface.
    const WorldCore::ItemModel* _currentItemModel = nullptr;
    CategoryType _currentItemCategory = CategoryType::None;
    const WorldCore::ItemModel* _rightWallItemModel = nullptr;
    const WorldCore::ItemModel* _leftWallItemModel = nullptr;
    const WorldCore::ItemModel* _rightFloorItemModel = nullptr;
    const WorldCore::ItemModel* _leftFloorItemModel = nullptr;
};

}  // namespace BackgroundMaker
