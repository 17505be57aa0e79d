/*
 * Keeps counters and 64-bit numbers in the current phone's preferences, which are looked up again
 * at each call. 64-bit values travel as decimal text through the string entries.
 */
#include "shell/utils/prefs.h"

#include <charconv>
#include <string>

#include "engine/storage/preferences.h"
#include "phone/phone.h"

namespace ZeluCore::Utils {

engine::storage::Preferences& Prefs() {
    return phone::Current().preferences();
}

void IncrementPrefsInt(std::string_view key) {
    Prefs().SetInt(key, Prefs().GetInt(key) + 1);
}

void SetLongPrefs(std::string_view key, std::int64_t value) {
    Prefs().SetString(key, std::to_string(value));
}

std::int64_t GetLongPrefs(std::string_view key, std::int64_t defaultValue) {
    const std::string text = Prefs().GetString(key);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits: "12x" stops early and an overflowing value sets
    // the failure, so both give the default.
    if (text.empty() || failure != std::errc{} || stop != end) return defaultValue;
    return value;
}

bool IsFirstAppLaunch() {
    constexpr int kSecondLaunch = 2;
    return Prefs().GetInt(kAppLaunchKey) < kSecondLaunch;
}

}  // namespace ZeluCore::Utils
