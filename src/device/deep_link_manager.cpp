/*
 * Turns content into signed links and opened links back into content for the game. An activated
 * link passes through WaitForCloud, then Handle, which decodes the token and fills lastContent_,
 * then WaitAndTryDeepLinkContentAction, which offers it to the subscribers. Waiting is done in
 * routines, one frame at a time. The JSON functions at the top define the payload for both
 * directions, so a change to a key must be made in its writer and its reader.
 */
#include "device/deep_link_manager.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "device/android_keycain_manager.h"
#include "device/jwt_service.h"
#include "device/keychain_manager.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/record.h"
#include "phone/phone.h"
#include "shell/settings/settings_manager.h"
#include "shell/singleton.h"

namespace ZeluCore::DeepLink {
namespace {

/// The number as an int; a value that is no number, or one past the int's range (which the library's conversion
/// would not survive), fails as a value of the wrong type does.
int ToInt(const engine::Json& value) {
    // The range is tested on the JSON value before the conversion: 3000000000 throws, while a
    // fraction such as 2.9 passes and is cut to 2.
    const bool fits =
        value.is_number() && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!fits) throw engine::Json::type_error::create(302, "not a number of the int's range", &value);
    return value.get<int>();
}

/// The int at `key`, or `fallback` when the key is missing.
int IntAt(const engine::Json& json, const char* key, int fallback) {
    // Only an absent key gives the fallback; a key that is present with null throws in ToInt.
    const auto found = json.find(key);
    return found == json.end() ? fallback : ToInt(*found);
}

}  // namespace

void to_json(engine::Json& json, const AppContentData& data) {
    json = engine::Json{{"actionType", static_cast<int>(data.actionType)}, {"appContent", data.appContent}};
}

void from_json(const engine::Json& json, AppContentData& data) {
    // The cast keeps whatever int arrives, so subscribers can receive a value that has no named
    // ActionType.
    data.actionType = static_cast<AppContentData::ActionType>(IntAt(json, "actionType", 0));
    data.appContent.clear();
    if (const auto content = json.find("appContent"); content != json.end()) {
        // get_ref throws when the value is not an array, so a malformed list fails the whole
        // record instead of reading as empty.
        for (const auto& entry : content->get_ref<const engine::Json::array_t&>())
            data.appContent.push_back(ToInt(entry));
    }
}

void to_json(engine::Json& json, const DeepLinkManager::Data& data) {
    // Absent content is written as null rather than left out; from_json reads both forms as no
    // content.
    json = engine::Json{{"gameId", data.gameId},
                        {"zelucoreVersion", data.zelucoreVersion},
                        {"buildNumber", data.buildNumber},
                        {"appContentData", data.appContentData ? engine::Json(*data.appContentData) : nullptr}};
}

void from_json(const engine::Json& json, DeepLinkManager::Data& data) {
    data.gameId = IntAt(json, "gameId", 0);
    // A missing version reads as 0, not as the kZelucoreVersion that a new Data starts with.
    data.zelucoreVersion = IntAt(json, "zelucoreVersion", 0);
    data.buildNumber = IntAt(json, "buildNumber", 0);
    data.appContentData.reset();
    // The contains test must come first, because the const operator[] may not be used with a
    // missing key.
    if (json.contains("appContentData") && json["appContentData"].is_object()) {
        data.appContentData = json["appContentData"].get<AppContentData>();
    }
}

namespace {

const char* const kJwtPassphraseKey = "v2_jwt_passphrase";
const char* const kDeviceTokenKey = "v2_device_token";
constexpr int kOfferDelayFrames = 3;

std::optional<std::string> JwtPassphrase() {
    return KeychainManager::GetString(kJwtPassphraseKey);
}

/// The link as far as its "?": the token stays out of the log.
std::string WithoutToken(const std::string& url) {
    return url.substr(0, url.find('?'));
}

// Readiness is tested before the reads, since StartUp may still be choosing where values come
// from. An empty string counts as missing.
bool KeychainHoldsSession() {
    const auto* keychain = AndroidKeycainManager::Instance();
    if (!keychain || !keychain->IsReady()) return false;
    const auto passphrase = JwtPassphrase();
    const auto token = KeychainManager::GetString(kDeviceTokenKey);
    return passphrase && !passphrase->empty() && token && !token->empty();
}

}  // namespace

