#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/json.h"

namespace ZeluCore::ZeluCloud {

class ClientStateResponse;

/// The device's identity at the cloud service and its session. The service knows the installation by a device
/// token and gives it a passphrase of its own, which signs every later request and verifies every answer; an
/// account login adds an access token. All three live in the keychain shared by the maker's apps. The start-up
/// waits for the keychain, registers the device when it has no token (at most five requests a start-up) and
/// fetches the client state. Main thread only.
class User {
public:
    enum class SyncType { GetClientState = 1, Login = 2, Init = 3, Signup = 4, Signout = 5 };

    struct Keys {
        static constexpr const char* DEVICE_TOKEN = "v2_device_token";
        static constexpr const char* JWT_PASSPHRASE = "v2_jwt_passphrase";
        static constexpr const char* ACCESS_TOKEN = "v2_access_token";
        static constexpr const char* ZELU_CLOUD_ID = "zelu_cloud_id";
        static constexpr const char* DEPRICATED_DEVICE_TOKEN = "device_token";
        static constexpr const char* DEPRICATED_USER_TOKEN = "user_token";
    };

    static inline bool IsInitInProgress = false;
    static inline std::set<int> InstalledGames;
    /// Opened by the cloud change tracking at the end of its first pass; never closed.
    static inline bool IsReadyForUserSpecificData = false;
    static inline engine::Event<SyncType> OnSyncAction;

    /// Starts the start-up sequence unless one runs.
    static void InitIfNeeded();
    /// The keychain is ready, no start-up runs, and a token and passphrase are stored.
    static bool CanUseCloud();

    static std::string GetDeviceToken();
    static std::string GetJwtPassphrase();
    static std::string GetAccessToken();
    static bool HasDeviceToken() { return !GetDeviceToken().empty(); }
    static bool HasJwtPassPhrase() { return !GetJwtPassphrase().empty(); }

    /// Stores both, or neither when one is empty (with an error log). True when both are stored.
    static bool SetDevice(const std::string& deviceToken, const std::string& jwtPassphrase);
    static void SetAccessToken(const std::string& accessToken);
    static void OnGetClientState(const ClientStateResponse& response);
    static void OnClientStateReceived(const ClientStateResponse& response);
    static void OnCloudSyncedWithClientChanges() { IsReadyForUserSpecificData = true; }
    /// Ends the account session: the access token goes.
    static void DeleteUserData();
    /// Ends the device registration and registers anew.
    static void ResetDevice();

    /// Told when the stored cloud id changes (the crash-report data follows it).
    static inline std::function<void()> onCloudIdChanged;

    /// For tests and a new world: back to the state of a fresh start.
    static void Reset();

private:
    static void Pass();
    static void Finish();
    static inline int _initSafeCounter = 0;
    /// Counts start-ups, so that an answer of an abandoned one is not taken for the current one's.
    static inline int _generation = 0;
};

/// Adds to a registration what lets the service notice one installation registering twice: an installation id, a
/// count of earlier registrations and three test writes.
class ZeluCloudDuplicatedDeviceTracker {
public:
    struct Keys {
        static constexpr const char* REGISTER_DEVICE_AID = "ZeluCore_ZCDDT_AID";
        static constexpr const char* REGISTER_DEVICE_CALL_COUNT = "ZeluCore_ZCDDT_RegisterDeviceCallCount";
    };
    static void AddData(engine::Json& fields);
    static std::string GetAID();
    static int GetRegisterDeviceCallCount();
    static void IncrementRegisterDeviceCallCounter();
};

/// A small value kept in four places (the shared folder, the private folder, the preferences and memory) and read
/// back from the first that has it.
class CloudAltData {
public:
    static void SetValue(const std::string& key, const std::string& value);
    static bool TryGetValue(const std::string& key, std::string& value);
    static void DeleteKey(const std::string& key);
    static void ClearCache();
};

}  // namespace ZeluCore::ZeluCloud
