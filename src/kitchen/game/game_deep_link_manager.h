#pragma once

#include "engine/scene/component.h"

namespace ZeluCore::DeepLink {
struct AppContentData;
}

namespace kitchen {

/// The game's answer to links: a link to a chef, the random chef or the decorator opens the selection screen with
/// that choice scrolled into focus; no link starts a game by itself. A link that opened the app skips the splash.
/// One lives for the whole run.
class GameDeepLinkManager : public engine::Extends<GameDeepLinkManager, engine::Component> {
public:
    static void Describe(engine::Type<GameDeepLinkManager>& type);
    static GameDeepLinkManager* Instance() { return instance_; }

    /// Opens what the content names; false, and nothing changes, when it names nothing the game knows.
    bool TryOpenGameContent(const ZeluCore::DeepLink::AppContentData& content);
    /// Asks the start-up to hand over to this content in place of the splash.
    void TryUserContentFromGameStart(const ZeluCore::DeepLink::AppContentData& content);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline GameDeepLinkManager* instance_ = nullptr;
};

}  // namespace kitchen
