#pragma once

#include <memory>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"

#include "kitchen/game/character_kind.h"

namespace kitchen {

/// The chef whose pictures the assembly scene shows: the chosen one, or the one drawn in its place in a random
/// game. Its number is part of the themes' resource paths.
int SceneChef();
/// The chosen dough shape.
ShapeType SceneShape();
/// "Themes/" + the chef + "/" + the rest.
std::string ThemePath(const std::string& rest);

/// Two digits, as the themes number their frames: 3 gives "03".
std::string TwoDigits(int index);

/// The scene chef's sauce on a dough of `shape` after part `part` (1 to 4 of the ladle's pours).
std::string SaucePicturePath(ShapeType shape, int part);
/// The pictures that a pizza of the scene chef and `shape` shows once baked, bottom to top.
struct BakedPicturePaths {
    std::string dough;
    std::string sauce;
    std::string cheese;
};
BakedPicturePaths BakedPicturesOf(ShapeType shape);

/// A picture of the resources; a missing one is logged with its path.
std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path);

}  // namespace kitchen
