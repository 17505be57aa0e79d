#include "kitchen/game/game_utils.h"

#include <array>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/game/game_data.h"
#include "kitchen/sound.h"

namespace Game::Utils {
namespace {

using kitchen::CharacterKind;

constexpr std::array<int, 5> kToppingsVoices{5, 6, 6, 8, 10};

// Chefs 5..8 speak with another chef's toppings comments.
int ToppingsVoiceOf(int chef) {
    // Chef 7 reads entry 2 and speaks as chef 0; chef 8 speaks as chef 4. Every chef 0..8 thus
    // lands in 0..4, the range kToppingsVoices covers.
    constexpr std::array<int, 4> kStandIns{1, 1, 0, 4};
    return chef >= 5 && chef <= 8 ? kStandIns[chef - 5] : chef;
}

}  // namespace

int GetRandomCharacterIndex(bool onlyShapes) {
    auto& world = engine::World::Current();
    int chef = world.RandomRange(0, kitchen::kChefCount);
    if (!onlyShapes) return chef;
    // The count starts at 1 because the first draw was made above. When the limit is reached the
    // last chef is returned even without shapes, so onlyShapes is not an absolute promise.
    for (int draws = 1; !kitchen::HasShapes(static_cast<CharacterKind>(chef)); ++draws) {
        if (draws >= kMaxChefDraws) {
            engine::log::Info("Fail Safe!!!");
            return chef;
        }
        chef = world.RandomRange(0, kitchen::kChefCount);
    }
    return chef;
}

int GetAddToppingsSoundsAmount(int chef) {
    if (chef >= 0 && chef < static_cast<int>(kToppingsVoices.size())) return kToppingsVoices[chef];
    engine::log::Error("No case found for " + kitchen::NameOf(static_cast<CharacterKind>(chef)));
    return kToppingsVoices[0];
}

void PlayCheffMakingSound() {
    int chef = kitchen::GameData::CharacterIndex();
    // This draw is not stored, so in a random game each call may pick another chef, independent of
    // the one drawn for the backgrounds.
    if (chef == static_cast<int>(CharacterKind::Random)) chef = GetRandomCharacterIndex(false);
    // Mapped before the count is looked up, so that the chef in the sound's name and the number of
    // comments belong together.
    chef = ToppingsVoiceOf(chef);
    const int count = GetAddToppingsSoundsAmount(chef);
    const int n = engine::World::Current().RandomRange(1, count - 1);
    kitchen::sound::Play("Add Toppings Chef " + std::to_string(chef) + " " + std::to_string(n), 1, 1,
                         kitchen::sound::kVoices);
}

int GetCharacterIndexForSound(int chef) {
    constexpr std::array<int, 6> kStandIns{1, 0, 1, 1, 0, 0};
    // Chef 5 reads entry 2 and becomes 1; chefs 0..2 and values outside 3..8 come back unchanged.
    return chef >= 3 && chef <= 8 ? kStandIns[chef - 3] : chef;
}

CharacterKind GetCheeseForCharacter(CharacterKind kind) {
    switch (kind) {
        case CharacterKind::Halloween:
            return CharacterKind::Regular;
        case CharacterKind::Unicorn:
            return CharacterKind::Sweet;
        case CharacterKind::American:
            return CharacterKind::Christmass;
        default:
            return kind;
    }
}

// Empty just for a random game whose chef is not drawn yet. A decorator or missing choice comes
// back as its own index, so callers must still check the range.
std::optional<int> SettledThemeChef() {
    using kitchen::GameData;
    const int chosen = GameData::CharacterIndex();
    if (chosen != static_cast<int>(CharacterKind::Random)) return chosen;
    if (GameData::BackgroundRandomChefIndex == GameData::kNoBackgroundChef) return std::nullopt;
    return GameData::BackgroundRandomChefIndex;
}

int ThemeChefForBackground() {
    if (const auto chef = SettledThemeChef()) return *chef;
    // Stored before it is returned, so later calls take the settled branch and get the same chef
    // until the field is reset.
    kitchen::GameData::BackgroundRandomChefIndex = GetRandomCharacterIndex(false);
    return kitchen::GameData::BackgroundRandomChefIndex;
}

engine::Object* TryInstantiateFromResources(std::string_view path, engine::Object* parent) {
    const auto blueprint = engine::Resources::Load<engine::Template>(path);
    if (!blueprint) {
        engine::log::Error("blueprint is null for path[" + std::string(path) + "]");
        return nullptr;
    }
    return &engine::Instantiate(*blueprint, parent);
}

}  // namespace Game::Utils
