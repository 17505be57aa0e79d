/*
 * Picks chefs and plays their voices on the voices channel, which `IsSpeaking` also asks about.
 * `Random` is replaced by a drawn chef before a voice is chosen.
 */
#include "kitchen/utensils/chef_voice.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "kitchen/game/character_kind.h"
#include "kitchen/game/game_data.h"
#include "kitchen/sound.h"

namespace kitchen::chef_voice {

namespace {
constexpr int kDrawLimit = 100000;
// How many making voices the first five chefs have; the others borrow a voice.
constexpr std::array<int, 5> kVoices{5, 6, 6, 8, 10};
constexpr std::array<int, 4> kBorrowedVoice{1, 1, 0, 4};  // chefs 5..8
}  // namespace

bool IsSpeaking() {
    return sound::IsPlaying(sound::kVoices);
}

void PlayMaking() {
    auto& world = engine::World::Current();
    int chef = GameData::CharacterIndex();
    // Drawn anew at each call, so under `Random` the voice can change from one sound to the next.
    if (GameData::Character() == CharacterKind::Random) chef = RandomChef(false);
    // Must precede the count, which belongs to the lender: chef 8 borrows voice 4 and so gets its
    // count of 10, chef 7 borrows voice 0 with 5.
    if (chef >= 5 && chef <= 8) chef = kBorrowedVoice[static_cast<std::size_t>(chef - 5)];
    const int count = chef >= 0 && chef < 5 ? kVoices[static_cast<std::size_t>(chef)] : 5;
    const int n = world.RandomRange(1, count - 1);
    sound::Play("Add Toppings Chef " + std::to_string(chef) + " " + std::to_string(n), 1, 1, sound::kVoices);
}

int CheeseTheme(int chef) {
    switch (static_cast<CharacterKind>(chef)) {
        case CharacterKind::Halloween:
            return static_cast<int>(CharacterKind::Regular);
        case CharacterKind::Unicorn:
            return static_cast<int>(CharacterKind::Sweet);
        case CharacterKind::American:
            return static_cast<int>(CharacterKind::Christmass);
        default:
            return chef;
    }
}

int RandomChef(bool onlyShapes) {
    auto& world = engine::World::Current();
    int chef = world.RandomRange(0, kChefCount);
    if (!onlyShapes) return chef;
    // The first draw is made above, so `draws` starts at 1. After `kDrawLimit` draws the last chef
    // is returned even without shapes.
    for (int draws = 1; !HasShapes(static_cast<CharacterKind>(chef)); ++draws) {
        if (draws >= kDrawLimit) {
            engine::log::Error("Fail Safe!!!");
            break;
        }
        chef = world.RandomRange(0, kChefCount);
    }
    return chef;
}

}  // namespace kitchen::chef_voice
