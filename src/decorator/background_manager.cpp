/*
 * Keeps the look of both sides' walls and floors: a picked thumb fills the current colour and
 * sprites and shows them on the reveal copies, and the end of a painted tool stroke puts that same
 * look on one side and notes its model. SetColor and SetTexture read the look from the _current
 * fields, so a caller fills those first. Only the four noted models are saved, by ID. Loading
 * finds them again through the thumbs manager, which the controller starts before this one.
 */
#include "decorator/background_manager.h"

#include <nlohmann/json.hpp>

#include "decorator/background_maker_manager.h"
#include "decorator/constants.h"
#include "decorator/reset_popup.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/storage/preferences.h"
#include "shell/utils/prefs.h"

namespace BackgroundMaker {

// The ordered object writes the keys in the order set here; a plain nlohmann::json would sort them
// by name. The names have to match those in ReadBackgroundData, where a key that isn't found
// quietly becomes its fallback.
std::string WriteBackgroundData(const BackgroundData& data) {
    nlohmann::ordered_json json;
    json["DataVersion"] = data.DataVersion;
    json["RightWallItemModelID"] = data.RightWallItemModelID;
    json["LeftWallItemModelID"] = data.LeftWallItemModelID;
    json["RightFloorItemModelID"] = data.RightFloorItemModelID;
    json["LeftFloorItemModelID"] = data.LeftFloorItemModelID;
    return json.dump();
}

// Parsing with exceptions off turns broken text into a discarded value, which is no object, so it
// ends in nullopt just like valid JSON of another kind, such as [1].
std::optional<BackgroundData> ReadBackgroundData(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // One bad field doesn't spoil the rest: a missing key, a value that is no number or one that
    // WholeInt turns down gives that field's fallback. With "7" in quotes for the left wall, that
    // wall reads as -1 and the other sides keep their IDs.
    const auto number = [&json](const char* key, int fallback) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_number()) return fallback;
        return engine::WholeInt(found->get<double>()).value_or(fallback);
    };
    BackgroundData data;
    // A missing version reads as 0, not as the struct's default of 1, so unversioned text isn't
    // mistaken for version 1.
    data.DataVersion = number("DataVersion", 0);
    data.RightWallItemModelID = number("RightWallItemModelID", -1);
    data.LeftWallItemModelID = number("LeftWallItemModelID", -1);
    data.RightFloorItemModelID = number("RightFloorItemModelID", -1);
    data.LeftFloorItemModelID = number("LeftFloorItemModelID", -1);
    return data;
}

void BackgroundMakerBackgroundManager::Describe(engine::Type<BackgroundMakerBackgroundManager>& type) {
    type.Field("_rightWalls", &Self::_rightWalls)
        .Field("_leftWalls", &Self::_leftWalls)
        .Field("_rightRevealWalls", &Self::_rightRevealWalls)
        .Field("_leftRevealWalls", &Self::_leftRevealWalls)
        .Field("_rightFloor", &Self::_rightFloor)
        .Field("_leftFloor", &Self::_leftFloor)
        .Field("_rightRevealFloor", &Self::_rightRevealFloor)
        .Field("_leftRevealFloor", &Self::_leftRevealFloor);
}

engine::SpriteRenderer* BackgroundMakerBackgroundManager::RightWall() const {
    return _rightWalls.empty() ? nullptr : _rightWalls.front().Get();
}

engine::SpriteRenderer* BackgroundMakerBackgroundManager::LeftWall() const {
    return _leftWalls.empty() ? nullptr : _leftWalls.front().Get();
}

// A flagged model with no colours comes out white: the list is tested before front(), which needs
// at least one entry.
engine::Color BackgroundMakerBackgroundManager::TintOf(const WorldCore::ItemModel& model) {
    return model.IsSecondSprite && !model.Colors.empty() ? model.Colors.front() : engine::kWhite;
}

void BackgroundMakerBackgroundManager::SetRevealVisible(bool visible) {
    for (const auto* walls : {&_rightRevealWalls, &_leftRevealWalls}) {
        for (const auto& wall : *walls) {
            if (wall) wall->SetEnabled(visible);
        }
    }
    for (const auto* floor : {&_rightRevealFloor, &_leftRevealFloor}) {
        if (*floor) (*floor)->SetEnabled(visible);
    }
}

void BackgroundMakerBackgroundManager::SetColor(bool isRight, bool isReveal) {
    const Renderers& walls =
        isRight ? (isReveal ? _rightRevealWalls : _rightWalls) : (isReveal ? _leftRevealWalls : _leftWalls);
    for (const auto& wall : walls) {
        if (wall) wall->SetColor(_currentColor);
    }
}

