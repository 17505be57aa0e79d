#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
constexpr auto EnumNames(ImageType) {
    return std::to_array<std::pair<std::string_view, ImageType>>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
}
constexpr auto EnumNames(FillMethod) {
    return std::to_array<std::pair<std::string_view, FillMethod>>({{"Horizontal", FillMethod::Horizontal},
                                                                   {"Vertical", FillMethod::Vertical},
                                                                   {"Radial360", FillMethod::Radial360}});
}

/// A sprite in a rectangle: stretched (`Simple`, optionally keeping its proportions), with corners kept and the
/// middle stretched (`Sliced`, by `border` in sprite pixels: left, bottom, right, top), or partly shown
/// (`Filled`: `fillAmount` of it from `fillOrigin`, across, up or round the centre). Without a sprite it is a
/// plain coloured rectangle.
class Image : public Extends<Image, Graphic> {
public:
    static void Describe(Type<Image>& type);

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    Vec4 border{};
    /// Sliced corners are drawn this many times smaller.
    float pixelsPerUnitMultiplier = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 starts at the left, bottom or top (radial); 1 at the right or top.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    /// Hits only where the sprite's alpha is at least this; 0 hits the whole rectangle.
    float alphaHitTestMinimumThreshold = 0;

    void SetSprite(std::shared_ptr<const Sprite> value);
    void SetFillAmount(float value);
    /// Sizes the rectangle to the sprite's size.
    void SetNativeSize();

    void Populate(Mesh& mesh) const override;
    const render::Texture* MainTexture() const override;
    bool HitsLocalPoint(Vec2 point) const override;
    Vec2 PreferredSize() const override;

private:
    Rect DrawnRect() const;
    void PopulateSliced(Mesh& mesh, const Rect& rect) const;
    void PopulateFilled(Mesh& mesh, const Rect& rect) const;
};

/// A texture made by code (a photo, a video frame, a paintable texture) in a rectangle; `uvRect` picks the part.
class RawImage : public Extends<RawImage, Graphic> {
public:
    static void Describe(Type<RawImage>& type);

    std::shared_ptr<const render::Texture> texture;
    Rect uvRect{{0, 0}, {1, 1}};

    void SetTexture(std::shared_ptr<const render::Texture> value);
    void Populate(Mesh& mesh) const override;
    const render::Texture* MainTexture() const override { return texture.get(); }
};

}  // namespace engine::ui
