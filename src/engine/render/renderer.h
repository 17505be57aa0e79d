#pragma once

#include <cstdint>
#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine::render {

/// One corner of a triangle. `position` is in world units, `uv` in texture coordinates (y up, see `Texture`),
/// `color` straight alpha, multiplied with the texture's pixel. The card samples at `uv / q` for each pixel, so a
/// quad drawn as if seen in perspective keeps its texture true when its corners carry (u / w, v / w) and q = 1 / w.
struct Vertex {
    Vec2 position{};
    Vec2 uv{};
    Color color{};
    float q = 1;
};

enum class Blend {
    Alpha,     // straight alpha over what is there
    Additive,  // adds colour times alpha: glows and sparkles
};

/// Turns colours around the hue circle after the texture and vertex colour are applied: `degrees` added to the
/// hue (120 turns red to green), saturation and value multiplied by their factors and kept within 0..1.
struct HueShift {
    float degrees = 0;
    float saturation = 1;
    float value = 1;

    bool operator==(const HueShift&) const = default;
};

/// How a mesh is drawn. Draws with equal materials may share one call to the card.
struct Material {
    Blend blend = Blend::Alpha;
    std::optional<HueShift> hueShift;

    static Material Additive() { return {Blend::Additive, std::nullopt}; }
    static Material Hue(float degrees, float saturation = 1, float value = 1) {
        return {Blend::Alpha, HueShift{degrees, saturation, value}};
    }

    bool operator==(const Material&) const = default;
};

/// Draws 2D meshes into the screen or into a render target, one renderer per graphics context (make it after the
/// window and drop it before). Every call belongs between `BeginFrame` and `EndFrame`; outside a frame a draw or
/// mask call is ignored with an error.
///
/// Draws are queued and merged: consecutive draws with the same texture and material, under the same view, clips
/// and masks, go to the card as one call. Pixel positions (viewports, clips in pixels) are counted from the bottom
/// left, like the world; only `ReadPixels` turns rows over, as a screenshot expects.
class Renderer {
public:
    /// Needs the window's graphics context current. Without one, or when the shaders fail to build, the result is
    /// null and `error` says why.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Starts a frame on the screen, whose drawable size is `viewport` pixels, cleared to `clear`. The view starts
    /// as the viewport in pixels: world (0, 0) is the bottom-left pixel.
    void BeginFrame(glm::ivec2 viewport, Color clear);
    /// Starts a frame inside `target`, cleared to `clear`; a dead target ignores the frame's draws.
    void BeginFrame(const RenderTarget& target, Color clear);
    /// Starts a frame inside `target` that is to be copied onto the screen with `CopyPicture`, for a part of a
    /// frame that stays the same. It is laid out as the screen is, so that its pixels come out the same as if they
    /// had been drawn on the screen; it is not for drawing with as a texture.
    void BeginPicture(const RenderTarget& target, Color clear);
    /// Sends what is queued and closes the frame. Clips and masks still pushed are dropped with an error.
    void EndFrame();

    /// Maps the world rectangle `world` (y up) onto the whole viewport, stretching if the aspects differ, until the
    /// frame ends or the view is set again. Clips already pushed keep the pixels they were given.
    void SetView(const Rect& world);

    /// Queues triangles: every three `indices` name three of `vertices`. A null texture draws the vertex colour
    /// alone. An index past the vertices, or a count that is not a multiple of 3, drops the draw with an error.
    /// A draw whose corners all have no alpha changes nothing and is skipped; one that hides what is under it
    /// wholly (an opaque texture, full alpha at every corner, alpha blending) goes to the card without blending.
    void Draw(const Texture& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
              const Material& material = {});

    /// Replaces the whole frame with `picture`, drawn before with `BeginPicture`, pixel for pixel. Copying is much
    /// cheaper than drawing. It needs a live target of the frame's own size, with no clip or mask pushed; otherwise
    /// nothing is copied and the result is false (with an error).
    bool CopyPicture(const RenderTarget& picture);

    /// Clips later draws to an upright world rectangle (under the current view, its edges rounded to the nearest
    /// pixel) until `PopClip`; nested clips intersect.
    void PushClip(const Rect& world);
    void PopClip();

    /// Clips later draws to the shape of a mesh until `PopMask`: where its triangles cover, and, with a texture,
    /// only where the texture times the vertex colour has at least half alpha. Nested masks intersect, up to
    /// `kMaxMaskDepth` deep. The mask itself is not drawn; a dead texture or a broken mesh hides everything.
    void PushMask(const Texture& texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void PopMask();
    static constexpr int kMaxMaskDepth = 255;

    /// Multiplies the alpha of later draws by the alpha of `alpha`, stretched over the world rectangle `world`,
    /// until `PopSoftMask`; outside the rectangle nothing is drawn. Only the innermost soft mask applies. A dead or
    /// missing texture, or a rectangle without area, hides everything.
    void PushSoftMask(const Texture& alpha, const Rect& world);
    void PopSoftMask();

    /// The pixels of the current frame's target so far (or, after `EndFrame`, of the last frame's), rows from the
    /// top as in a screenshot.
    Image ReadPixels();

    /// Calls to the card in the last frame that ended, masks' own draws included.
    int DrawCallsLastFrame() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    void BeginIn(const RenderTarget& target, Color clear, bool upsideDown);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
