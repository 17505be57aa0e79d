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

}  // namespace

void ThemeSprite::Describe(engine::Type<ThemeSprite>& type) {
    type.Field("path", &Self::path);
}

std::string ThemeSprite::PathFor(std::string pattern, int chef) {
    for (auto at = pattern.find(kChefMark); at != std::string::npos; at = pattern.find(kChefMark, at)) {
        pattern.replace(at, kChefMark.size(), std::to_string(chef));
    }
    return pattern;
}

void ThemeSprite::OnCreated() {
    int chef = Game::Utils::ThemeChefForBackground();
    if (chef < 0 || chef >= kChefCount) chef = static_cast<int>(CharacterKind::Regular);
    const std::string resolved = PathFor(path, chef);
    auto sprite = engine::Resources::Load<engine::Sprite>(resolved);
    if (!sprite) {
        engine::log::Error("ThemeSprite: no picture at path[" + resolved + "]");
        return;
    }
    if (auto* image = object().Get<engine::ui::Image>()) image->SetSprite(std::move(sprite));
}

}  // namespace kitchen
