/*
 * Scans the installed packages for sibling apps and keeps the result for later callers. Siblings
 * is the static way in: it goes through the singleton to the cached list, which is built on the
 * first call and again after a reset. The signature check comes last in the scan, so it runs just
 * for packages that passed the other tests.
 */
#include "device/android_rude_vivoz_on_device_getter.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "phone/phone.h"
#include "shell/settings/settings_manager.h"
#include "shell/singleton.h"

namespace ZeluCore {

void AndroidRudeVivozOnDeviceGetter::Describe(engine::Type<AndroidRudeVivozOnDeviceGetter>& type) {
    type.Field("legacyPackageIds", &Self::legacyPackageIds);
}

void AndroidRudeVivozOnDeviceGetter::OnCreated() {
    ClaimSingleton(instance_, *this);
}

void AndroidRudeVivozOnDeviceGetter::OnDestroyed() {
    ReleaseSingleton(instance_, *this);
}

const std::vector<std::string>& AndroidRudeVivozOnDeviceGetter::GetZeluAppsOnDeviceNotThis() {
    // The optional, not the vector's size, tells whether a scan was made, so an empty result is
    // cached too.
    if (!_zeluAppsOnDeviceNotThis) _zeluAppsOnDeviceNotThis = GetZeluAppsOnDeviceNotThisInternal();
    return *_zeluAppsOnDeviceNotThis;
}

std::vector<std::string> AndroidRudeVivozOnDeviceGetter::GetZeluAppsOnDeviceNotThisInternal() const {
    auto& phone = phone::Current();
    // The signature check is told which store's signing rules apply.
    const bool amazonStore = SettingsManager::instance &&
                             SettingsManager::instance->MainSettings().androidStore == AndroidStoreType::AmazonAppStore;
    std::vector<std::string> found;
    for (const auto& package : phone.packages().InstalledPackages()) {
        // The try sits inside the loop: a package that throws is logged and left out, and the scan
        // goes on.
        try {
            if (package.packageId == phone.packageId()) continue;
            if (std::find(package.receivers.begin(), package.receivers.end(), kDataReceiver) ==
                package.receivers.end()) {
                continue;
            }
            const bool legacy = std::find(legacyPackageIds.begin(), legacyPackageIds.end(), package.packageId) !=
                                legacyPackageIds.end();
            // A listed id must match whole, otherwise the prefix decides. Both kinds still have to
            // pass the signature check.
            if (!legacy && !package.packageId.starts_with(kPackagePrefix)) continue;
            if (phone.packages().ValidateSignature(package.packageId, amazonStore)) {
                found.push_back(package.packageId);
            }
        } catch (const std::exception& exception) {
            engine::log::Error("GetZeluAppsOnDeviceNotThis: package[" + package.packageId + "] " + exception.what());
        }
    }
    return found;
}

std::vector<std::string> AndroidRudeVivozOnDeviceGetter::Siblings() {
    if (!instance_) {
        engine::log::Error("AndroidRudeVivozOnDeviceGetter: no instance");
        return {};
    }
    // Returned as a copy, so a caller's list stays valid when OnGameResume drops the cached one.
    return instance_->GetZeluAppsOnDeviceNotThis();
}

}  // namespace ZeluCore
