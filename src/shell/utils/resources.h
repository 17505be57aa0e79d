#pragma once

#include <cxxabi.h>
#include <cctype>
#include <charconv>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/codec.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/storage/preferences.h"
#include "engine/storage/record.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"

namespace ZeluCore {

/// A text resource: a baked `.json` file loaded by its resource path.
struct TextAsset {
    std::string text;
};

/// Registers the loader of text resources; part of the shell's registration.
void RegisterTextAssetLoader();

}  // namespace ZeluCore

// Resources by path, plain records stored as JSON text, and small generic helpers. Failures are logged and
// answered with none or false. Main thread only.
namespace ZeluCore::Utils {

namespace detail {
/// The C++ name of T, for messages.
template <class T>
std::string TypeName() {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(T).name();
    std::free(name);
    return text;
}
}  // namespace detail

/// The resource of type T at `path`, or null after a log.
template <class T>
std::shared_ptr<const T> LoadFromResources(std::string_view path) {
    auto loaded = engine::Resources::Load<T>(path);
    if (!loaded) {
        SystemLogError("Asset of type[" + detail::TypeName<T>() + "] is null for path[" + std::string(path) + "]");
    }
    return loaded;
}

/// The record in `dataString`, read as JSON; keys the record doesn't know are ignored. On failure `loadedObject`
/// is empty and the reasons are logged.
template <class T>
bool TryLoadSerializableClassFromString(std::string_view dataString, std::optional<T>& loadedObject) {
    loadedObject.reset();
    const std::string name = detail::TypeName<T>();
    if (dataString.empty()) {
        SystemLogError("TryLoadSerializableClassFromString<" + name + ">: dataString is null or empty!");
        return false;
    }
    std::string error;
    loadedObject = engine::storage::ReadRecord<T>(dataString, &error);
    if (!loadedObject) {
        if (!error.empty()) {
            SystemLogError("TryLoadSerializableClassFromString<" + name + "> dataString[" + std::string(dataString) +
                           "] Exception[" + error + "]");
        }
        SystemLogError("TryLoadSerializableClassFromString<" + name + ">: object is null! dataString[" +
                       std::string(dataString) + "]");
    }
    return loadedObject.has_value();
}

/// The record kept as text under a preference; a key that was never written fails silently.
template <class T>
bool TryLoadSerializableClassFromPrefs(std::string_view prefsKey, std::optional<T>& loadedObject) {
    loadedObject.reset();
    if (prefsKey.empty()) {
        SystemLogError("TryLoadSerializableClassFromPrefs<" + detail::TypeName<T>() + ">: prefsKey is null or empty!");
        return false;
    }
    const std::string text = Prefs().GetString(prefsKey);
    if (text.empty()) return false;
    return TryLoadSerializableClassFromString(text, loadedObject);
}

/// The record in the text resource at `path`.
template <class T>
bool TryLoadSerializableClassFromResources(std::string_view path, std::optional<T>& loadedObject) {
    loadedObject.reset();
    if (path.empty()) {
        SystemLogError("TryLoadSerializableClassFromResources<" + detail::TypeName<T>() + ">: path is null or empty!");
        return false;
    }
    const auto asset = LoadFromResources<TextAsset>(path);
    if (!asset || asset->text.empty()) return false;
    return TryLoadSerializableClassFromString(asset->text, loadedObject);
}

/// A member of a named enumeration by its name in any letter case, or by its number; `defaultValue` otherwise.
template <engine::NamedEnum T>
T GetEnumFromString(std::string_view fromString, T defaultValue = T{}) {
    if (fromString.empty()) return defaultValue;
    const auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    };
    for (const auto& [name, member] : EnumNames(T{})) {
        if (same(name, fromString)) return member;
    }
    int number = 0;
    const char* end = fromString.data() + fromString.size();
    const auto [stop, failure] = std::from_chars(fromString.data(), end, number);
    if (failure == std::errc{} && stop == end) return static_cast<T>(number);
    return defaultValue;
}

/// The first T on each direct child, in child order; neither the transform's own object nor deeper ones.
template <class T>
std::vector<T*> GetComponentsInImmediateChildren(const engine::Transform& transform) {
    std::vector<T*> found;
    for (const auto& child : transform.object().children()) {
        if (T* component = child->Get<T>()) found.push_back(component);
    }
    return found;
}

/// Shuffles in place, from the back; the same seed gives the same order. Without a generator a default-seeded
/// one is used. Lists of fewer than two draw nothing.
template <class T>
void ShuffleIList(std::vector<T>& list, std::mt19937* random = nullptr) {
    std::mt19937 fresh;
    std::mt19937& generator = random ? *random : fresh;
    for (std::size_t n = list.size(); n > 1;) {
        const std::size_t j = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
        --n;
        std::swap(list[j], list[n]);
    }
}

}  // namespace ZeluCore::Utils
