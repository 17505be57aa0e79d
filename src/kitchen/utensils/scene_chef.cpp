#include "kitchen/utensils/scene_chef.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "kitchen/game/game_data.h"
#include "shell/utils/resources.h"

namespace kitchen {

int SceneChef() {
    if (GameData::Character() == CharacterKind::Random) return GameData::PhaseTwoRandomChefIndex;
    return GameData::CharacterIndex();
}

ShapeType SceneShape() {
    return GameData::CurrentShapeType;
}

std::string ThemePath(const std::string& rest) {
    return "Themes/" + std::to_string(SceneChef()) + "/" + rest;
}

std::string TwoDigits(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path) {
    return ZeluCore::Utils::LoadFromResources<engine::Sprite>(path);
}

}  // namespace kitchen
