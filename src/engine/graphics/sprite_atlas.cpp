/*
 * Turns the JSON text of an atlas into a map from names to shared sprites, which lookups then
 * read. Reading goes top down: the shared picture is loaded first if the file names one, then each
 * entry becomes either a picture of its own or a part cut from the shared one. The first broken
 * entry ends the read with null, so a caller gets a whole atlas or none.
 */
#include "engine/graphics/sprite_atlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace engine {

// The map's transparent comparison lets a string_view be looked up without building a string.
std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Read(std::string_view path, const Bytes& bytes) {
    const std::string file = std::string(path) + ".atlas.json";
    const auto fail = [&](const std::string& place, const std::string& why) -> std::shared_ptr<SpriteAtlas> {
        log::Error(file + ": " + place + ": " + why);
        return nullptr;
    };
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so fails the check below.
    const Json data = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!data.is_object() || !data.contains("sprites") || !data["sprites"].is_array()) {
        return fail("top", "an atlas is an object with a list of \"sprites\"");
    }
    // Stays null when the file names no shared picture; an entry with only a "rect" is then
    // refused.
    std::shared_ptr<const Sprite> sheet;
    if (data.contains("picture")) {
        if (!data["picture"].is_string()) return fail("picture", "a resource path is needed");
        const std::string picture = data["picture"].get<std::string>();
        sheet = Resources::Load<Sprite>(picture);
        if (!sheet) return fail("picture", "no picture [" + picture + "]");
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    for (std::size_t i = 0; i < data["sprites"].size(); ++i) {
        const Json& entry = data["sprites"][i];
        const std::string place = "sprites[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            return fail(place, "each sprite has a \"name\"");
        }
        const std::string name = entry["name"].get<std::string>();
        std::shared_ptr<const Sprite> sprite;
        // An entry's own picture wins: a "rect" or "pivot" beside it is not read.
        if (entry.contains("picture")) {
            if (!entry["picture"].is_string()) return fail(place, "a resource path is needed");
            const std::string picture = entry["picture"].get<std::string>();
            sprite = Resources::Load<Sprite>(picture);
            if (!sprite) return fail(place, "no picture [" + picture + "]");
        } else if (sheet && entry.contains("rect")) {
            const Json& rect = entry["rect"];
            if (!rect.is_array() || rect.size() != 4 ||
                !std::all_of(rect.begin(), rect.end(), [](const Json& v) { return v.is_number(); })) {
                return fail(place, "\"rect\" is [x, y, width, height]");
            }
            // On a sheet 100 pixels high, y = 10 and h = 20 give a bottom edge at 100 - 10 - 20 =
            // 70.
            const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            const Vec2 size = sheet->size();
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size.x || y + h > size.y) {
                return fail(place, "the rectangle lies outside the picture");
            }
            // The pivot, unlike the rectangle, is not turned over: its y is a fraction counted
            // from the bottom.
            Vec2 pivot{0.5F, 0.5F};
            if (entry.contains("pivot") && entry["pivot"].is_array() && entry["pivot"].size() == 2) {
                pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
            }
            // The file counts from the top left, as the picture does; sprites count from the bottom left.
            sprite = Sprite::Part(*sheet, Rect{{x, size.y - y - h}, {w, h}}, pivot);
        } else {
            return fail(place, "a sprite is a \"picture\", or a \"rect\" of the atlas's picture");
        }
        // A repeated name replaces the earlier sprite.
        atlas->sprites_[name] = std::move(sprite);
    }
    return atlas;
}

void RegisterSpriteAtlasLoader() {
    Resources::AddLoader<SpriteAtlas>(".atlas.json", &SpriteAtlas::Read);
}

}  // namespace engine
