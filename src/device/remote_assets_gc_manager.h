#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZeluCore::RemoteAssetsGC {

/// The saved state: the asset names each key (a feature) still requires.
struct RemoteAssetsGCData {
    struct Item {
        std::string key;
        std::vector<std::string> assetsNames;
    };
    std::vector<Item> _items;
    std::map<std::string, std::set<std::string>> HashedData;
};

/// Keeps, per feature key, the downloaded assets the feature still needs, and deletes a file as soon as no key
/// requires it. The state is the private text file "ZeluCore_RemoteAssetsGC_Data" (prefixed by the cloud
/// environment outside production), saved after every report. Main thread only.
class RemoteAssetsGCManager {
public:
    enum class AssetType { None = 0, Texture = 1, AudioClip = 2 };

    static void LoadData();
    static void SetRequiredTextures(const std::string& key, const std::set<std::string>& assetNames,
                                    bool areSharedAssets);
    static void SetRequiredAssets(AssetType type, const std::string& key, const std::set<std::string>& assetNames,
                                  bool areSharedAssets);
    /// Deletes the tested names that no key holds; how many.
    static int DeleteUnusedAssetsFrom(AssetType type, const std::set<std::string>& names, bool shared);
    static void DeleteAsset(AssetType type, const std::string& name, bool shared);
    static std::string GetKey(const std::string& key);
    /// Forgets the state in memory (for a fresh start in tests).
    static void Reset() { _data.reset(); }

private:
    static void Save();
    static inline std::optional<RemoteAssetsGCData> _data;
};

}  // namespace ZeluCore::RemoteAssetsGC
