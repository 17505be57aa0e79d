#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZeluCore {

/// Small text values kept in the phone's keychain and shared with the maker's trusted apps. Keys are prefixed by
/// the environment outside production ("Dev_v2_device_token"); values are cached, absences too, until the next
/// resume. Integers are kept as decimal text, floats in their shortest text form. The backend is the Android
/// keychain (`AndroidKeycainManager`). Nothing throws; failures are logged and answered with false, nothing or 0.
/// Main thread only.
class KeychainManager {
public:
    /// The environment whose keys are stored unprefixed.
    static constexpr const char* kProduction = "Production";

    static bool SetString(const std::string& key, const std::string& value);
    /// The value, or nothing when absent; "" after a backend failure.
    static std::optional<std::string> GetString(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static bool SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);

    static void OnGameResume() { ClearCache(); }
    static void ClearCache() { _cache.clear(); }

    /// The key as stored: unchanged in production, else the environment's name, "_" and the key.
    static std::string GetKeyForEnvironment(std::string_view key);
    /// The cloud environment's name; the cloud client sets it. Production until then.
    static void SetEnvironment(std::string name) { _environment = std::move(name); }

private:
    static inline std::map<std::string, std::optional<std::string>, std::less<>> _cache;
    static inline std::string _environment = kProduction;
};

}  // namespace ZeluCore
