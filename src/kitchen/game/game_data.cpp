/*
 * Translates between content ids and character kinds by scanning one table in either direction.
 */
#include "kitchen/game/game_data.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace kitchen {
namespace {

using K = CharacterKind;
// Ids start at 1, which leaves 0 free for GetContentID to return when a kind has no entry, as with
// None.
constexpr std::array<std::pair<int, CharacterKind>, 11> kContent{{
    {1, K::Sweet},
    {2, K::Regular},
    {3, K::Crazy},
    {4, K::Halloween},
    {5, K::Unicorn},
    {6, K::Christmass},
    {7, K::Pirate},
    {8, K::Kawaii},
    {9, K::American},
    {10, K::Random},
    {11, K::MyPizzeria},
}};

}  // namespace

std::optional<CharacterKind> GameContentMapper::Content(int contentId) {
    for (const auto& [id, kind] : kContent) {
        if (id == contentId) return kind;
    }
    // An unknown id, such as 0 or 12, is not logged.
    return std::nullopt;
}

int GameContentMapper::GetContentID(CharacterKind content) {
    for (const auto& [id, kind] : kContent) {
        if (kind == content) return id;
    }
    engine::log::Error("No contentId found for content[" + NameOf(content) + "]");
    return 0;
}

}  // namespace kitchen
