#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace ZeluCore::ZeluCloud {

class Response;

/// The device facts the service keeps: a change of any is reported with "deviceModified".
struct DeviceInfo {
    std::string system, language, country, timezone, deviceName, identifierForVendor;
    static DeviceInfo CreateSynced();
    /// MD5 of the record's JSON.
    std::string CreateHash() const;
};

/// Once the session is ready, at start-up and on every resume: tells the service about changed device facts
/// ("deviceModified") and about a first install or a new build ("registerDownload"), then opens the session's gate
/// for user-specific data. One pass at a time; a failed report is sent again by the next pass. Lives on the cloud
/// client's object.
class ZeluCloudChangeTrackingManager : public engine::Extends<ZeluCloudChangeTrackingManager, engine::Component> {
public:
    static void Describe(engine::Type<ZeluCloudChangeTrackingManager>& type);

    enum class DownloadType { None = 0, Install = 1, Update = 2 };
    static constexpr const char* KEYCHAIN_KEY = "ZeluCore_ChangeTracking";
    static constexpr const char* PREFS_KEY_PREFIX = "ZeluCore_ChangeTracking_";
    static std::string GetBuildNumberKey() { return std::string(PREFS_KEY_PREFIX) + "BuildNumber"; }

    void OnGameResume();

private:
    engine::Routine UpdateCloudIfNeeded();
    engine::Routine CheckDeviceInfo();
    engine::Routine CheckDownload();
    bool _isInProgress = false;
};

}  // namespace ZeluCore::ZeluCloud
