#pragma once

#include <vector>

#include "decorator/catalogue.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace BackgroundMaker {

class BackgroundMakerCategoriesManager;
class BackgroundMakerThumbsManager;
class BackgroundMakerBackgroundManager;
class BackgroundMakerItemsManager;
class BackgroundMakerWorldInteractionManager;
class BackgroundMakerItemsGUIManager;
class BackgroundMakerScreenshotManager;
class BackgroundMakerResetPopupManager;
class BackgroundMakerBin;
class BackgroundMakerTool;
enum class ButtonType;

/// The decorator scene's controller: it starts every part of the decorator in one fixed order, lets the parts
/// find the camera and each other, and keeps the decorated room: it is saved on Home, on pause, on quitting and
/// whenever the scene ends some other way (the back key, a link), so that no visit is lost.
class BackgroundMakerManager : public engine::Extends<BackgroundMakerManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerManager>& type);

    /// The controller of the running decorator scene, or null outside it.
    static BackgroundMakerManager* Instance() { return instance_; }

    engine::Camera* Camera() const { return _camera.Get(); }
    BackgroundMakerThumbsManager* ThumbsManager() const { return _thumbsManager.Get(); }
    BackgroundMakerItemsManager* ItemsManager() const { return _itemsManager.Get(); }
    BackgroundMakerWorldInteractionManager* WorldInteractionManager() const { return _worldInteractionManager.Get(); }
    CategoryType GetCategoryType() const;

    /// Walls and floors, then the items, to the preferences.
    void SaveSceneState();
    void OnButtonClick(ButtonType buttonType);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

private:
    inline static BackgroundMakerManager* instance_ = nullptr;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<BackgroundMakerCategoriesManager> _categoriesManager;
    engine::Ref<BackgroundMakerThumbsManager> _thumbsManager;
    engine::Ref<BackgroundMakerBackgroundManager> _backgroundManager;
    engine::Ref<BackgroundMakerItemsManager> _itemsManager;
    engine::Ref<BackgroundMakerWorldInteractionManager> _worldInteractionManager;
    engine::Ref<BackgroundMakerItemsGUIManager> _itemsGUIManager;
    engine::Ref<BackgroundMakerScreenshotManager> _screenshotManager;
    engine::Ref<BackgroundMakerResetPopupManager> _resetPopupManager;
    engine::Ref<BackgroundMakerBin> _bin;
    std::vector<engine::Ref<BackgroundMakerTool>> _tools;
    bool _started = false;
};

}  // namespace BackgroundMaker
