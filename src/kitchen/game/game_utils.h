#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "kitchen/game/character_kind.h"

// The kitchen's own helpers, apart from the framework's Utils.
namespace Game::Utils {

/// The most draws `GetRandomCharacterIndex` makes while looking for a chef with dough shapes.
inline constexpr int kMaxChefDraws = 100000;

/// A chef 0..8 drawn uniformly; with `onlyShapes`, drawn again until the chef has dough shapes.
int GetRandomCharacterIndex(bool onlyShapes);
/// How many topping comments a chef has (chefs 0..4); 5, with an error logged, for any other.
int GetAddToppingsSoundsAmount(int chef);
/// Plays a comment of the current chef on the voices channel.
void PlayCheffMakingSound();
/// The chef whose voices stand in for the given one.
int GetCharacterIndexForSound(int chef);
/// The chef whose cheese the given chef uses.
kitchen::CharacterKind GetCheeseForCharacter(kitchen::CharacterKind kind);
/// The chef that the current game's pictures and voices follow: the chosen one, or for a random game the one
/// drawn for its backgrounds (drawn now when it has not been yet). Outside 0..8 for the decorator or none.
int ThemeChefForBackground();
/// The same, but without drawing: nothing while a random game's chef is still to be drawn.
std::optional<int> SettledThemeChef();
/// Instantiates the template at `path` under `parent`; null, with "blueprint is null for path[...]" logged,
/// when there is none.
engine::Object* TryInstantiateFromResources(std::string_view path, engine::Object* parent);

}  // namespace Game::Utils
