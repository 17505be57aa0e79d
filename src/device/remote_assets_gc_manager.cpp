/*
 * Tracks which feature key requires which asset names and deletes files that drop out of use. A
 * report replaces the key's set in memory, tests the names of the previous set against all keys,
 * deletes those that nobody holds and then writes the state to disk. The state is loaded on the
 * first report and shared through one static optional.
 */
#include "device/remote_assets_gc_manager.h"

#include <nlohmann/json.hpp>

#include "device/file_manager.h"
#include "device/keychain_manager.h"
#include "device/remote_assets_manager.h"
#include "engine/storage/record.h"
#include "shell/utils/log.h"

namespace ZeluCore::RemoteAssetsGC {
namespace {

constexpr const char* kStateFile = "ZeluCore_RemoteAssetsGC_Data";

}  // namespace

void to_json(engine::Json& json, const RemoteAssetsGCData::Item& item) {
    json = engine::Json{{"key", item.key}, {"assetsNames", item.assetsNames}};
}
void from_json(const engine::Json& json, RemoteAssetsGCData::Item& item) {
    item.key = json.value("key", std::string());
    item.assetsNames = json.value("assetsNames", std::vector<std::string>());
}
// The map is flattened into an array of key and names objects. `_items` of the data itself is not
// read; the array is built fresh from `HashedData` at each write.
void to_json(engine::Json& json, const RemoteAssetsGCData& data) {
    std::vector<RemoteAssetsGCData::Item> items;
    for (const auto& [key, names] : data.HashedData) items.push_back({key, {names.begin(), names.end()}});
    json = engine::Json{{"_items", items}};
}
void from_json(const engine::Json& json, RemoteAssetsGCData& data) {
    data.HashedData.clear();
    // The presence test must come first, because indexing a const JSON object with a missing key
    // is undefined in nlohmann's library. Without a proper array the state stays empty.
    if (!json.contains("_items") || !json["_items"].is_array()) return;
    for (const auto& entry : json["_items"]) {
        const auto item = entry.get<RemoteAssetsGCData::Item>();
        // If a key occurs twice in the file, the later entry replaces the earlier one; repeated
        // names within an entry collapse in the set.
        data.HashedData[item.key] = {item.assetsNames.begin(), item.assetsNames.end()};
    }
}

std::string RemoteAssetsGCManager::GetKey(const std::string& key) {
    return KeychainManager::GetKeyForEnvironment(key);
}

void RemoteAssetsGCManager::LoadData() {
    // An empty state is set before the file is tried, so `_data` holds a value after every early
    // return. `Save` and the lookups dereference it without a test.
    _data = RemoteAssetsGCData{};
    std::optional<std::string> text;
    if (!FileManager::instance || !FileManager::instance->TryLoadTextFile(GetKey(kStateFile), text) || !text) return;
    if (auto loaded = engine::storage::ReadRecord<RemoteAssetsGCData>(*text)) _data = std::move(*loaded);
}

void RemoteAssetsGCManager::Save() {
    if (FileManager::instance)
        FileManager::instance->SaveTextFile(GetKey(kStateFile), engine::storage::WriteRecord(*_data));
}

void RemoteAssetsGCManager::SetRequiredTextures(const std::string& key, const std::set<std::string>& assetNames,
                                                bool areSharedAssets) {
    SetRequiredAssets(AssetType::Texture, key, assetNames, areSharedAssets);
}

void RemoteAssetsGCManager::SetRequiredAssets(AssetType type, const std::string& key,
                                              const std::set<std::string>& assetNames, bool areSharedAssets) {
    if (!_data) LoadData();
    if (key.empty()) {
        Utils::SystemLogError("key is null or empty!");
        return;
    }
    std::set<std::string> previous;
    // The old set is copied out, since the assignment below overwrites it in the map.
    if (const auto found = _data->HashedData.find(key); found != _data->HashedData.end()) previous = found->second;
    _data->HashedData[key] = assetNames;
    // The new set is already stored, so names in both sets survive. With {a, b} before and {b, c}
    // now, b is still held by this key and stays, while a is deleted unless another key lists it.
    // A first report has no previous names and deletes nothing.
    if (!previous.empty()) DeleteUnusedAssetsFrom(type, previous, areSharedAssets);
    Save();
}

int RemoteAssetsGCManager::DeleteUnusedAssetsFrom(AssetType type, const std::set<std::string>& names, bool shared) {
    int deleted = 0;
    for (const auto& name : names) {
        bool required = false;
        // The scan covers every key, including the one being reported, and ignores the asset type:
        // a name counts as required whichever feature holds it.
        for (const auto& [key, held] : _data->HashedData) required = required || held.contains(name);
        if (required) continue;
        ++deleted;
        DeleteAsset(type, name, shared);
        if (auto* queue = RemoteAssetsManager::Instance()) queue->RemoveAssetNameFromSuccededCollection(name);
    }
    return deleted;
}

void RemoteAssetsGCManager::DeleteAsset(AssetType type, const std::string& name, bool shared) {
    auto* store = FileManager::instance;
    if (!store) return;
    switch (type) {
        case AssetType::AudioClip:
            if (shared) {
                Utils::SystemLogError("AuioClips has no support for shared files!");
            } else {
                store->DeleteAudioClip(name, false);
            }
            return;
        case AssetType::Texture:
            shared ? store->DeleteSharedTexture(name, false) : store->DeleteTexture(name, false);
            return;
        // `None` leaves the switch and reaches the error below, as does a number outside the enum;
        // the handled types return before it.
        case AssetType::None:
            break;
    }
    Utils::SystemLogError("No case found for assetType[" + std::to_string(static_cast<int>(type)) + "]");
}

}  // namespace ZeluCore::RemoteAssetsGC
