/*
 * Turns a sprite or a bare texture into rectangles or a radial fan inside the component's
 * rectangle. `Populate` first settles the drawn area with `DrawnRect`, then picks a builder by
 * image type; hit testing asks for the same area, so the pointer agrees with the picture. The
 * setters mark the world dirty, but writing a public field directly does not.
 */
#include "engine/ui/image.h"

#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace engine::ui {

void Image::Describe(Type<Image>& type) {
    type.Field("sprite", &Self::sprite)
        .Field("type", &Self::type)
        // A component's "type" in scene data is its class, so scenes set the image's type by this name.
        .Field("imageType", &Self::type)
        .Field("preserveAspect", &Self::preserveAspect)
        .Field("border", &Self::border)
        .Field("pixelsPerUnitMultiplier", &Self::pixelsPerUnitMultiplier)
        .Field("fillMethod", &Self::fillMethod)
        .Field("fillOrigin", &Self::fillOrigin)
        .Field("fillAmount", &Self::fillAmount)
        .Field("fillClockwise", &Self::fillClockwise)
        .Field("alphaHitTestMinimumThreshold", &Self::alphaHitTestMinimumThreshold);
}

void Image::SetSprite(std::shared_ptr<const Sprite> value) {
    sprite = std::move(value);
    World::Current().SetDirty();
}

void Image::SetFillAmount(float value) {
    fillAmount = Clamp01(value);
    World::Current().SetDirty();
}

void Image::SetNativeSize() {
    if (sprite) rectTransform().SetSize(sprite->size());
}

const render::Texture* Image::MainTexture() const {
    return sprite ? &sprite->texture() : nullptr;
}

Vec2 Image::PreferredSize() const {
    return sprite ? sprite->size() : Vec2{-1, -1};
}

Rect Image::DrawnRect() const {
    const Rect rect = rectTransform().rect();
    if (!preserveAspect || !sprite || type != ImageType::Simple) return rect;
    const Vec2 size = sprite->size();
    // A sprite without width or height would divide by zero below.
    if (size.x <= 0 || size.y <= 0 || rect.size.x <= 0 || rect.size.y <= 0) return rect;
    // The smaller ratio keeps the whole sprite inside: 100 by 50 in a 200 by 200 rectangle gets
    // scale 2 and is drawn 200 by 100.
    const float scale = std::min(rect.size.x / size.x, rect.size.y / size.y);
    const Vec2 fitted = size * scale;
    // The pivot shares out the spare room: with 100 units of height left over and a pivot y of
    // 0.5, the sprite starts 50 above the bottom.
    return {rect.min + (rect.size - fitted) * rectTransform().pivot, fitted};
}

void Image::Populate(Mesh& mesh) const {
    const Rect rect = DrawnRect();
    // The type is ignored here, so a filled image without a sprite covers its whole rectangle
    // whatever its fill amount.
    if (!sprite) {
        mesh.AddRect(rect, {{0, 0}, {1, 1}}, color);
        return;
    }
    switch (type) {
        case ImageType::Simple:
            mesh.AddRect(rect, sprite->uv(), color);
            return;
        case ImageType::Sliced:
            PopulateSliced(mesh, rect);
            return;
        case ImageType::Filled:
            PopulateFilled(mesh, rect);
            return;
    }
}

