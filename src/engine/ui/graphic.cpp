/*
 * Shared behaviour of everything the interface draws: changing colour or tint, being culled, and a
 * default mesh of one coloured rectangle. A new colour or tint, enabling and disabling mark the
 * current world dirty, while a change of culling only raises an event.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Self::color)
        .Field("raycastTarget", &Self::raycastTarget)
        .Field("maskable", &Self::maskable)
        .Field("useHueShift", &Self::useHueShift)
        .Field("hueShift", &Self::hueShift);
}

RectTransform& Graphic::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

Canvas* Graphic::canvas() const {
    return object().GetInParent<Canvas>();
}

void Graphic::SetAlpha(float alpha) {
    color.a = alpha;
    World::Current().SetDirty();
}

void Graphic::SetColor(Color new_color) {
    color = new_color;
    World::Current().SetDirty();
}

void Graphic::SetTint(Color tint) {
    if (tint == tint_) return;
    tint_ = tint;
    World::Current().SetDirty();
}

void Graphic::Populate(Mesh& mesh) const {
    mesh.AddRect(rectTransform().rect(), {{0, 0}, {1, 1}}, color);
}

// Returning early on an unchanged value makes the event fire once for each change, so the drawing
// can call this again and again with the same answer.
void Graphic::SetCulled(bool culled) {
    if (culled_ == culled) return;
    culled_ = culled;
    onCullStateChanged(culled);
}

void Graphic::OnEnabled() {
    World::Current().SetDirty();
}

void Graphic::OnDisabled() {
    World::Current().SetDirty();
}

}  // namespace engine::ui
