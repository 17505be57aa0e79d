/*
 * Two separate bridges share this code. Calls towards the iOS plug-in pass one platform check that
 * does the logging, then answer false, an empty string or nothing. Messages from the phone arrive
 * as strings at a component, which parses them and raises a static event, restores the screen
 * orientation or checks a game id.
 */
#include "device/native_bridges.h"

#include <charconv>

#include "engine/core/log.h"
#include "shell/singleton.h"
#include "shell/utils/build.h"
#include "shell/utils/log.h"
#include "shell/utils/resources.h"
#include "shell/utils/screen.h"
#include "shell/windows/screen_orientation_manager.h"

namespace ZeluCore {

// The second test is reached on iOS only inside the editor, so that case logs plain information.
// Everything else that isn't iOS logs an error, and `SuppressPlatformError` silences just that
// branch.
bool IOSZeluAPI::CheckCall(std::string_view info) {
    if (Utils::IsIOS() && !Utils::IsEditor()) return true;
    if (Utils::IsIOS()) {
        Utils::SystemLog("Called IOSZeluAPI[" + std::string(info) + "] in the Editor.");
    } else if (!SuppressPlatformError) {
        Utils::SystemLogError("Current platform is not IOS!");
    }
    return false;
}

// The plug-in itself belongs to an iOS build; here every call stops at the gate.
std::string IOSZeluAPI::GetCountryCode() {
    // The gate's result is ignored here and in the calls below: it is made for its log line, and
    // the answer is the same either way.
    CheckCall("GetCountryCode");
    return {};
}

std::string IOSZeluAPI::GetCultureInfo() {
    CheckCall("GetCultureInfo");
    return {};
}

std::string IOSZeluAPI::GetAppGroupSharedFolder() {
    CheckCall("GetAppGroupSharedFolder");
    return {};
}

std::string IOSZeluAPI::GetKeychainString(const std::string& key) {
    CheckCall("GetKeychainString key[" + key + "]");
    return {};
}

bool IOSZeluAPI::SetKeychainString(const std::string& key, const std::string& /*value*/) {
    // The empty brackets are literal text and the value parameter is unnamed, so a log line shows
    // the key but can't show the value.
    CheckCall("SetKeychainString key[" + key + "] value[]");
    return false;
}

bool IOSZeluAPI::RemoveKeychain(const std::string& key) {
    CheckCall("RemoveKeychain key[" + key + "]");
    return false;
}

void IOSZeluAPI::OpenUrl(const std::string& url) {
    CheckCall("OpenUrl url[" + url + "]");
}

void IOSZeluAPI::OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink) {
    CheckCall("OpenGameWithInfo urlScheme[" + urlScheme + "] itunesLink[" + itunesLink + "]");
}

bool IOSZeluAPI::IsGameInstalled(const std::string& urlScheme) {
    CheckCall("IsGameInstalled urlScheme[" + urlScheme + "]");
    return false;
}

void IOSZeluAPI::RateApp(const std::string& fallbackRateUrl) {
    CheckCall("RateApp fallbackRateUrl[" + fallbackRateUrl + "]");
}

void IOSZeluAPI::ContactUs() {
    CheckCall("ContactUs");
}

std::string IOSZeluAPI::GetIdentifierForVendor() {
    CheckCall("GetIdentifierForVendor");
    return {};
}

void IOSZeluAPI::OnGameResume() {
    CheckCall("OnGameResume");
}

// The strings are independent of the C++ names: renaming a method leaves its registered name as it
// was until the string is changed too.
void NativeEventsReceiver::Describe(engine::Type<NativeEventsReceiver>& type) {
    type.Method("OnReachabilityChanged", &Self::OnReachabilityChanged)
        .Method("OnAppstoreClosed", &Self::OnAppstoreClosed)
        .Method("OnOpenAppstoreFallback", &Self::OnOpenAppstoreFallback);
}

void NativeEventsReceiver::OnCreated() {
    ClaimSingleton(instance_, *this);
}

void NativeEventsReceiver::OnDestroyed() {
    ReleaseSingleton(instance_, *this);
}

void NativeEventsReceiver::OnReachabilityChanged(const std::string& message) {
    // No enumerator has the value -1, so a failed parse can be told from a real "None", which is
    // 0. "None" is raised without an error, while an unreadable word is logged first and then
    // raised as `None`.
    constexpr auto kUnread = static_cast<NetworkStatus>(-1);
    NetworkStatus status = Utils::GetEnumFromString(message, kUnread);
    if (status == kUnread) {
        Utils::SystemLogError("Failed to parse NetworkStatus from message[" + message + "]");
        status = NetworkStatus::None;
    }
    Utils::SystemLog("NativeEventsReceiver.OnReachabilityChanged message[" + message + "] networkStatus[" +
                     std::string(engine::EnumName(status)) + "]");
    // The event is static, so handlers can subscribe before an instance of this component exists.
    if (OnReachabilityChangedAction.HasHandlers()) OnReachabilityChangedAction(status);
}

void NativeEventsReceiver::OnAppstoreClosed(const std::string& /*message*/) {
    // Tablets leave here, so the orientation is restored on other screen types only, and only
    // while a `ScreenOrientationManager` exists.
    if (ScreenTypeExtensionMethods::IsTablet(Utils::GetScreenType())) return;
    if (auto* orientation = ScreenOrientationManager::Instance) orientation->ReturnToGameOrientationIfNeeded({});
}

void NativeEventsReceiver::OnOpenAppstoreFallback(const std::string& gameID) {
    if (gameID.empty()) {
        Utils::SystemLogError("gameID is null or empty!");
        return;
    }
    int id = 0;
    const char* end = gameID.data() + gameID.size();
    // The whole string must be consumed: "123" stops at the end and passes, while "12x" stops at
    // the "x" and is logged. `std::from_chars` skips no leading spaces and takes no plus sign, so
    // " 12" and "+12" are refused as well.
    if (std::from_chars(gameID.data(), end, id).ptr != end) {
        Utils::SystemLogError("can't parse gameID[" + gameID + "]");
        return;
    }
    // The store page of a game is the games library's; it takes the id from here once it exists.
}

}  // namespace ZeluCore