void Image::PopulateSliced(Mesh& mesh, const Rect& rect) const {
    const Rect uv = sprite->uv();
    const Vec2 pixels = sprite->size();
    // Only the drawn corners are scaled: a border of 20 with a multiplier of 2 is drawn 10 wide
    // but still cuts the sprite at 20 pixels.
    const float scale = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    // Corners shrink together when the rectangle is smaller than both borders.
    Vec2 low{border.x * scale, border.y * scale};
    Vec2 high{border.z * scale, border.w * scale};
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        if (total > rect.size[axis] && total > 0) {
            // Borders of 30 and 10 in a width of 20 shrink by 0.5 to 15 and 5, so the inner edges
            // meet instead of crossing.
            const float shrink = rect.size[axis] / total;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.Max().x - high.x, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.Max().y - high.y, rect.Max().y};
    const float us[4] = {uv.min.x, uv.min.x + uv.size.x * border.x / pixels.x,
                         uv.Max().x - uv.size.x * border.z / pixels.x, uv.Max().x};
    const float vs[4] = {uv.min.y, uv.min.y + uv.size.y * border.y / pixels.y,
                         uv.Max().y - uv.size.y * border.w / pixels.y, uv.Max().y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A border of 0, or a middle squeezed to nothing, leaves a cell without area, which is
            // skipped.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            mesh.AddRect(Rect::Between({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                         Rect::Between({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), color);
        }
    }
}

void Image::PopulateFilled(Mesh& mesh, const Rect& rect) const {
    const Rect uv = sprite->uv();
    const float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod != FillMethod::Radial360) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Rect part = rect, part_uv = uv;
        // The rectangle and the texture part are cut by the same fraction, so the sprite is
        // uncovered rather than squeezed.
        part.size[axis] *= amount;
        part_uv.size[axis] *= amount;
        if (fillOrigin == 1) {
            // Origin 1 pushes the kept part against the far edge: a width of 100 at 0.25 leaves 75
            // to 100.
            part.min[axis] = rect.Max()[axis] - part.size[axis];
            part_uv.min[axis] = uv.Max()[axis] - part_uv.size[axis];
        }
        mesh.AddRect(part, part_uv, color);
        return;
    }
    // A fan from the centre; the origin is the bottom (0), right (1), top (2) or left (3) of the circle.
    constexpr int kSegments = 48;
    // Angles grow anticlockwise from the right, so origin 0 starts at -90 degrees, the bottom, and
    // a clockwise fill needs a negative sweep.
    const float start = Radians(-90.0F + 90.0F * static_cast<float>(fillOrigin));
    const float sweep = 2 * kPi * amount * (fillClockwise ? -1.0F : 1.0F);
    const auto point = [&](float angle) {
        // The ray from the centre to the rectangle's edge at that angle.
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        // Stretches the direction from the unit circle to a square: at 45 degrees both parts are
        // about 0.707, the reach is 1.414 and the fraction becomes (1, 1), the corner.
        const float reach = 1 / std::max(std::abs(direction.x), std::abs(direction.y));
        const Vec2 fraction = Vec2(0.5F) + direction * reach * 0.5F;
        return UIVertex{rect.At(fraction), uv.At(fraction), color};
    };
    // The mesh may already hold vertices, so the fan's indices count from its present size.
    const auto centre_index = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({rect.Center(), uv.Center(), color});
    // A quarter fill takes 12 steps. The loop below adds one more rim point than there are steps,
    // because neighbouring triangles share a point.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    for (int i = 0; i <= steps; ++i) {
        mesh.vertices.push_back(point(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
    }
    for (int i = 0; i < steps; ++i) {
        const auto a = centre_index + 1 + static_cast<std::uint32_t>(i);
        mesh.indices.insert(mesh.indices.end(), {centre_index, a, a + 1});
    }
}

bool Image::HitsLocalPoint(Vec2 point) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    const Rect rect = DrawnRect();
    // Keeping the sprite's proportions can leave bare margins inside the rectangle, and a point
    // there misses.
    if (!rect.Contains(point)) return false;
    return sprite->AlphaAt(rect.Normalize(point)) >= alphaHitTestMinimumThreshold;
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Field("uvRect", &Self::uvRect);
}

void RawImage::SetTexture(std::shared_ptr<const render::Texture> value) {
    texture = std::move(value);
    World::Current().SetDirty();
}

void RawImage::Populate(Mesh& mesh) const {
    mesh.AddRect(rectTransform().rect(), uvRect, color);
}

}  // namespace engine::ui
