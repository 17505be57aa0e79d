/*
 * Fills the chef's number into a picture path and shows the loaded sprite on the object's Image.
 * OnCreated and ResolvedAhead both go through ShownChef and PathFor, so a path read ahead matches
 * the one loaded later. OnCreated may draw a random game's chef; ResolvedAhead does not.
 */
#include "kitchen/game/theme_sprite.h"

#include "engine/core/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/game/game_utils.h"

namespace kitchen {
namespace {

constexpr std::string_view kChefMark = "{chef}";

// The decorator and no chef at all show the regular chef's pictures.
int ShownChef(int chef) {
    return chef < 0 || chef >= kChefCount ? static_cast<int>(CharacterKind::Regular) : chef;
}

}  // namespace

void ThemeSprite::Describe(engine::Type<ThemeSprite>& type) {
    type.Field("path", &Self::path);
}

std::string ThemeSprite::PathFor(std::string pattern, int chef) {
    // Replaces every mark: "a{chef}/b{chef}" becomes "a3/b3" for chef 3. The search can resume at
    // the same place because digits never form a new mark.
    for (auto at = pattern.find(kChefMark); at != std::string::npos; at = pattern.find(kChefMark, at)) {
        pattern.replace(at, kChefMark.size(), std::to_string(chef));
    }
    return pattern;
}

std::string ThemeSprite::ResolvedAhead(std::string_view name) {
    const auto chef = Game::Utils::SettledThemeChef();
    // While no chef is settled the mark stays in the returned name.
    if (!chef || name.find(kChefMark) == std::string_view::npos) return std::string(name);
    return PathFor(std::string(name), ShownChef(*chef));
}

void ThemeSprite::OnCreated() {
    const std::string resolved = PathFor(path, ShownChef(Game::Utils::ThemeChefForBackground()));
    auto sprite = engine::Resources::Load<engine::Sprite>(resolved);
    if (!sprite) {
        engine::log::Error("ThemeSprite: no picture at path[" + resolved + "]");
        // The Image keeps the sprite it already had.
        return;
    }
    if (auto* image = object().Get<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace kitchen
