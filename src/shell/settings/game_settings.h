#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace ZeluCore {

/// The Android store a build is published in.
enum class AndroidStoreType { GooglePlay = 1, AmazonAppStore = 2, HUAWEIAppGallery = 3 };
constexpr auto EnumNames(AndroidStoreType) {
    return std::to_array<std::pair<std::string_view, AndroidStoreType>>(
        {{"GooglePlay", AndroidStoreType::GooglePlay},
         {"AmazonAppStore", AndroidStoreType::AmazonAppStore},
         {"HUAWEIAppGallery", AndroidStoreType::HUAWEIAppGallery}});
}

namespace GameSettingsAndroidStoreTypeExtensionMethods {
inline bool IsAppGalleryStore(AndroidStoreType store) {
    return store == AndroidStoreType::HUAWEIAppGallery;
}
}  // namespace GameSettingsAndroidStoreTypeExtensionMethods

/// The settings asset of the game: who it is in the maker's catalogue and in the stores. It is the root component
/// of a settings template, read without being instantiated.
class GameSettings : public engine::Extends<GameSettings, engine::Component> {
public:
    static void Describe(engine::Type<GameSettings>& type);

    /// Where the icons lie in the sources; only the build reads it.
    std::string iconsPathRelativeToAssetsFolder;
    AndroidStoreType androidStore = AndroidStoreType::GooglePlay;
    /// The game's number in the maker's catalogue.
    int gameId = 0;
    std::string schemeUrl;
    std::string productName;
    std::string companyName;
    std::string version;
    /// The build number.
    int bundleVersionCode = 0;
    std::string androidIdentifier;
    std::string iosIdentifier;
    std::string huaweiStoreId;
};

}  // namespace ZeluCore
