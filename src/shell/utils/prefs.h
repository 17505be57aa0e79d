#pragma once

#include <cstdint>
#include <string_view>

namespace engine::storage {
class Preferences;
}

// Counters and 64-bit numbers in the phone's key-value preferences. Main thread only.
namespace ZeluCore::Utils {

/// The number of app starts, counted by the loader when the first scene starts.
inline constexpr std::string_view kAppLaunchKey = "zelucore_app_launch";

/// The phone's preferences.
engine::storage::Preferences& Prefs();

/// Adds 1 to the integer under `key` (a missing key counts as 0).
void IncrementPrefsInt(std::string_view key);
/// Kept as the decimal text of the number, so that all 64 bits survive.
void SetLongPrefs(std::string_view key, std::int64_t value);
/// `defaultValue` when the key is missing, empty or not a decimal number.
std::int64_t GetLongPrefs(std::string_view key, std::int64_t defaultValue);
/// True for the whole first run: the launch counter is below 2.
bool IsFirstAppLaunch();

}  // namespace ZeluCore::Utils
