/*
 * Supplies the facts about game and device that cloud requests carry, with fixed fallbacks where a
 * service is absent. Language, system version and the shared folder come from the phone object
 * when it exists, and the game's settings from SettingsManager; the device's name and model
 * describe the desktop host. NewGuid stands apart and depends on none of these.
 */
#include "cloud/platform.h"

#include <sys/utsname.h>

#include <random>

#include "device/localization_info.h"
#include "engine/core/log.h"
#include "engine/scene/codec.h"
#include "engine/storage/file.h"
#include "phone/phone.h"
#include "shell/settings/settings_manager.h"

namespace ZeluCore::ZeluCloud::Platform {

const GameSettings& Game() {
    // The static outlives every caller, so the returned reference stays valid even when no
    // settings service exists.
    static const GameSettings defaults;
    return SettingsManager::instance ? SettingsManager::instance->MainSettings() : defaults;
}

int GetPlatformTypeForCloud() {
    constexpr int kGooglePlay = 2;
    if (Game().androidStore == AndroidStoreType::GooglePlay) return kGooglePlay;
    const AndroidStoreType store = Game().androidStore;
    const std::string_view name = engine::EnumName(store);
    // A value without an enum name is logged by its number.
    engine::log::Error("No case found for appstore[" +
                       (name.empty() ? std::to_string(static_cast<int>(store)) : std::string(name)) + "]");
    return 0;
}

void LanguageAndCountry(std::string& language, std::string& country) {
    if (!phone::Exists()) {
        language = "en";
        country = "US";
        return;
    }
    LocalizationInfo::GetLanguageCodeAndCountryCode(language, country);
}

std::string OperatingSystem() {
    // Without a phone the text is "Android OS API-0".
    const int sdk = phone::Exists() ? phone::Current().sdkInt() : 0;
    return "Android OS API-" + std::to_string(sdk);
}

std::string DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return "desktop";
    return std::string("desktop ") + name.machine;
}

std::string DeviceName() {
    // A constant, so the name never causes a change in the device hash.
    return "desktop";
}

bool SaveSharedText(const std::string& name, const std::string& text) {
    if (!phone::Exists()) return false;
    const auto folder = phone::Current().files().SharedFolder();
    std::error_code ignored;
    // An error here is ignored, also when the folder already exists; the outcome rests on
    // SaveFile's result.
    std::filesystem::create_directories(folder, ignored);
    return engine::storage::SaveFile(folder / name, text);
}

std::string NewGuid() {
    // Each thread has its own generator, seeded once, so calls need no lock.
    thread_local std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<int> digit(0, 15);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string guid;
    for (const int group : {8, 4, 4, 4, 12}) {
        // A hyphen goes before every group but the first: 32 digits and 4 hyphens make 36
        // characters. All digits are random, with no fixed version digit.
        if (!guid.empty()) guid += '-';
        for (int i = 0; i < group; ++i) guid += kDigits[digit(random)];
    }
    return guid;
}

}  // namespace ZeluCore::ZeluCloud::Platform