void BackgroundMakerBackgroundManager::SetTexture(bool isRight, bool isReveal, bool isWall) {
    if (isWall) {
        const Renderers& walls =
            isRight ? (isReveal ? _rightRevealWalls : _rightWalls) : (isReveal ? _leftRevealWalls : _leftWalls);
        for (const auto& wall : walls) {
            if (wall) wall->SetSprite(_currentWallTexture);
        }
        return;
    }
    const auto& floor =
        isRight ? (isReveal ? _rightRevealFloor : _rightFloor) : (isReveal ? _leftRevealFloor : _leftFloor);
    if (floor) floor->SetSprite(_currentFloorTexture);
}

// The order matters: the sprites the room starts with are kept as defaults before
// LoadBackgroundState replaces them, because OnDelete and OnResetScene go back to them. Loading
// first would make the saved paint the default.
void BackgroundMakerBackgroundManager::Init() {
    auto* manager = BackgroundMakerManager::Instance();
    _camera = manager ? manager->Camera() : nullptr;
    if (auto* wall = RightWall()) _defaultWallTexture = _currentWallTexture = wall->sprite;
    if (_rightFloor) _defaultFloorTexture = _currentFloorTexture = _rightFloor->sprite;
    Listen(BackgroundMakerThumb::OnThumbBeginDragAction, [this](BackgroundMakerThumb& thumb) { OnThumbPicked(thumb); });
    Listen(BackgroundMakerThumb::OnThumbClickAction, [this](BackgroundMakerThumb& thumb) { OnThumbPicked(thumb); });
    Listen(BackgroundMakerThumb::OnDeleteAction, [this] { OnDelete(); });
    Listen(BackgroundMakerTool::OnToolEndDragAction,
           [this](CategoryType category, bool painted, engine::Transform* relevant, bool) {
               // The reveal copies are hidden after every stroke, also one that painted nothing,
               // since OnThumbPicked may have shown them.
               if (painted) OnToolEndDrag(category, painted, relevant);
               SetRevealVisible(false);
           });
    Listen(BackgroundMakerResetPopupManager::OnResetSceneAction, [this] { OnResetScene(); });
    SetRevealVisible(false);
    LoadBackgroundState();
}

void BackgroundMakerBackgroundManager::LoadBackgroundState() {
    const std::string text = ZeluCore::Utils::Prefs().GetString(BackgroundMakerConstants::BACKGROUND_DATA_KEY);
    if (text.empty()) return;
    const auto data = ReadBackgroundData(text);
    if (!data) {
        engine::log::Error("The saved walls and floor could not be read; the room keeps its own look");
        return;
    }
    if (data->DataVersion != BackgroundMakerConstants::BACKGROUND_DATA_VERSION) return;
    auto* manager = BackgroundMakerManager::Instance();
    auto* thumbs = manager ? manager->ThumbsManager() : nullptr;
    if (!thumbs) return;
    // A side whose model is gone keeps the room's own look; the others still come back.
    const auto wall = [&](int id, bool isRight) {
        const auto* model = id == -1 ? nullptr : thumbs->GetItemModel(CategoryType::Paint, id);
        if (!model) return;
        (isRight ? _rightWallItemModel : _leftWallItemModel) = model;
        _currentColor = TintOf(*model);
        _currentWallTexture = model->ItemSprite;
        SetColor(isRight, false);
        SetTexture(isRight, false, true);
    };
    const auto floor = [&](int id, bool isRight) {
        const auto* model = id == -1 ? nullptr : thumbs->GetItemModel(CategoryType::Floor, id);
        if (!model) return;
        (isRight ? _rightFloorItemModel : _leftFloorItemModel) = model;
        _currentFloorTexture = model->ItemSprite;
        SetTexture(isRight, false, false);
    };
    wall(data->RightWallItemModelID, true);
    wall(data->LeftWallItemModelID, false);
    floor(data->RightFloorItemModelID, true);
    floor(data->LeftFloorItemModelID, false);
}

