/*
 * Loads a .json resource by copying its bytes unchanged into a TextAsset, without checking the
 * syntax.
 */
#include "shell/utils/resources.h"

namespace ZeluCore {

void RegisterTextAssetLoader() {
    engine::Resources::AddLoader<TextAsset>(".json", [](std::string_view, const engine::Bytes& bytes) {
        return std::make_shared<TextAsset>(TextAsset{std::string(bytes.begin(), bytes.end())});
    });
}

}  // namespace ZeluCore
