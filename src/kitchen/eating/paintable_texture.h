#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/background.h"
#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::render {
class Texture;
}
namespace engine::ui {
class RawImage;
}
namespace engine {
class RectTransform;
}

namespace kitchen {

/// A picture of its own, shown on the object's raw image, into which a brush is stamped wherever the primary
/// pointer goes down. All the work is done on the CPU copy; each stamp touches and uploads only the brush's block.
///
/// Texture positions count in pixels from the bottom-left corner. In `PaintTexture` mode a stamp blends a source
/// picture in through the brush where the picture is still exactly clear, which is how a shape is bitten: see
/// `SetTextureToPaintOn`.
class PaintableTexture : public engine::Extends<PaintableTexture, engine::Component> {
public:
    enum class Mode { PaintTexture, PaintBrush, Erase };

    /// White with no alpha: the fill of a fresh picture in whole-area mode.
    static constexpr engine::Color CLEAR_COLOR{1, 1, 1, 0};

    static void Describe(engine::Type<PaintableTexture>& type);

    /// True once a stamp met an untouched pixel of the shape, until the pointer is released.
    bool IsEdited() const { return isEdited_; }
    const engine::render::Image& pixels() const { return working_; }
    int width() const { return width_; }
    int height() const { return height_; }
    engine::Vec2 brushSize() const { return {static_cast<float>(brush_.width), static_cast<float>(brush_.height)}; }

    void SetMode(Mode mode) { mode_ = mode; }
    void SetSize(int width, int height);
    /// The picture that stamps copy; sizes the picture to it when no size is set yet.
    void SetTexture(const engine::render::Image& source);
    /// Paints stamps of one colour.
    void SetColor(engine::Color color);
    /// The brush, resized by `scale` and turned by `angle` degrees first when they ask for it.
    void SetBrush(const engine::render::Image& brush, float scale = 1, float angle = 0);
    /// Prepares the picture for biting a shape: the shape's opaque area is exactly clear, everything else holds the
    /// paint picture invisibly. `paint` must be at least as large as the picture, and the shape no larger. The
    /// shape lies centred, moved by `offset` pixels (y up) when the pizza does not lie in the middle of the picture.
    void SetTextureToPaintOn(const engine::render::Image& shape, const engine::render::Image& paint,
                             engine::Vec2 offset = {});
    /// What a worker makes for `PaintOnLater`: the shape to bite (none for no shape) and the paint picture.
    struct PaintOnPictures {
        engine::render::Image shape, paint;
    };
    /// Sizes the picture to the paint picture, then prepares it as `SetTextureToPaintOn` and `SetTexture` do, once a
    /// worker has made the pictures: in the first update that finds them made, or at once, waiting for them, when a
    /// press comes first, so that no stamp meets a picture that is not ready.
    void PaintOnLater(engine::BackgroundJob<PaintOnPictures> pictures, engine::Vec2 offset = {});
    /// One stamp centred on texture position (x, y).
    void Paint(float x, float y);
    /// A screen position (pixels from the bottom left) in texture pixels, as of the last press.
    engine::Vec2 GetUVPosition(engine::Vec2 screen) const;

    static engine::render::Image ScaleTexture(const engine::render::Image& source, int width, int height);
    static engine::render::Image RotateTexture(const engine::render::Image& origin, float degrees);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void OnPointerDown(engine::Vec2 screen);
    void TakePaintOn();
    void CreateProperTextureIfNeeded();
    void Show();
    void Upload(int column, int row, int width, int height);

    engine::RectTransform* rect_ = nullptr;
    engine::ui::RawImage* rawImage_ = nullptr;
    engine::render::Image working_;
    std::shared_ptr<engine::render::Texture> texture_;
    engine::render::Image paintFrom_;
    engine::Vec2 imageLeftCorner_{};
    engine::Vec2 lossyScale_{1, 1};
    int width_ = 0;
    int height_ = 0;
    float brushStrength_ = 1;
    engine::render::Image brush_;
    bool hasBrush_ = false;
    Mode mode_ = Mode::PaintTexture;
    engine::BackgroundJob<PaintOnPictures> paintOn_;  // on their way, for `PaintOnLater`
    engine::Vec2 paintOnOffset_{};
    bool isEdited_ = false;
};

constexpr auto EnumNames(PaintableTexture::Mode) {
    using M = PaintableTexture::Mode;
    return std::to_array<std::pair<std::string_view, M>>(
        {{"PaintTexture", M::PaintTexture}, {"PaintBrush", M::PaintBrush}, {"Erase", M::Erase}});
}

}  // namespace kitchen
