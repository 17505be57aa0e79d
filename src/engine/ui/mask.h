#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

namespace engine::ui {

/// Clips its children to the shape of its object's graphic (where the graphic's sprite is at least half opaque),
/// drawing the graphic itself only with `showMaskGraphic`.
class Mask : public Extends<Mask, Component> {
public:
    static void Describe(Type<Mask>& type);
    bool showMaskGraphic = true;
};

/// Clips its children to its rectangle; a graphic wholly outside is culled, and told so through its cull event.
class RectMask2D : public Extends<RectMask2D, Component> {
public:
    static void Describe(Type<RectMask2D>& type);
};

/// Fades its children by the alpha of a picture stretched over its rectangle (or, without one, by its object's
/// image), so that edges can be soft.
class SoftMask : public Extends<SoftMask, Component> {
public:
    static void Describe(Type<SoftMask>& type);
    std::shared_ptr<const Sprite> sprite;
};

/// Draws its object's graphic a second time, behind it, offset and tinted: a drop shadow.
class Shadow : public Extends<Shadow, Component> {
public:
    static void Describe(Type<Shadow>& type);
    Color effectColor = Color{0, 0, 0, 0.5F};
    Vec2 effectDistance{1, -1};
    /// Whether the shadow's alpha follows the graphic's.
    bool useGraphicAlpha = true;
};

}  // namespace engine::ui
