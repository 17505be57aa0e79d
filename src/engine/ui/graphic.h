#pragma once

#include "engine/animation/fadable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/mesh.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

class Canvas;

/// The base of everything the interface draws: a colour, a mesh built in its rectangle's space, and whether the
/// pointer can hit it. Subclasses build their mesh in `Populate`.
class Graphic : public Extends<Graphic, Component>, public Tintable {
public:
    static void Describe(Type<Graphic>& type);

    Color color = kWhite;
    /// Whether the pointer hits it.
    bool raycastTarget = true;
    /// Whether masks above it clip it.
    bool maskable = true;
    /// Turns its colours around the hue circle: degrees, then saturation and value factors.
    bool useHueShift = false;
    Vec3 hueShift{0, 1, 1};

    /// Raised when a rectangular mask above starts or stops hiding it wholly (true: hidden).
    Event<bool> onCullStateChanged;

    RectTransform& rectTransform() const;
    /// The nearest canvas above it (or on its own object), or null.
    Canvas* canvas() const;

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) override;
    void SetColor(Color color) override;
    Color CurrentColor() const override { return color; }
    /// A colour that multiplies `color` when drawn without changing it: what a button's press shows.
    Color tint() const { return tint_; }
    void SetTint(Color tint);

    /// Builds its mesh, in its own space, with colours already multiplied by `color`.
    virtual void Populate(Mesh& mesh) const;
    /// What it draws with; null for plain colour.
    virtual const render::Texture* MainTexture() const { return nullptr; }
    /// Whether a point in its own space hits it; the rectangle has been checked already.
    virtual bool HitsLocalPoint(Vec2 /*point*/) const { return true; }
    /// Its natural size, for layout groups and size fitters; negative for none.
    virtual Vec2 PreferredSize() const { return {-1, -1}; }

    /// For the masks above it; only the drawing calls this.
    bool culled() const { return culled_; }
    void SetCulled(bool culled);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool culled_ = false;
    Color tint_ = kWhite;
};

}  // namespace engine::ui
