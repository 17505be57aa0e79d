#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/component.h"

// The framework's ways to the phone's own services outside the engine that only an iOS build has. In this
// Android build each call checks the platform, logs and answers an empty value.
namespace ZeluCore {

/// The iOS plug-in's calls: keychain, app-group folder, culture and country, opening URLs and games, rating.
class IOSZeluAPI {
public:
    /// Keeps the platform error quiet; nothing sets it.
    static inline bool SuppressPlatformError = false;

    /// The platform gate: true only on an iOS device; in the editor an information log, elsewhere the error
    /// "Current platform is not IOS!".
    static bool CheckCall(std::string_view info);

    static std::string GetCountryCode();
    static std::string GetCultureInfo();
    static std::string GetAppGroupSharedFolder();
    static std::string GetKeychainString(const std::string& key);
    /// The value never reaches the log.
    static bool SetKeychainString(const std::string& key, const std::string& value);
    static bool RemoveKeychain(const std::string& key);
    static void OpenUrl(const std::string& url);
    static void OpenGameWithInfo(const std::string& urlScheme, const std::string& itunesLink);
    static bool IsGameInstalled(const std::string& urlScheme);
    static void RateApp(const std::string& fallbackRateUrl);
    static void ContactUs();
    static std::string GetIdentifierForVendor();
    static void OnGameResume();
};

/// Receives the phone's own messages: network reachability, the store sheet closing and a game's store fallback.
/// A framework singleton.
class NativeEventsReceiver : public engine::Extends<NativeEventsReceiver, engine::Component> {
public:
    enum class NetworkStatus { None = 0, NotReachable = 1, ReachableViaWWAN = 2, ReachableViaWiFi = 3 };

    static void Describe(engine::Type<NativeEventsReceiver>& type);
    static NativeEventsReceiver* Instance() { return instance_; }

    static inline engine::Event<NetworkStatus> OnReachabilityChangedAction;

    /// A status by name in any letter case or by number; an unreadable one is logged and raised as `None`.
    void OnReachabilityChanged(const std::string& message);
    void OnAppstoreClosed(const std::string& message);
    void OnOpenAppstoreFallback(const std::string& gameID);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline NativeEventsReceiver* instance_ = nullptr;
};

constexpr auto EnumNames(NativeEventsReceiver::NetworkStatus) {
    using Status = NativeEventsReceiver::NetworkStatus;
    return std::to_array<std::pair<std::string_view, Status>>({{"None", Status::None},
                                                               {"NotReachable", Status::NotReachable},
                                                               {"ReachableViaWWAN", Status::ReachableViaWWAN},
                                                               {"ReachableViaWiFi", Status::ReachableViaWiFi}});
}

}  // namespace ZeluCore
