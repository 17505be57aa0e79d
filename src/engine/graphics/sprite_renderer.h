#pragma once

#include <memory>
#include <string>

#include "engine/animation/fadable.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

namespace engine {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
constexpr auto EnumNames(MaskInteraction) {
    return std::to_array<std::pair<std::string_view, MaskInteraction>>(
        {{"None", MaskInteraction::None},
         {"VisibleInsideMask", MaskInteraction::VisibleInsideMask},
         {"VisibleOutsideMask", MaskInteraction::VisibleOutsideMask}});
}

/// A sprite in the world, at its object's transform, sized by its pixels per unit and placed by its pivot.
class SpriteRenderer : public Extends<SpriteRenderer, Component>, public Tintable {
public:
    static void Describe(Type<SpriteRenderer>& type);

    std::shared_ptr<const Sprite> sprite;
    Color color = kWhite;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    bool useHueShift = false;
    Vec3 hueShift{0, 1, 1};

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) override;
    void SetColor(Color value) override;
    Color CurrentColor() const override { return color; }
    void SetSprite(std::shared_ptr<const Sprite> value);
    /// Its rectangle in its object's space.
    Rect LocalBounds() const;
    /// Its rectangle's upright bounds in the world.
    Rect WorldBounds() const;
};

/// Shows sprites that ask to be masked only where its own sprite is at least `alphaCutoff` opaque.
class SpriteMask : public Extends<SpriteMask, Component> {
public:
    static void Describe(Type<SpriteMask>& type);
    std::shared_ptr<const Sprite> sprite;
    float alphaCutoff = 0.5F;
    Rect LocalBounds() const;
};

}  // namespace engine
