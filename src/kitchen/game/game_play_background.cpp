/*
 * Shifts the colours of the object's graphic for the current chef and adds that chef's decorations
 * as a child. Both steps use the one index settled in OnCreated, so tint and decorations agree.
 * Regular leaves before either step, and an index outside the chefs gets neither.
 */
#include "kitchen/game/game_play_background.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/game/theme_sprite.h"

namespace kitchen {
namespace {

constexpr std::array<engine::Vec3, kChefCount> kTints{{
    {-0.1666667F, 0.075F, 0.2F},
    {0, 0.175F, -0.05F},
    {0, 0.175F, -0.05F},
    {-0.3194444F, 0.15F, 0.05F},
    {-0.25F, 0.2F, 0.1F},
    {-0.041666668F, 0.01F, -0.1F},
    {0.03F, 0.2F, -0.05F},
    {0.4F, 0, -0.05F},
    {0.52F, 0, -0.07F},
}};

constexpr float kDegreesPerTurn = 360;

}  // namespace

void GamePlayBackground::Describe(engine::Type<GamePlayBackground>& type) {
    type.Field("decorations", &Self::decorations);
}

engine::Vec3 GamePlayBackground::TintOf(int chef) {
    // A negative index becomes a huge unsigned one, so at() throws for it just as for one past the
    // end; InitMaterial checks the range first.
    return kTints.at(static_cast<std::size_t>(chef));
}

void GamePlayBackground::OnCreated() {
    if (GameData::Character() == CharacterKind::Regular) return;
    const int chef = Game::Utils::ThemeChefForBackground();
    InitMaterial(chef);
    if (!decorations.empty()) InstantiateDecorations(chef);
}

void GamePlayBackground::InitMaterial(int chef) {
    if (chef < 0 || chef >= kChefCount) {
        engine::log::Error("No case found for " + NameOf(static_cast<CharacterKind>(chef)));
        return;
    }
    auto* graphic = object().Get<engine::ui::Graphic>();
    if (!graphic) return;
    const engine::Vec3 tint = TintOf(chef);
    graphic->useHueShift = true;
    // Chef 0 gives a hue of -0.1666667 * 360, about -60 degrees, with saturation 1.075 and
    // lightness 1.2; the offsets count from 1, which means unchanged.
    graphic->hueShift = {tint.x * kDegreesPerTurn, 1 + tint.y, 1 + tint.z};
}

void GamePlayBackground::InstantiateDecorations(int chef) const {
    if (chef < 0 || chef >= kChefCount) return;
    const std::string path = ThemeSprite::PathFor(decorations, chef);
    // Index 0 puts the decorations ahead of the object's other children.
    if (auto* laid = Game::Utils::TryInstantiateFromResources(path, &object())) laid->SetSiblingIndex(0);
}

}  // namespace kitchen