void DeepLinkManager::Describe(engine::Type<DeepLinkManager>& /*type*/) {}

void DeepLinkManager::OnCreated() {
    // A component that does not get the singleton adds no subscription; OnUpdate and OnDestroyed
    // leave it out by testing instance_.
    if (!ClaimSingleton(instance_, *this)) return;
    auto& intents = phone::Current().intents();
    subscription_ = intents.linkActivated.Add([this](const std::string& url) { OnDeepLinkActivated(url); });
    // A link that launched the app takes the same path as one that arrives while it runs.
    if (const auto launch = intents.LaunchUrl(); !launch.empty()) OnDeepLinkActivated(launch);
}

void DeepLinkManager::OnUpdate() {
    if (instance_ == this) phone::Current().intents().Poll();
}

void DeepLinkManager::OnDestroyed() {
    if (instance_ != this) return;
    // The subscribed lambda holds this, so it must be removed before the component goes. The phone
    // may already be gone by then, hence the test.
    if (phone::Exists()) phone::Current().intents().linkActivated.Remove(subscription_);
    ReleaseSingleton(instance_, *this);
}

bool DeepLinkManager::InvokeDeepLinkContentAction(const AppContentData& content) {
    bool used = false;
    TryUseDeepLinkContentAction(content, used);
    return used;
}

std::string DeepLinkManager::AddDataToUrl(const std::string& url, const AppContentData& appContentData) const {
    // Without a SettingsManager the token carries 0 as game id and build number.
    Data data{0, kZelucoreVersion, 0, appContentData};
    if (const auto* settings = SettingsManager::instance) {
        data.gameId = settings->MainSettings().gameId;
        data.buildNumber = settings->MainSettings().bundleVersionCode;
    }
    return url + "?" + JWTService::GenerateToken(engine::storage::WriteRecord(data), JwtPassphrase());
}

void DeepLinkManager::OnDeepLinkActivated(const std::string& url) {
    // Just the wait is replaced. An offer that Handle has already started runs on and reads
    // lastContent_ when its frames are over.
    StopRoutine(_waitForCloudRoutine);
    _waitForCloudRoutine = StartRoutine(WaitForCloud(url));
}

// The url is taken by value because the routine can outlive the caller's string.
engine::Routine DeepLinkManager::WaitForCloud(std::string url) {
    for (;;) {
        // Chosen anew each frame, so a CanUseCloud set during the wait takes over from the
        // keychain test.
        const bool ready = CanUseCloud ? CanUseCloud() : KeychainHoldsSession();
        if (ready) break;
        co_await engine::NextFrame();
    }
    Handle(url);
}

void DeepLinkManager::Handle(const std::string& url) {
    if (url.empty()) return;
    const auto mark = url.find('?');
    if (mark == std::string::npos) return;
    const std::string token = url.substr(mark + 1, url.find('?', mark + 1) - mark - 1);
    const auto json = JWTService::Decode(token, JwtPassphrase(), true);
    if (!json || json->empty()) {
        engine::log::Error("OnDeepLinkActivated: json is null or empty! jwt[] url[" + WithoutToken(url) + "]");
        return;
    }
    const auto data = engine::storage::ReadRecord<Data>(*json);
    if (!data) {
        engine::log::Error("OnDeepLinkActivated: Can't get data! json[" + *json + "] url[" + WithoutToken(url) + "]");
        return;
    }
    // Assigned before the test, so a valid link without content also clears what LastContent
    // returned before.
    lastContent_ = data->appContentData;
    if (!lastContent_) {
        engine::log::Error("LastContent is null! json[" + *json + "] url[" + WithoutToken(url) + "]");
        return;
    }
    StartRoutine(WaitAndTryDeepLinkContentAction());
}

engine::Routine DeepLinkManager::WaitAndTryDeepLinkContentAction() {
    for (int frame = 0; frame < kOfferDelayFrames; ++frame) co_await engine::NextFrame();
    // Tested again because a newer link may have cleared the content during the wait.
    if (lastContent_) InvokeDeepLinkContentAction(*lastContent_);
}

}  // namespace ZeluCore::DeepLink
