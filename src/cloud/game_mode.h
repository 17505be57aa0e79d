#pragma once

#include <string_view>

#include "cloud/response.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace ZeluCore::ZeluGameMode {

/// The remote configuration: {"FTUE":{"enabled":true}}.
struct Config {
    struct Base {
        bool enabled = false;
    };
    struct FTUEClass : Base {};
    FTUEClass FTUE;
    static Config Default() { return {}; }
    /// The configuration in `text`, or the default when it does not parse.
    static Config Parse(std::string_view text);
};

/// "gameConfig": the two flags and the configuration, from the verified payload.
class ZeluGameModeResponse : public ZeluCloud::Response {
public:
    explicit ZeluGameModeResponse(std::string_view responseText);
    std::string TypeName() const override { return "ZeluCore.ZeluGameMode.ZeluGameModeResponse"; }
    bool isGameInReview = false;
    bool shouldSendAnalyticsEvents = false;
    Config config;
};

/// The switches the service sets per build: whether the build is in store review, whether analytics may be sent,
/// and a small configuration. Asked with "gameConfig" once the session is ready for user-specific data; the flags
/// are kept for the next start. Until the first answer of a device's life it counts as in review and sends no
/// analytics. A framework service; main thread only.
class ZeluGameModeManager : public engine::Extends<ZeluGameModeManager, engine::Component> {
public:
    static void Describe(engine::Type<ZeluGameModeManager>& type);

    struct Keys {
        static constexpr const char* IS_GAME_IN_REVIEW = "ZeluCore_ZeluGameMode_IsGameInReview";
        static constexpr const char* SHOULD_SEND_ANALYTICS_EVENTS = "ZeluCore_ZeluGameMode_ShouldSendAnalyticsEvents";
    };

    static inline ZeluGameModeManager* Instance = nullptr;
    static inline bool IsReceivcedGameMode = false;

    bool IsGameInReview = true;
    bool ShouldSendAnalyticsEvents = false;
    Config CurrentConfig;

    void OnGameResume();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine GetGameModeIfPossible();
    void Apply(const ZeluGameModeResponse& response);
    void LogMode(const char* source) const;
    bool _isGettingGameModeInProgress = false;
};

}  // namespace ZeluCore::ZeluGameMode
