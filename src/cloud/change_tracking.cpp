/*
 * Reports changed device facts and new builds to the cloud service. Each pass is a routine that
 * waits for a usable session, runs the device check and then the download check, and finally tells
 * User that the client's changes are synced. A check compares a kept marker (a hash in the
 * keychain, a build number in the preferences) with the present value. When a report is sent, the
 * marker moves only after an Ok answer, so a failed report is repeated by a later pass.
 */
#include "cloud/change_tracking.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "cloud/platform.h"
#include "cloud/response.h"
#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/keychain_manager.h"
#include "engine/core/hash.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/settings/game_settings.h"
#include "shell/utils/text.h"

namespace ZeluCore::ZeluCloud {

DeviceInfo DeviceInfo::CreateSynced() {
    DeviceInfo info;
    info.system = Platform::OperatingSystem();
    Platform::LanguageAndCountry(info.language, info.country);
    info.timezone = Utils::GetLocalTimeZoneDSTOffset();
    info.deviceName = Platform::DeviceName();
    return info;
}

// The hash covers the whole serialised record, key names and order included. Adding, renaming or
// reordering a field therefore changes it on every device and causes one more "deviceModified"
// from each that has a stored hash.
std::string DeviceInfo::CreateHash() const {
    engine::Json json = {{"system", system},         {"language", language},
                         {"country", country},       {"timezone", timezone},
                         {"deviceName", deviceName}, {"identifierForVendor", identifierForVendor}};
    return engine::hash::Md5Hex(json.dump());
}

void ZeluCloudChangeTrackingManager::Describe(engine::Type<ZeluCloudChangeTrackingManager>&) {}

void ZeluCloudChangeTrackingManager::OnGameResume() {
    // A resume during a running pass is dropped, not queued.
    if (_isInProgress) return;
    StartRoutine(UpdateCloudIfNeeded());
}

engine::Routine ZeluCloudChangeTrackingManager::UpdateCloudIfNeeded() {
    _isInProgress = true;
    // This wait has no time limit, so the pass counts as in progress until the session becomes
    // usable.
    co_await engine::Until([] { return User::CanUseCloud(); });
    co_await CheckDeviceInfo();
    co_await CheckDownload();
    // Reached after failed reports too, because both checks return normally once an answer has
    // come, whatever its result.
    User::OnCloudSyncedWithClientChanges();
    _isInProgress = false;
}

engine::Routine ZeluCloudChangeTrackingManager::CheckDeviceInfo() {
    const auto stored = KeychainManager::GetString(KEYCHAIN_KEY).value_or("");
    const DeviceInfo info = DeviceInfo::CreateSynced();
    const std::string hash = info.CreateHash();
    // With no earlier hash there is nothing to compare, so the present one becomes the baseline
    // and no report goes out.
    if (stored.empty()) {
        KeychainManager::SetString(KEYCHAIN_KEY, hash);
        co_return;
    }
    if (stored == hash) co_return;
    engine::Json fields = engine::Json::object();
    fields["deviceInfo"] = {{"system", info.system},     {"deviceName", info.deviceName},
                            {"language", info.language}, {"country", info.country},
                            {"timezone", info.timezone}, {"identifierForVendor", nullptr}};
    // The callback owns a share of the flag, so it can still write to it if this routine is gone.
    auto done = std::make_shared<bool>(false);
    ZeluCloudManager::Instance->SendOperation("deviceModified", std::move(fields),
                                              [done, hash](const std::string& body) {
                                                  const Response response(body);
                                                  response.Log("deviceModified");
                                                  // After an error the old hash stays, still differs
                                                  // on the next pass and triggers the report again.
                                                  if (response.IsResultOk())
                                                      KeychainManager::SetString(KEYCHAIN_KEY, hash);
                                                  *done = true;
                                              });
    const bool* answered = done.get();
    co_await engine::Until([answered] { return *answered; });
}

engine::Routine ZeluCloudChangeTrackingManager::CheckDownload() {
    auto& preferences = phone::Current().preferences();
    const int stored = preferences.GetInt(GetBuildNumberKey(), 0);
    const int current = Platform::Game().bundleVersionCode;
    // Stored 0 reports Install, stored 41 with current 42 reports Update, and 42 with 42 sends
    // nothing. A lower current number also counts as an Update.
    if (stored > 0 && stored == current) co_return;
    engine::Json fields = engine::Json::object();
    fields["downloadType"] = static_cast<int>(stored <= 0 ? DownloadType::Install : DownloadType::Update);
    auto done = std::make_shared<bool>(false);
    ZeluCloudManager::Instance->SendOperation(
        "registerDownload", std::move(fields), [done, current](const std::string& body) {
            const Response response(body);
            response.Log("registerDownload");
            if (response.IsResultOk()) {
                phone::Current().preferences().SetInt(GetBuildNumberKey(), current);
            }
            *done = true;
        });
    const bool* answered = done.get();
    co_await engine::Until([answered] { return *answered; });
}

}  // namespace ZeluCore::ZeluCloud