// Runs for a tap and for the start of a drag alike, and changes only the reveal copies, on both
// sides; the real surfaces wait for OnToolEndDrag. A thumb of any other category leaves the last
// paint or floor picked in place.
void BackgroundMakerBackgroundManager::OnThumbPicked(BackgroundMakerThumb& thumb) {
    const auto* model = thumb.ItemModel();
    if (!model) return;
    if (IsSurface(thumb.CategoryType())) SetRevealVisible(true);
    if (thumb.CategoryType() == CategoryType::Floor) {
        _currentItemModel = model;
        _currentItemCategory = CategoryType::Floor;
        _currentFloorTexture = model->ItemSprite;
        SetTexture(true, true, false);
        SetTexture(false, true, false);
    } else if (thumb.CategoryType() == CategoryType::Paint) {
        _currentItemModel = model;
        _currentItemCategory = CategoryType::Paint;
        // LoadBackgroundState has no thumb and works out the tint with TintOf, so the two rules
        // have to agree for a saved wall to come back in the colour it was painted.
        _currentColor = thumb.IsColor() ? thumb.Color() : engine::kWhite;
        _currentWallTexture = model->ItemSprite;
        for (const bool right : {true, false}) {
            SetColor(right, true);
            SetTexture(right, true, true);
        }
    }
}

void BackgroundMakerBackgroundManager::OnToolEndDrag(CategoryType category, bool painted, engine::Transform* relevant) {
    // A stroke lays down only the look picked for its own kind of surface.
    if (!painted || !_currentItemModel || category != _currentItemCategory) return;
    // With no surface given, the camera decides the side: x above 0 is right, while 0 itself
    // counts as left.
    const bool isRightInView = _camera && _camera->transform().position().x > 0;
    if (category == CategoryType::Floor) {
        const bool isRight = relevant ? (_rightFloor && relevant == &_rightFloor->transform()) : isRightInView;
        SetTexture(isRight, false, false);
        (isRight ? _rightFloorItemModel : _leftFloorItemModel) = _currentItemModel;
        return;
    }
    // Starts as right only when no surface is given and the camera is on the right; otherwise the
    // loop must find the surface among the right walls. A side can have several walls, and a hit
    // on one paints them all.
    bool isRight = !relevant && isRightInView;
    for (const auto& wall : _rightWalls) {
        if (wall && relevant == &wall->transform()) isRight = true;
    }
    SetColor(isRight, false);
    SetTexture(isRight, false, true);
    (isRight ? _rightWallItemModel : _leftWallItemModel) = _currentItemModel;
}

// Clears the category now open, on both sides at once; a category other than Paint or Floor
// changes nothing here.
void BackgroundMakerBackgroundManager::OnDelete() {
    auto* manager = BackgroundMakerManager::Instance();
    const CategoryType category = manager ? manager->GetCategoryType() : CategoryType::None;
    if (category == CategoryType::Paint) {
        _currentColor = engine::kWhite;
        _currentWallTexture = _defaultWallTexture;
        for (const bool right : {true, false}) {
            SetColor(right, false);
            SetTexture(right, false, true);
        }
        // A null model is saved as -1, so the cleared walls also come back in their own look after
        // a reload.
        _rightWallItemModel = _leftWallItemModel = nullptr;
    } else if (category == CategoryType::Floor) {
        _currentFloorTexture = _defaultFloorTexture;
        SetTexture(true, false, false);
        SetTexture(false, false, false);
        _rightFloorItemModel = _leftFloorItemModel = nullptr;
    }
}

// Unlike OnDelete this takes walls and floors together, whatever the category. The stored text
// stays as it was until SaveBackgroundState next runs.
void BackgroundMakerBackgroundManager::OnResetScene() {
    _currentColor = engine::kWhite;
    _currentWallTexture = _defaultWallTexture;
    _currentFloorTexture = _defaultFloorTexture;
    for (const bool right : {true, false}) {
        SetColor(right, false);
        SetTexture(right, false, true);
        SetTexture(right, false, false);
    }
    _rightWallItemModel = _leftWallItemModel = _rightFloorItemModel = _leftFloorItemModel = nullptr;
}

// A side with no model writes -1, the value LoadBackgroundState skips. With only the right wall
// painted, by model 12, the IDs saved are 12 for that wall and -1 for the other three surfaces.
void BackgroundMakerBackgroundManager::SaveBackgroundState() {
    const auto id = [](const WorldCore::ItemModel* model) { return model ? model->ID : -1; };
    BackgroundData data;
    data.DataVersion = BackgroundMakerConstants::BACKGROUND_DATA_VERSION;
    data.RightWallItemModelID = id(_rightWallItemModel);
    data.LeftWallItemModelID = id(_leftWallItemModel);
    data.RightFloorItemModelID = id(_rightFloorItemModel);
    data.LeftFloorItemModelID = id(_leftFloorItemModel);
    ZeluCore::Utils::Prefs().SetString(BackgroundMakerConstants::BACKGROUND_DATA_KEY, WriteBackgroundData(data));
}

}  // namespace BackgroundMaker
