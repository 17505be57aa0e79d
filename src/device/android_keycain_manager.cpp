/*
 * Settles at start where keychain strings are read from, then passes reads, writes and deletes on
 * to the phone's keychain. StartUp asks the sibling apps one after another and sleeps until
 * OnGetAllData or CanGetDataFromExternalApp changes the fields it waits on. A non-empty
 * temporaryGetPackage_ makes GetString read from that other app; SetString and DeleteKey don't
 * look at it and hand the phone the sibling list instead.
 */
#include "device/android_keycain_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/keychain_manager.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/singleton.h"

namespace ZeluCore {
namespace {

phone::Keychain& Native() {
    return phone::Current().keychain();
}

bool IsTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

}  // namespace

void AndroidKeycainManager::Describe(engine::Type<AndroidKeycainManager>& type) {
    type.Method("OnGetAllData", &Self::OnGetAllData)
        .Method("CanGetDataFromExternalApp", &Self::CanGetDataFromExternalApp);
}

void AndroidKeycainManager::OnCreated() {
    ClaimSingleton(instance_, *this);
}

void AndroidKeycainManager::OnDestroyed() {
    ReleaseSingleton(instance_, *this);
}

void AndroidKeycainManager::OnStart() {
    if (instance_ == this) StartRoutine(StartUp());
}

engine::Routine AndroidKeycainManager::StartUp() {
    auto& preferences = phone::Current().preferences();
    _haveData = preferences.GetInt(HAVE_DATA, 0) != 0;
    // The preference alone is not enough: when the first value can't be read, flag and keychain
    // are cleared, so the import below runs as on a first start.
    if (_haveData && !Native().CanGetFirstValue()) {
        _haveData = false;
        preferences.SetInt(HAVE_DATA, 0);
        Native().ClearAll();
    }
    if (_haveData) {
        KeychainManager::ClearCache();
        isReady_ = true;
        co_return;
    }
    for (const auto& package : AndroidRudeVivozOnDeviceGetter::Siblings()) {
        // Reset for each package, or the previous one's answer would end the wait below at once.
        _getDataResult = false;
        try {
            Native().TryToGetDataFromExternalApp(package, kObjectName);
        } catch (const std::exception& exception) {
            engine::log::Error("tryToGetDataFromExternalApp: package[" + package + "] " + exception.what());
            continue;
        }
        // A refusal sets only _getDataResult, so the loop goes on to the next package.
        co_await engine::Until([this] { return _getDataResult || !temporaryGetPackage_.empty(); });
        if (_haveData || !temporaryGetPackage_.empty()) break;
    }
    // With no sibling to read from, 1 keeps later runs from asking again. With a temporary package
    // the preference is left alone, so the next start tries the import again.
    if (temporaryGetPackage_.empty()) preferences.SetInt(HAVE_DATA, 1);
    KeychainManager::ClearCache();
    isReady_ = true;
}

bool AndroidKeycainManager::SetString(const std::string& key, const std::string& value) {
    if (key.starts_with("type!")) {
        engine::log::Error("can't save key starts with type!");
        return false;
    }
    if (key.starts_with("aes!")) {
        engine::log::Error("can't save key starts with aes!");
        return false;
    }
    // Compares through Native(), not GetString, which could answer from the sibling app.
    if (const auto stored = Native().GetValue(key); stored && *stored == value) return true;
    return Native().SetValue(key, value, AndroidRudeVivozOnDeviceGetter::Siblings());
}

std::optional<std::string> AndroidKeycainManager::GetString(const std::string& key) {
    if (temporaryGetPackage_.empty()) return Native().GetValue(key);
    return Native().GetValueFromExternalApp(key, temporaryGetPackage_);
}

bool AndroidKeycainManager::DeleteKey(const std::string& key) {
    return Native().Delete(key, AndroidRudeVivozOnDeviceGetter::Siblings());
}

void AndroidKeycainManager::OnGetAllData(const std::string& success) {
    // Set before the success test, so that a refusal also wakes StartUp.
    _getDataResult = true;
    if (!IsTrue(success)) return;
    phone::Current().preferences().SetInt(HAVE_DATA, 1);
    _haveData = true;
    temporaryGetPackage_.clear();
}

void AndroidKeycainManager::CanGetDataFromExternalApp(const std::string& packageName) {
    temporaryGetPackage_ = packageName;
}

}  // namespace ZeluCore
