#include "decorator/background_maker_manager.h"

#include "decorator/background_manager.h"
#include "decorator/bar.h"
#include "decorator/items_gui.h"
#include "decorator/items_manager.h"
#include "decorator/reset_popup.h"
#include "decorator/screenshot.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "decorator/toolbar.h"
#include "decorator/touches.h"
#include "decorator/world_interaction.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "shell/utils/prefs.h"

namespace BackgroundMaker {

void BackgroundMakerManager::Describe(engine::Type<BackgroundMakerManager>& type) {
    type.Field("_camera", &Self::_camera)
        .Field("_categoriesManager", &Self::_categoriesManager)
        .Field("_thumbsManager", &Self::_thumbsManager)
        .Field("_backgroundManager", &Self::_backgroundManager)
        .Field("_itemsManager", &Self::_itemsManager)
        .Field("_worldInteractionManager", &Self::_worldInteractionManager)
        .Field("_itemsGUIManager", &Self::_itemsGUIManager)
        .Field("_screenshotManager", &Self::_screenshotManager)
        .Field("_resetPopupManager", &Self::_resetPopupManager)
        .Field("_bin", &Self::_bin)
        .Field("_tools", &Self::_tools);
}

CategoryType BackgroundMakerManager::GetCategoryType() const {
    return _categoriesManager ? _categoriesManager->CurrentCategoryType : CategoryType::None;
}

void BackgroundMakerManager::OnCreated() {
    instance_ = this;
    // Fingers are followed from the first frame, for the pinch.
    GeneralUtils::TouchPositions();
    Listen(AnimatedButtonBase::OnButtonClickAction, [this](ButtonType type) { OnButtonClick(type); });
}

void BackgroundMakerManager::OnStart() {
    if (_categoriesManager) _categoriesManager->Init();
    if (_thumbsManager) _thumbsManager->Init();
    if (_backgroundManager) _backgroundManager->Init();
    if (_itemsGUIManager) _itemsGUIManager->Init();
    if (_itemsManager) _itemsManager->Init();
    if (_worldInteractionManager) _worldInteractionManager->Init();
    if (_screenshotManager) _screenshotManager->Init();
    if (_resetPopupManager) _resetPopupManager->Init();
    if (_bin) _bin->Init();
    for (const auto& tool : _tools) {
        if (tool) tool->InitIfNeeded(true);
    }
    _started = true;
}

void BackgroundMakerManager::SaveSceneState() {
    if (!_started) return;
    if (_backgroundManager) _backgroundManager->SaveBackgroundState();
    if (_itemsManager) _itemsManager->SaveItemsState();
}

void BackgroundMakerManager::OnButtonClick(ButtonType buttonType) {
    if (buttonType != ButtonType::Home) return;
    SaveSceneState();
    // The load happens next frame, after the picture of this one has been taken.
    engine::World::Current().scenes().Load("BackgroundMakerSnapshot");
}

void BackgroundMakerManager::OnAppPause(bool paused) {
    // A paused app may be killed without another word: keep the room now.
    if (paused) {
        SaveSceneState();
        ZeluCore::Utils::Prefs().Flush();
    }
}

void BackgroundMakerManager::OnAppQuit() {
    SaveSceneState();
}

void BackgroundMakerManager::OnDestroyed() {
    // Every way out of the scene (Home, the back key, a link) keeps the room. The controller is the scene's first
    // object, so the parts are still whole here.
    SaveSceneState();
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace BackgroundMaker
