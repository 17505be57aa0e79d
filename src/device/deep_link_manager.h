#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"

namespace ZeluCore::DeepLink {

/// App content that links, feed items and library games carry: what to do and content ids (the receiving game
/// reads the first).
struct AppContentData {
    enum class ActionType { None = 0, GoToGameplay = 1, FocusOnSelection = 2 };
    ActionType actionType = ActionType::None;
    std::vector<int> appContent;

    bool operator==(const AppContentData&) const = default;
};

/// Builds and opens signed links between the maker's apps: the target's scheme, "?" and an HS256 token over
/// {gameId, zelucoreVersion, buildNumber, appContentData}, signed with the device's JWT passphrase (shared by
/// the trusted apps through the keychain). An opened link waits until the cloud session can be used, is
/// verified, and its content is offered to the subscribers three frames later. A framework singleton; main
/// thread only.
class DeepLinkManager : public engine::Extends<DeepLinkManager, engine::Component> {
public:
    static constexpr int kZelucoreVersion = 92;

    /// The token's payload.
    struct Data {
        int gameId = 0;
        int zelucoreVersion = kZelucoreVersion;
        int buildNumber = 0;
        std::optional<AppContentData> appContentData;
    };

    static void Describe(engine::Type<DeepLinkManager>& type);
    static DeepLinkManager* Instance() { return instance_; }

    /// Subscribers to offered content: each sets the flag to whether it used the content, so the last one's
    /// answer counts.
    static inline engine::Event<const AppContentData&, bool&> TryUseDeepLinkContentAction;
    /// Raised by the game just before it loads the scene a link leads to.
    static inline engine::Event<> OnBeforeGameLoadSceneAction;
    /// Whether the cloud session can be used; the cloud client sets it. Until then: the keychain is ready and
    /// holds both the JWT passphrase and the device token.
    static inline std::function<bool()> CanUseCloud;

    /// Calls every subscriber with the content; false when there is none.
    static bool InvokeDeepLinkContentAction(const AppContentData& content);
    /// `url` + "?" + the signed token of this app's game id and build number (from the game's settings) with the
    /// content; the token is "SECRET_ERROR" while the device has no passphrase.
    std::string AddDataToUrl(const std::string& url, const AppContentData& appContentData) const;
    /// Handles a link that opened the app; a newer link replaces one still waiting for the cloud.
    void OnDeepLinkActivated(const std::string& url);

    const std::optional<AppContentData>& LastContent() const { return lastContent_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Routine WaitForCloud(std::string url);
    engine::Routine WaitAndTryDeepLinkContentAction();
    void Handle(const std::string& url);

    static inline DeepLinkManager* instance_ = nullptr;
    engine::RoutineHandle _waitForCloudRoutine;
    std::optional<AppContentData> lastContent_;
    engine::Event<std::string>::Id subscription_ = 0;
};

}  // namespace ZeluCore::DeepLink
