#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace kitchen {

/// Shows the current chef's version of a picture: `path` with "{chef}" replaced by the chef's number (for a random
/// game, the chef drawn for its backgrounds). Acts once, when created.
class ThemeSprite : public engine::Extends<ThemeSprite, engine::Component> {
public:
    static void Describe(engine::Type<ThemeSprite>& type);

    std::string path;

    /// `path` for one chef.
    static std::string PathFor(std::string pattern, int chef);
    /// A name from a scene's text as a theme sprite will resolve it, for reading ahead: filled in for the chef once
    /// the game's chef is settled, as it is otherwise.
    static std::string ResolvedAhead(std::string_view name);

protected:
    void OnCreated() override;
};

}  // namespace kitchen
