/*
 * Works out the rectangles that sprites and masks cover, and changes a sprite's look through
 * setters that also mark the current world dirty. Assigning the public fields directly changes the
 * same values without that mark.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Puts the pivot at the origin: 200 by 100 pixels at 100 per unit with a centred pivot gives a
// size of (2, 1) from corner (-1, -0.5). Without a sprite the result is a default Rect.
Rect BoundsOf(const Sprite* sprite) {
    if (!sprite) return {};
    const Vec2 size = sprite->size() / sprite->pixelsPerUnit();
    return {-sprite->pivot() * size, size};
}

}  // namespace

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Field("sprite", &Self::sprite)
        .Field("color", &Self::color)
        .Field("flipX", &Self::flipX)
        .Field("flipY", &Self::flipY)
        .Field("sortingLayerName", &Self::sortingLayerName)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("maskInteraction", &Self::maskInteraction)
        .Field("useHueShift", &Self::useHueShift)
        .Field("hueShift", &Self::hueShift);
}

void SpriteRenderer::SetAlpha(float value) {
    color.a = value;
    World::Current().SetDirty();
}

void SpriteRenderer::SetColor(Color value) {
    color = value;
    World::Current().SetDirty();
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> value) {
    sprite = std::move(value);
    World::Current().SetDirty();
}

Rect SpriteRenderer::LocalBounds() const {
    return BoundsOf(sprite.get());
}

// Computed afresh from the transform on each call, so it follows the object's moves.
Rect SpriteRenderer::WorldBounds() const {
    return transform().WorldMatrix().Bounds(LocalBounds());
}

void SpriteMask::Describe(Type<SpriteMask>& type) {
    type.Field("sprite", &Self::sprite).Field("alphaCutoff", &Self::alphaCutoff);
}

Rect SpriteMask::LocalBounds() const {
    return BoundsOf(sprite.get());
}

}  // namespace engine
