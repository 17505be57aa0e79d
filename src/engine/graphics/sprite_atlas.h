#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/resources.h"

namespace engine {

/// Named sprites loaded together, from a file "name.atlas.json": either parts of one picture,
/// `{"picture": "Fruit/thumbs", "sprites": [{"name": "cherry", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}]}`
/// with rectangles in pixels from the picture's top left, or whole pictures,
/// `{"sprites": [{"name": "cherry", "picture": "Fruit/cherry"}]}`.
class SpriteAtlas {
public:
    /// The sprite of that name, or null.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    std::size_t spriteCount() const { return sprites_.size(); }
    std::vector<std::string> Names() const;

    /// Reads an atlas file; null with an error naming the file and the place when it is broken or names a
    /// picture that is missing.
    static std::shared_ptr<SpriteAtlas> Read(std::string_view path, const Bytes& bytes);

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

/// Registers the atlas loader: resource "a/b" is the file a/b.atlas.json.
void RegisterSpriteAtlasLoader();

}  // namespace engine
