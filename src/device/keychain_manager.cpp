/*
 * Keeps text values in the Android keychain behind a static in-memory cache. Strings are the only
 * stored form: the number methods convert and then go through SetString and GetString, so they
 * share the cache, the key prefix and the error handling. Writes and deletes reach the backend
 * first and change the cache only when it succeeds.
 */
#include "device/keychain_manager.h"

#include <charconv>
#include <exception>
#include <stdexcept>

#include "device/android_keycain_manager.h"
#include "engine/core/log.h"

namespace ZeluCore {
namespace {

// Throws when there is no keychain, so that callers handle it in the same catch block as a failure
// inside the backend.
AndroidKeycainManager& Backend() {
    auto* backend = AndroidKeycainManager::Instance();
    if (!backend) throw std::runtime_error("no Android keychain");
    return *backend;
}

template <class T>
std::optional<T> Parse(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" parses, but "12ab" stops early and is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T GetNumber(const std::string& key, const char* kind) {
    const auto text = KeychainManager::GetString(key);
    // An absent or empty value is an ordinary 0 without a log; only text that is not a number is
    // reported.
    if (!text || text->empty()) return 0;
    if (const auto value = Parse<T>(*text)) return *value;
    engine::log::Error("value in key[" + key + "] is not " + kind + "!");
    return 0;
}

}  // namespace

std::string KeychainManager::GetKeyForEnvironment(std::string_view key) {
    if (_environment == kProduction) return std::string(key);
    return _environment + "_" + std::string(key);
}

bool KeychainManager::SetString(const std::string& key, const std::string& value) {
    try {
        const std::string stored = GetKeyForEnvironment(key);
        if (!Backend().SetString(stored, value)) return false;
        _cache[stored] = value;
        return true;
    } catch (const std::exception& exception) {
        engine::log::Error(std::string("Keychain SetString: exception[") + exception.what() + "]");
        return false;
    }
}

std::optional<std::string> KeychainManager::GetString(const std::string& key) {
    try {
        const std::string stored = GetKeyForEnvironment(key);
        if (const auto cached = _cache.find(stored); cached != _cache.end()) return cached->second;
        auto value = Backend().GetString(stored);
        // Stores an absence too, so that a missing key is not asked for again. A failure skips
        // this line, and the next call tries the backend once more.
        _cache[stored] = value;
        return value;
    } catch (const std::exception& exception) {
        engine::log::Error(std::string("Keychain GetString: exception[") + exception.what() + "]");
        return std::string();
    }
}

bool KeychainManager::DeleteKey(const std::string& key) {
    try {
        const std::string stored = GetKeyForEnvironment(key);
        if (!Backend().DeleteKey(stored)) return false;
        _cache.erase(stored);
        return true;
    } catch (const std::exception& exception) {
        engine::log::Error(std::string("Keychain DeleteKey: exception[") + exception.what() + "]");
        return false;
    }
}

bool KeychainManager::SetInt(const std::string& key, int value) {
    return SetString(key, std::to_string(value));
}

int KeychainManager::GetInt(const std::string& key) {
    return GetNumber<int>(key, "an int");
}

bool KeychainManager::SetFloat(const std::string& key, float value) {
    char text[32];
    // No terminating NUL is written, so the returned end pointer sets the length of the text.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return SetString(key, std::string(text, end));
}

float KeychainManager::GetFloat(const std::string& key) {
    return GetNumber<float>(key, "a float");
}

}  // namespace ZeluCore
