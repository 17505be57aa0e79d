/*
 * Keeps two switches and a small configuration that the service sets, with cautious values until
 * it has answered. On creation the manager loads the switches from the preferences; on start and
 * on resume a routine waits for the session and asks for "gameConfig". An Ok answer replaces the
 * values in memory and the stored switches, while a failed one leaves all of them as they were.
 */
#include "cloud/game_mode.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/singleton.h"

namespace ZeluCore::ZeluGameMode {
namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Each level is checked for its type, so a wrong one leaves the default in place:
// {"FTUE":{"enabled":1}} gives false, because 1 is a number and not a boolean.
Config Config::Parse(std::string_view text) {
    Config config;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return Default();
    if (const auto ftue = json.find("FTUE"); ftue != json.end() && ftue->is_object()) {
        if (const auto enabled = ftue->find("enabled"); enabled != ftue->end() && enabled->is_boolean()) {
            config.FTUE.enabled = enabled->get<bool>();
        }
    }
    return config;
}

ZeluGameModeResponse::ZeluGameModeResponse(std::string_view responseText) : Response(responseText) {
    if (!IsResultOk()) return;
    // Only the text "1" switches a flag on. A JSON 1 is turned into "1" and counts, but a JSON
    // true becomes "True" and reads as off.
    isGameInReview = GetStringFromJWTData("is_game_in_review") == "1";
    shouldSendAnalyticsEvents = GetStringFromJWTData("should_send_analytics_events") == "1";
    // The configuration is optional, so its absence is not logged as an error.
    const std::string text = GetStringFromJWTData("config", false);
    config = text.empty() ? Config::Default() : Config::Parse(text);
}

void ZeluGameModeManager::Describe(engine::Type<ZeluGameModeManager>&) {}

void ZeluGameModeManager::OnCreated() {
    // An instance that does not get the singleton stops here and keeps its member defaults.
    if (!ClaimSingleton(Instance, *this)) return;
    const auto& preferences = phone::Current().preferences();
    // The two flags treat a missing key in opposite ways: in review becomes true, sending
    // analytics becomes false. A stored 0 gives false for both.
    IsGameInReview = !preferences.Has(Keys::IS_GAME_IN_REVIEW) || preferences.GetInt(Keys::IS_GAME_IN_REVIEW) == 1;
    ShouldSendAnalyticsEvents = preferences.Has(Keys::SHOULD_SEND_ANALYTICS_EVENTS) &&
                                preferences.GetInt(Keys::SHOULD_SEND_ANALYTICS_EVENTS) == 1;
    CurrentConfig = Config::Default();
    LogMode("Local");
}

void ZeluGameModeManager::OnStart() {
    // Only the instance that holds the singleton makes the first request.
    if (Instance == this) OnGameResume();
}

void ZeluGameModeManager::OnDestroyed() {
    ReleaseSingleton(Instance, *this);
}

void ZeluGameModeManager::OnGameResume() {
    if (_isGettingGameModeInProgress) return;
    StartRoutine(GetGameModeIfPossible());
}

engine::Routine ZeluGameModeManager::GetGameModeIfPossible() {
    _isGettingGameModeInProgress = true;
    // Waits without a time limit; resumes in the meantime are ignored because the flag is already
    // set.
    co_await engine::Until([] { return ZeluCloud::User::IsReadyForUserSpecificData; });
    auto* cloud = ZeluCloud::ZeluCloudManager::Instance;
    if (!cloud) {
        // Without this reset every later resume would return early and the mode would not be asked
        // for again.
        _isGettingGameModeInProgress = false;
        co_return;
    }
    auto done = std::make_shared<bool>(false);
    cloud->SendOperation("gameConfig", engine::Json::object(), [this, done](const std::string& body) {
        *done = true;
        const ZeluGameModeResponse response(body);
        response.Log("gameConfig");
        if (response.IsResultOk()) Apply(response);
    });
    // The manager lives as long as the app; waiting here keeps the answer from outliving it.
    const bool* answered = done.get();
    // Waiting for the answer also holds the in-progress flag, so no second request overlaps this
    // one.
    co_await engine::Until([answered] { return *answered; });
    _isGettingGameModeInProgress = false;
}

// Only the two flags are stored. The configuration lives in memory, so after a restart it is the
// default again until the next Ok answer.
void ZeluGameModeManager::Apply(const ZeluGameModeResponse& response) {
    IsGameInReview = response.isGameInReview;
    ShouldSendAnalyticsEvents = response.shouldSendAnalyticsEvents;
    CurrentConfig = response.config;
    auto& preferences = phone::Current().preferences();
    preferences.SetInt(Keys::IS_GAME_IN_REVIEW, IsGameInReview ? 1 : 0);
    preferences.SetInt(Keys::SHOULD_SEND_ANALYTICS_EVENTS, ShouldSendAnalyticsEvents ? 1 : 0);
    IsReceivcedGameMode = true;
    LogMode("Remote");
}

void ZeluGameModeManager::LogMode(const char* source) const {
    engine::log::Info(std::string("GameInfo: ") + source + "\nR: " + Bool(IsGameInReview) +
                      "\nA: " + Bool(ShouldSendAnalyticsEvents) + "\nC_FTUE: " + Bool(CurrentConfig.FTUE.enabled));
}

}  // namespace ZeluCore::ZeluGameMode
