/*
 * Turns the chosen chef and dough shape into resource paths for the pictures. Theme paths get
 * their chef from SceneChef, which reads the game data on each call, so a path built earlier
 * doesn't follow a later change of chef.
 */
#include "kitchen/utensils/scene_chef.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "shell/utils/resources.h"

namespace kitchen {

int SceneChef() {
    // In a random game PhaseTwoRandomChefIndex must be set before any theme path is built.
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
    // Pads but never cuts: 7 gives "07" and 123 gives "123".
    std::snprintf(text, sizeof text, "%02d", index);
    return text;
}

std::string SaucePicturePath(ShapeType shape, int part) {
    const std::string name = "dough-suace-" + TwoDigits(part);
    if (shape == ShapeType::Circle) return ThemePath("Prep 04/Sauce_Circle/" + name);
    // The other shapes share their first, round splats; the later parts follow the shape.
    return ThemePath(part < 3 ? "Prep 04/Sauce_New/" + name : "Prep 04/Sauce_New/" + NameOf(shape) + "/" + name);
}

// The three layers come from different places: the dough is common to all chefs, the sauce follows
// the scene chef, and the cheese uses the number GetCheeseForCharacter returns for that chef.
BakedPicturePaths BakedPicturesOf(ShapeType shape) {
    const std::string name = NameOf(shape);
    return {.dough = "Themes/Baked/" + name + "/dough_B",
            .sauce = ThemePath("Baked/" + name + "/suace_B"),
            .cheese = "Themes/" +
                      std::to_string(static_cast<int>(
                          Game::Utils::GetCheeseForCharacter(static_cast<CharacterKind>(SceneChef())))) +
                      "/Baked/" + name + "/cheese_B"};
}

std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path) {
    return ZeluCore::Utils::LoadFromResources<engine::Sprite>(path);
}

}  // namespace kitchen
