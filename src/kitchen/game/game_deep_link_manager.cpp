/*
 * Answers links by loading the selection screen with a chef in focus. Two paths end in
 * TryOpenGameContent: a listener for links that come while the game runs, and a start-up override
 * for content already waiting when the component is created. The chosen kind reaches the next
 * scene through the static GameData::NextCharacterToFocusOn, so it is written before the load is
 * requested.
 */
#include "kitchen/game/game_deep_link_manager.h"

#include <memory>
#include <string>

#include "device/deep_link_manager.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/game/game_data.h"
#include "shell/startup/loader.h"

namespace kitchen {
namespace {

using ZeluCore::DeepLink::AppContentData;
using ZeluCore::DeepLink::DeepLinkManager;

std::string NameOf(AppContentData::ActionType type) {
    switch (type) {
        case AppContentData::ActionType::None:
            return "None";
        case AppContentData::ActionType::GoToGameplay:
            return "GoToGameplay";
        case AppContentData::ActionType::FocusOnSelection:
            return "FocusOnSelection";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void GameDeepLinkManager::Describe(engine::Type<GameDeepLinkManager>& /*type*/) {}

void GameDeepLinkManager::OnCreated() {
    // A second copy leaves before it listens to anything, so a link is not answered twice.
    if (instance_ && instance_ != this) {
        engine::Destroy(object());
        return;
    }
    instance_ = this;
    if (!object().parent()) engine::World::Current().scenes().KeepAcrossLoads(object());
    Listen(DeepLinkManager::TryUseDeepLinkContentAction,
           [this](const AppContentData& content, bool& used) { used = TryOpenGameContent(content); });
    if (auto* links = DeepLinkManager::Instance(); links && links->LastContent()) {
        TryUserContentFromGameStart(*links->LastContent());
    }
}

void GameDeepLinkManager::OnDestroyed() {
    // The check keeps the end of a duplicate from clearing the pointer to the surviving component.
    if (instance_ == this) instance_ = nullptr;
}

void GameDeepLinkManager::TryUserContentFromGameStart(const AppContentData& content) {
    // Asked once by the start-up, then gone.
    auto id = std::make_shared<int>(0);
    *id = ZeluCore::Loader::AddOverrideLoadCompanySplash([this, id, content] {
        ZeluCore::Loader::RemoveOverrideLoadCompanySplash(*id);
        return TryOpenGameContent(content);
    });
}

bool GameDeepLinkManager::TryOpenGameContent(const AppContentData& content) {
    if (content.appContent.empty()) return false;
    // Just the first entry counts; further ones are ignored.
    const int id = content.appContent.front();
    const auto kind = GameContentMapper::Content(id);
    if (!kind) {
        engine::log::Error("No SceneType found for key[" + std::to_string(id) + "]");
        return false;
    }
    switch (content.actionType) {
        // Both actions end on the selection screen; GoToGameplay does not skip it.
        case AppContentData::ActionType::GoToGameplay:
        case AppContentData::ActionType::FocusOnSelection:
            GameData::NextCharacterToFocusOn = *kind;
            if (DeepLinkManager::OnBeforeGameLoadSceneAction.HasHandlers())
                DeepLinkManager::OnBeforeGameLoadSceneAction();
            engine::World::Current().scenes().Load("Select");
            return true;
        case AppContentData::ActionType::None:
            break;
    }
    // Reached for None, and for a number outside the enum, which NameOf prints as digits.
    engine::log::Error("No case found for contentData.actionType[" + NameOf(content.actionType) + "]");
    return false;
}

}  // namespace kitchen
