#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/vector_int2.hpp>

#include "engine/core/background.h"
#include "engine/core/math.h"

namespace engine::render {
struct Image;
class Texture;
}  // namespace engine::render

namespace engine {

/// A picture, or a part of one, ready to draw. A baked picture loads as a sprite of the whole picture by its
/// resource path ("Home/play"), with its size read at once and its pixels decoded in the background (a file whose
/// pixels turn out broken then logs an error and draws blank). Its pixels reach the graphics card when it is first
/// drawn. A baked picture then lets go of its own copy, which the card holds, and decodes its file again when asked
/// for its pixels (`image`, or a new graphics context) or, once, for the alpha that hit tests read; pixels handed in
/// by the program stay in memory.
class Sprite {
public:
    /// A sprite of the whole picture; `pixels_per_unit` sets its size in world units (interface units are pixels).
    static std::shared_ptr<Sprite> FromImage(std::string name, std::shared_ptr<const render::Image> image,
                                             float pixels_per_unit = 100);
    /// The same from pixels whose rows run bottom up (`Image::TurnOver`), as the card takes them: made so on a
    /// worker, they reach the card without a turned copy.
    static std::shared_ptr<Sprite> FromRowsBottomUp(std::string name, std::shared_ptr<const render::Image> rows);
    /// A part of another sprite's picture; `rect` is in pixels from the picture's bottom left.
    static std::shared_ptr<Sprite> Part(const Sprite& whole, Rect rect, Vec2 pivot = {0.5F, 0.5F});

    const std::string& name() const { return name_; }
    /// The size in pixels.
    Vec2 size() const { return rect_.size; }
    Rect rect() const { return rect_; }
    /// The pivot as a fraction of the size; (0.5, 0.5) is the centre.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixels_per_unit_; }
    /// The part of the texture it covers, in texture coordinates (y up).
    Rect uv() const;
    /// The whole picture's pixels at its own size; for a baked picture that let them go or holds them shrunk, its file
    /// is decoded again and kept.
    const render::Image& image() const;
    /// The same pixels, copied or decoded on a worker, for a program that reads a large picture whole and would not
    /// have a frame wait for it; a baked picture's file is read at once. The sprite keeps no copy.
    BackgroundJob<render::Image> ImageLater() const;
    /// The card's copy of its picture, made on first use. Without a graphics context it is a dead texture.
    const render::Texture& texture() const;
    /// The alpha (0..1) at a point given as a fraction of the sprite's rect; for hit tests on shapes.
    float AlphaAt(Vec2 fraction) const;

    /// Whether its pixels, whole or shrunk, are in memory now, beside the card's copy.
    bool holdsPixels() const;

    /// The largest scale at which this screen shows baked pictures: 1 (the default) shows them at their own size.
    /// Baked pictures decoded from then on, but for small ones, keep no more pixels than that in memory and on the
    /// card; their sizes, rects and hit tests still count in the picture's own pixels, and `image` reads all of them.
    static void SetDecodeScale(float scale);

    /// Lets go of the pixels that baked pictures decoded ahead before the previous call still hold, unused: they were
    /// decoded for a scene that neither drew them nor read them, and their files give them back when they are needed.
    /// Meant for each scene change, so that what the new scene's load decoded is spared until the one after.
    static void LetGoOfUndrawn();
    /// A baked picture that let go of its pixels and has no card copy starts decoding them again on a worker, as if
    /// it had just been loaded, so that a scene about to show it finds them ready; one that still holds pixels decoded
    /// ahead and unused keeps them through the next `LetGoOfUndrawn`; others are left as they are.
    void DecodeAgainAhead() const;

    /// The loader of baked pictures: resource `path` whose file holds `bytes`; null (with an error) when unreadable.
    static std::shared_ptr<Sprite> Load(std::string_view path, const std::vector<std::uint8_t>& bytes);

private:
    struct Shared;
    static std::shared_ptr<Sprite> OfSize(std::string name, glm::ivec2 size);
    std::string name_;
    std::shared_ptr<Shared> shared_;
    Rect rect_{};
    Vec2 pivot_{0.5F, 0.5F};
    float pixels_per_unit_ = 100;
};

/// Registers the picture loader: resource "a/b" is the file a/b.png (or a JPEG under that name).
void RegisterSpriteLoader();

}  // namespace engine
