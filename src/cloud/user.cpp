/*
 * Takes the device through its cloud start-up and keeps the small values that registration sends
 * along. `Pass` looks at the stored state, takes one step and is called again from a timer or an
 * answer, until `Finish` clears `IsInitInProgress` and announces `SyncType::Init`. `_generation`
 * ties those callbacks to the start-up that made them. The identity itself goes to the keychain,
 * while the duplicate tracker keeps its id and count through `CloudAltData`, which looks in
 * several places in turn.
 */
#include "cloud/user.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "cloud/platform.h"
#include "cloud/response.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/android_keycain_manager.h"
#include "device/keychain_manager.h"
#include "engine/core/log.h"
#include "engine/storage/file.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/utils/routines.h"

namespace ZeluCore::ZeluCloud {
namespace {

constexpr int kMaxRequestsPerStartUp = 5;
constexpr float kKeychainRetrySeconds = 0.3F;

std::string Stored(const char* key) {
    return KeychainManager::GetString(key).value_or("");
}

// The token getters answer "" until this holds, so an empty token alone does not prove that the
// device is unregistered. `Pass` therefore asks here before it looks at the tokens.
bool KeychainReady() {
    const auto* keychain = AndroidKeycainManager::Instance();
    return keychain && keychain->IsReady();
}

}  // namespace

// User

std::string User::GetDeviceToken() {
    return KeychainReady() ? Stored(Keys::DEVICE_TOKEN) : "";
}

std::string User::GetJwtPassphrase() {
    return KeychainReady() ? Stored(Keys::JWT_PASSPHRASE) : "";
}

std::string User::GetAccessToken() {
    return KeychainReady() ? Stored(Keys::ACCESS_TOKEN) : "";
}

bool User::CanUseCloud() {
    return KeychainReady() && !IsInitInProgress && HasJwtPassPhrase() && HasDeviceToken();
}

void User::InitIfNeeded() {
    if (IsInitInProgress) return;
    auto* cloud = ZeluCloudManager::Instance;
    if (!cloud || !cloud->IsOnline()) return;
    IsInitInProgress = true;
    ++_generation;
    Pass();
}

// Waiting for the keychain uses up no request, since the counter rises only past that check. A new
// device normally takes two: registration makes the counter 1, then the next pass finds both
// values and fetches the client state at 2. If every registration fails, the sixth pass finds the
// counter at 5, logs and finishes.
void User::Pass() {
    auto* cloud = ZeluCloudManager::Instance;
    if (!cloud) {
        Finish();
        return;
    }
    if (!KeychainReady()) {
        engine::Component* host = AndroidKeycainManager::Instance();
        if (!host) host = cloud;
        Utils::SetTimer(*host, kKeychainRetrySeconds, [generation = _generation] {
            if (generation == _generation && IsInitInProgress) Pass();
        });
        return;
    }
    if (_initSafeCounter >= kMaxRequestsPerStartUp) {
        engine::log::Error("_initSafeCounter reached max value!");
        Finish();
        return;
    }
    ++_initSafeCounter;
    const int generation = _generation;
    if (HasDeviceToken() && HasJwtPassPhrase()) {
        // Any answer ends the start-up, a failed one too; only registration is tried again.
        cloud->GetClientState([generation](const ClientStateResponse&) {
            if (generation == _generation) Finish();
        });
    } else {
        cloud->CreateNewDeviceAndUseIt([generation](const RegisterDeviceResponse&) {
            if (generation == _generation) Pass();
        });
    }
}

// The flag falls before the event goes out, so a listener can already find `CanUseCloud` true, and
// a call to `InitIfNeeded` from it is not turned away as a repeat.
void User::Finish() {
    IsInitInProgress = false;
    _initSafeCounter = 0;
    OnSyncAction(SyncType::Init);
}

bool User::SetDevice(const std::string& deviceToken, const std::string& jwtPassphrase) {
    if (deviceToken.empty()) {
        engine::log::Error("deviceToken is null or empty!");
        return false;
    }
    if (jwtPassphrase.empty()) {
        engine::log::Error("jwtPassphrase is null or empty!");
        return false;
    }
    const bool stored = KeychainManager::SetString(Keys::DEVICE_TOKEN, deviceToken) &&
                        KeychainManager::SetString(Keys::JWT_PASSPHRASE, jwtPassphrase);
    if (!stored) {
        // Half a registration is none: the next pass registers again.
        KeychainManager::DeleteKey(Keys::DEVICE_TOKEN);
        KeychainManager::DeleteKey(Keys::JWT_PASSPHRASE);
    }
    return stored;
}

void User::SetAccessToken(const std::string& accessToken) {
    KeychainManager::SetString(Keys::ACCESS_TOKEN, accessToken);
}

void User::OnGetClientState(const ClientStateResponse& response) {
    OnClientStateReceived(response);
    OnSyncAction(SyncType::GetClientState);
}

void User::OnClientStateReceived(const ClientStateResponse& response) {
    // A missing or empty list leaves the games known so far in place. Otherwise the set replaces
    // them and drops repeats: 3, 7, 3 becomes 3, 7.
    if (response.installedGames && !response.installedGames->empty()) {
        InstalledGames = std::set<int>(response.installedGames->begin(), response.installedGames->end());
    }
    KeychainManager::SetString(Keys::ZELU_CLOUD_ID, response.zeluCloudId);
    engine::log::Info("zeluCloudId : " + response.zeluCloudId);
    if (onCloudIdChanged) onCloudIdChanged();
}

void User::DeleteUserData() {
    engine::log::Info("Deleting user data.");
    KeychainManager::DeleteKey(Keys::ACCESS_TOKEN);
}

void User::ResetDevice() {
    DeleteUserData();
    engine::log::Info("Reseting device.");
    KeychainManager::DeleteKey(Keys::DEVICE_TOKEN);
    KeychainManager::DeleteKey(Keys::JWT_PASSPHRASE);
    InitIfNeeded();
}

void User::Reset() {
    IsInitInProgress = false;
    _initSafeCounter = 0;
    // Timers and answers still under way hold the old number, so they can no longer drive a pass
    // or finish a later start-up.
    ++_generation;
    InstalledGames.clear();
    IsReadyForUserSpecificData = false;
    onCloudIdChanged = nullptr;
}

// ZeluCloudDuplicatedDeviceTracker

void ZeluCloudDuplicatedDeviceTracker::AddData(engine::Json& fields) {
    fields["registerDevice_aid"] = GetAID();
    fields["registerDevice_call_count"] = GetRegisterDeviceCallCount();
    constexpr const char* kTestName = "rd_test";
    fields["keychain_test"] = KeychainManager::SetString(kTestName, "1");
    fields["sharedfile_test"] = Platform::SaveSharedText(kTestName, "1");
    fields["file_test"] = phone::Exists() && engine::storage::SaveFile(phone::Current().FilesDir() / kTestName, "1");
}

std::string ZeluCloudDuplicatedDeviceTracker::GetAID() {
    std::string aid;
    // An empty stored id counts as missing: a new one is made and saved, and later calls find that
    // one.
    if (CloudAltData::TryGetValue(Keys::REGISTER_DEVICE_AID, aid) && !aid.empty()) return aid;
    aid = Platform::NewGuid();
    CloudAltData::SetValue(Keys::REGISTER_DEVICE_AID, aid);
    return aid;
}

int ZeluCloudDuplicatedDeviceTracker::GetRegisterDeviceCallCount() {
    std::string text;
    if (CloudAltData::TryGetValue(Keys::REGISTER_DEVICE_CALL_COUNT, text)) {
        int count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        // The whole text has to be a number: "3" gives 3, while "3x" or an empty text falls
        // through and the count is stored again as 0.
        if (error == std::errc() && end == text.data() + text.size()) return count;
    }
    CloudAltData::SetValue(Keys::REGISTER_DEVICE_CALL_COUNT, "0");
    return 0;
}

void ZeluCloudDuplicatedDeviceTracker::IncrementRegisterDeviceCallCounter() {
    CloudAltData::SetValue(Keys::REGISTER_DEVICE_CALL_COUNT, std::to_string(GetRegisterDeviceCallCount() + 1));
}

// CloudAltData

namespace {

std::map<std::string, std::string>& AltCache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

// The environment goes in front of the prefix: key K becomes ZCAD_K in production and E_ZCAD_K in
// an environment named E, so their values stay apart.
std::string FullKey(const std::string& key) {
    return ZeluCloudManager::GetKeyForEnvironment("ZCAD_" + key);
}

}  // namespace

void CloudAltData::SetValue(const std::string& key, const std::string& value) {
    const std::string full = FullKey(key);
    if (phone::Exists()) {
        Platform::SaveSharedText(full, value);
        engine::storage::SaveFile(phone::Current().FilesDir() / full, value);
        phone::Current().preferences().SetString(full, value);
    }
    AltCache()[full] = value;
}

// Files win over preferences, and preferences over memory. An empty file counts as found and gives
// "", whereas an empty preference is taken as no value. A hit refreshes memory only, not the other
// places. On false, `value` is left as it was.
bool CloudAltData::TryGetValue(const std::string& key, std::string& value) {
    const std::string full = FullKey(key);
    if (phone::Exists()) {
        for (const auto& folder : {phone::Current().files().SharedFolder(), phone::Current().FilesDir()}) {
            if (auto text = engine::storage::ReadFile(folder / full)) {
                value = *text;
                AltCache()[full] = value;
                return true;
            }
        }
        if (auto text = phone::Current().preferences().GetString(full); !text.empty()) {
            value = text;
            AltCache()[full] = value;
            return true;
        }
    }
    const auto found = AltCache().find(full);
    if (found == AltCache().end()) return false;
    value = found->second;
    return true;
}

void CloudAltData::DeleteKey(const std::string& key) {
    const std::string full = FullKey(key);
    if (phone::Exists()) {
        // With an error code, a failed removal does not throw. Each place has to be cleared,
        // because a copy left in one would be found by the next `TryGetValue`.
        std::error_code ignored;
        std::filesystem::remove(phone::Current().files().SharedFolder() / full, ignored);
        std::filesystem::remove(phone::Current().FilesDir() / full, ignored);
        phone::Current().preferences().Delete(full);
    }
    AltCache().erase(full);
}

// Files and preferences stay, so with a phone the next read can fill memory from them again.
void CloudAltData::ClearCache() {
    AltCache().clear();
}

}  // namespace ZeluCore::ZeluCloud
