#pragma once

#include <cstdint>
#include <glm/ext/vector_int2.hpp>
#include <memory>

#include "engine/render/image.h"

namespace engine::render {

/// A picture on the graphics card: a shared handle, so copies draw the same pixels and the card memory goes with the
/// last copy. Filtering is linear and edges clamp. Texture coordinates are y up like the world: (0, 0) is the
/// picture's bottom-left corner and (1, 1) its top right. Pixel positions given to `Update` and images returned by
/// `Read` are, as everywhere in `Image`, counted from the top left.
///
/// A texture needs the graphics context of the thread (the window's): one made while no context is current is
/// "dead": it keeps its size, draws nothing and ignores updates, with a warning. One that outlives its context is
/// dead from then on and is dropped without touching the card.
class Texture {
public:
    /// No texture: drawing with it draws plain vertex colour.
    Texture() = default;

    /// The image's pixels on the card; an empty image gives no texture.
    static Texture FromImage(const Image& image);
    /// The same from an image whose rows were turned bottom-up (`Image::TurnOver`), which saves turning a copy.
    static Texture FromRowsBottomUp(const Image& image);
    /// A texture of `size` pixels, transparent black.
    static Texture Blank(glm::ivec2 size);

    /// False for no texture; a dead texture tests true but `IsLive` tells it apart.
    explicit operator bool() const { return state_ != nullptr; }
    bool IsLive() const;
    glm::ivec2 Size() const;
    /// Whether every pixel is known to be fully opaque: as the pixels it was made with are, kept by an update with
    /// opaque pixels and lost by any other, and set again by opaque pixels that replace all of them.
    bool IsOpaque() const;

    /// Replaces the pixels of a block whose top-left pixel is `topLeft` with `block`. The block must lie wholly
    /// inside the texture; otherwise nothing changes and the result is false (with a warning).
    bool Update(glm::ivec2 topLeft, const Image& block);
    /// Replaces every pixel; the image must have the texture's size.
    bool Update(const Image& whole) { return Update({0, 0}, whole); }
    /// The current pixels, read back from the card (slow: for captures, tests and occasional edits). Empty for no
    /// texture or a dead one.
    Image Read() const;

    /// Tells textures apart: equal for copies of one texture, and 0 for no texture.
    std::uintptr_t Identity() const { return reinterpret_cast<std::uintptr_t>(state_.get()); }
    /// Counts the changes to its pixels since it was made: each update, and each frame drawn into it as a render
    /// target. Together with `Identity` it tells whether a picture drawn with it may have changed.
    std::uint64_t Version() const;

    /// The same texture, not equal pixels.
    bool operator==(const Texture&) const = default;

private:
    friend class Renderer;
    friend class RenderTarget;
    struct State;

    explicit Texture(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static Texture Make(glm::ivec2 size, const std::uint8_t* bottomUpRows);  // null rows: transparent black
    unsigned Name() const;                                                   // the card's name for it, 0 when dead

    std::shared_ptr<State> state_;
};

}  // namespace engine::render
