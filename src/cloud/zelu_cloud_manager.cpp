/*
 * Builds, signs and sends the requests to the cloud service and hands the answers back to their
 * callers. The operations collect their own fields and meet in `SendOperation`, which has them
 * completed and signed as a JWT and then posted as a form. An empty body stands for no answer, so
 * callers treat being offline and a failed transfer alike. `OnCreated` has to come first: it sets
 * the environment, decides whether the service may be reached and makes the HTTP client. After
 * that `OnUpdate` hands out queued answers and polls the client.
 */
#include "cloud/zelu_cloud_manager.h"

#include <nlohmann/json.hpp>

#include "cloud/change_tracking.h"
#include "cloud/game_data.h"
#include "cloud/platform.h"
#include "cloud/response.h"
#include "cloud/user.h"
#include "device/deep_link_manager.h"
#include "device/jwt_service.h"
#include "device/keychain_manager.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/host/activity.h"
#include "engine/net/http.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "shell/settings/game_settings.h"
#include "shell/singleton.h"
#include "shell/utils/text.h"

namespace ZeluCore::ZeluCloud {

ZeluCloudManager::ZeluCloudManager() = default;
ZeluCloudManager::~ZeluCloudManager() = default;

void ZeluCloudManager::Describe(engine::Type<ZeluCloudManager>& type) {
    type.Field("useCloudGameData", &Self::useCloudGameData).Field("gameDataVersion", &Self::gameDataVersion);
}

// Production keys stay as they are; in an environment named E, key K becomes E_K, so stored values
// of different environments do not overwrite each other.
std::string ZeluCloudManager::GetKeyForEnvironment(std::string_view key) {
    const EnvType env = Env();
    if (env == EnvType::Prod) return std::string(key);
    return std::string(EnvName(env)) + "_" + std::string(key);
}

void ZeluCloudManager::OnCreated() {
    // A second instance stops here, without HTTP client, probe or trackers. That is why
    // `OnUpdate`, `Busy` and `OnDestroyed` check before they use them.
    if (!ClaimSingleton(Instance, *this)) return;
    env_.store(settings.environment, std::memory_order_release);
    KeychainManager::SetEnvironment(Env() == EnvType::Prod ? KeychainManager::kProduction
                                                           : std::string(EnvName(Env())));
    engine::log::Info("ZeluCloud Env: " + std::string(EnvName(Env())));
    // An empty host skips this check and is no error; a host that is refused has its reason
    // logged.
    if (!settings.host.empty()) {
        std::string why;
        online_ = CloudSettings::IsHostAllowed(settings.host, why);
        if (!online_) engine::log::Error("ZeluCloud: " + why + "; staying offline");
    }
    if (!online_) engine::log::Info("ZeluCloud: no cloud host; nothing leaves this device");
    http_ = std::make_unique<engine::net::Http>();
    // The probe captures `this`, so `OnDestroyed` has to remove it before the manager goes. Each
    // call moves the transfers along first and then reports whether one is still running.
    probe_ = engine::activity::AddWorkProbe([this] {
        http_->Progress();
        return http_->Transferring();
    });
    // Links wait for the session, not merely for a stored registration.
    DeepLink::DeepLinkManager::CanUseCloud = [] { return User::CanUseCloud(); };
    changeTracking_ = &object().Add<ZeluCloudChangeTrackingManager>();
    if (useCloudGameData) gameData_ = &object().Add<ZeluCloudGameDataManager>();
}

void ZeluCloudManager::OnStart() {
    if (Instance == this) OnGameResume();
}

void ZeluCloudManager::OnUpdate() {
    if (Instance != this) return;
    // The queue is emptied before the callbacks run, because a callback may send again and push to
    // `pending_`. Such a new entry waits for the next update, and the vector being walked does not
    // change.
    auto answers = std::exchange(pending_, {});
    for (auto& answer : answers) answer("");
    http_->Poll();
}

void ZeluCloudManager::OnDestroyed() {
    // Only the instance in charge clears the hook; a duplicate being destroyed must not take it
    // from the working manager.
    if (Instance == this) DeepLink::DeepLinkManager::CanUseCloud = nullptr;
    if (probe_) engine::activity::RemoveWorkProbe(probe_);
    probe_ = 0;
    ReleaseSingleton(Instance, *this);
}

bool ZeluCloudManager::Busy() const {
    return !pending_.empty() || (http_ && http_->Busy());
}

// Runs at the start as well as on each return to the game. `InitIfNeeded` does nothing while a
// start-up is running or the manager is offline, so repeated calls are harmless to it.
void ZeluCloudManager::OnGameResume() {
    User::InitIfNeeded();
    if (changeTracking_) changeTracking_->OnGameResume();
    if (gameData_) gameData_->OnGameResume();
}

std::string ZeluCloudManager::GetHost() const {
    return settings.host;
}

// With "" the caller leaves the header out and still sends the request.
std::string ZeluCloudManager::GetXApiKey() const {
    if (Env() == EnvType::LocalHost || settings.apiKey.empty()) {
        engine::log::Error("No case found for " + std::string(EnvName(Env())));
        return "";
    }
    return settings.apiKey;
}

// Writes into the caller's `fields`, replacing entries of the same name, and signs the result.
// Empty tokens are left out rather than sent as "".
std::string ZeluCloudManager::GetJwtData(engine::Json& fields, const std::string& deviceToken,
                                         const std::string& jwtPassphrase, const std::string& accessToken) {
    if (!deviceToken.empty()) fields["device_token"] = deviceToken;
    if (!accessToken.empty()) fields["access_token"] = accessToken;
    const auto& game = Platform::Game();
    fields["game_id"] = game.gameId;
    fields["bundle_id"] = game.androidIdentifier;
    fields["build_number"] = game.bundleVersionCode;
    fields["cms_version"] = CMS_VERSION;
    fields["zelucore_version"] = ZELUCORE_VERSION;
    fields["platform"] = Platform::GetPlatformTypeForCloud();
    std::string language, country;
    Platform::LanguageAndCountry(language, country);
    fields["language_code"] = language;
    fields["country_code"] = country;
    // Before registration the device has no passphrase of its own, so that request is signed with
    // the public one; later requests use the stored one.
    const std::string& secret = jwtPassphrase.empty() ? settings.publicPassphrase : jwtPassphrase;
    return JWTService::GenerateToken(fields.dump(), secret);
}

void ZeluCloudManager::PrepareDataForRequest(const std::string& op, engine::Json fields, std::string& url,
                                             std::string& jwt) {
    if (!fields.is_object()) {
        engine::log::Error("data is null!");
        url.clear();
        jwt.clear();
        return;
    }
    // Host and operation are joined without a separator, so a slash between them has to come from
    // the host setting.
    url = GetHost() + op;
    jwt = GetJwtData(fields, User::GetDeviceToken(), User::GetJwtPassphrase(), User::GetAccessToken());
}

// `onResponse` must hold a callable, since it is invoked without a check. With no object to send,
// or offline, it is queued and gets "" in a later `OnUpdate`, so it does not run inside this call.
void ZeluCloudManager::SendOperation(const std::string& op, engine::Json fields, OnResponse onResponse,
                                     bool shouldLog) {
    if (!fields.is_object()) {
        engine::log::Error("data is null!");
        pending_.push_back(std::move(onResponse));
        return;
    }
    if (!online_) {
        pending_.push_back(std::move(onResponse));
        return;
    }
    std::string url, jwt;
    PrepareDataForRequest(op, std::move(fields), url, jwt);
    if (shouldLog) engine::log::Info("Sending Request: op[" + op + "]");
    SendRequest(url, jwt, std::move(onResponse));
}

void ZeluCloudManager::SendRequest(const std::string& url, const std::string& jwt, OnResponse onResponse) {
    engine::net::Request request;
    request.method = engine::net::Method::Post;
    request.url = url;
    request.form = {{"jwt", jwt}};
    if (const std::string key = GetXApiKey(); !key.empty()) request.headers.emplace_back("x-api-key", key);
    // A service that never answers must not hold the session, or the queue, for good.
    request.timeout_seconds = settings.timeoutSeconds;
    http_->Send(std::move(request), [url, onResponse = std::move(onResponse)](const engine::net::Response& answer) {
        if (!answer.error.empty()) {
            engine::log::Error("SendRequest: url[" + url + "] error[" + answer.error + "]");
            onResponse("");
            return;
        }
        // An error status is logged but the body is still passed on, as it may carry the service's
        // own result and status for `Response` to act on.
        if (!answer.ok()) {
            engine::log::Error("SendRequest: url[" + url + "] error[HTTP " + std::to_string(answer.status) + "]");
        }
        onResponse(answer.body);
    });
}

void ZeluCloudManager::FillDataWithPlatformData(engine::Json& fields) {
    fields["system"] = Platform::OperatingSystem();
    fields["model"] = Platform::DeviceModel();
    fields["platform"] = Platform::GetPlatformTypeForCloud();
    // Sent as JSON null, so the key is present although it has no value.
    fields["identifierForVendor"] = nullptr;
    fields["isSimulator"] = "0";
    std::string language, country;
    Platform::LanguageAndCountry(language, country);
    fields["language"] = language;
    fields["country"] = country;
    fields["timezone"] = Utils::GetLocalTimeZoneDSTOffset();
    fields["deviceName"] = Platform::DeviceName();
}

// The count sent is that of earlier registrations, since it rises only after success: the first
// request carries 0, the one after a success 1. `onResponse` runs after a failure too, which lets
// `User::Pass` try again.
void ZeluCloudManager::CreateNewDeviceAndUseIt(std::function<void(const RegisterDeviceResponse&)> onResponse) {
    engine::Json fields = engine::Json::object();
    if (const auto old = KeychainManager::GetString(User::Keys::DEPRICATED_DEVICE_TOKEN); old && !old->empty()) {
        fields["old_device_token"] = *old;
    }
    FillDataWithPlatformData(fields);
    ZeluCloudDuplicatedDeviceTracker::AddData(fields);
    SendOperation("registerDevice", std::move(fields), [onResponse = std::move(onResponse)](const std::string& body) {
        const RegisterDeviceResponse response(body);
        response.Log("registerDevice");
        // A registration counts only once both values are kept.
        if (response.IsResultOk() && User::SetDevice(response.deviceToken, response.jwtPassphrase)) {
            ZeluCloudDuplicatedDeviceTracker::IncrementRegisterDeviceCallCounter();
        }
        if (onResponse) onResponse(response);
    });
}

void ZeluCloudManager::GetClientState(std::function<void(const ClientStateResponse&)> onResponse) {
    SendOperation("clientState", engine::Json::object(), [onResponse = std::move(onResponse)](const std::string& body) {
        const ClientStateResponse response(body);
        response.Log("clientState");
        // The state is applied before `onResponse`, so during a start-up listeners get
        // `SyncType::GetClientState` before `SyncType::Init`.
        if (response.IsResultOk()) User::OnGetClientState(response);
        if (onResponse) onResponse(response);
    });
}

void ZeluCloudManager::SetGameData(const std::string& gameDataJson, std::function<void(const Response&)> onResponse) {
    if (gameDataJson.empty()) {
        engine::log::Error("gameDataJson is null or empty!");
        // This refusal is the one case here in which the callback runs before the method returns.
        if (onResponse) onResponse(*Response::GetFailureResponse(true));
        return;
    }
    engine::Json fields = engine::Json::object();
    fields["game_data_version"] = gameDataVersion;
    // Base64 turns the JSON text into one plain string value, with no quotes to escape inside the
    // outer JSON: "{}" becomes "e30=".
    fields["game_data"] = engine::hash::Base64Encode(gameDataJson);
    SendOperation("set_game_data", std::move(fields), [onResponse = std::move(onResponse)](const std::string& body) {
        const Response response(body);
        response.Log("set_game_data");
        if (onResponse) onResponse(response);
    });
}

// The body goes to the caller unread. No `Response` is built here, so handling a "401", a "403" or
// a client message is left to the caller, who must also pass a callable.
void ZeluCloudManager::GetGameData(std::function<void(const std::string& body)> onResponse) {
    engine::Json fields = engine::Json::object();
    fields["game_data_version"] = gameDataVersion;
    SendOperation("get_game_data", std::move(fields), std::move(onResponse));
}

}  // namespace ZeluCore::ZeluCloud
