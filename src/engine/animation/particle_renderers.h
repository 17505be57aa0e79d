#pragma once

#include <memory>
#include <string>

#include "engine/animation/particle_system.h"
#include "engine/graphics/drawing.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

namespace engine::animation {

/// Draws the particles of the `ParticleSystem` on its object in the world, sorted with sprites by its layer and
/// order: each particle is `sprite` (or a soft disc without one), blended over what lies behind or added to it.
class ParticleSystemRenderer : public Extends<ParticleSystemRenderer, Component>, public WorldDrawable {
public:
    static void Describe(Type<ParticleSystemRenderer>& type);

    std::shared_ptr<const Sprite> sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool additive = false;

    std::pair<SortKey, SortKey> SortKeys() const override;
    void Record(DrawList& list) const override;
};

/// Draws the particles of the `ParticleSystem` on its object inside a canvas, in its place among the other
/// graphics, tinted by its colour. Particles take no hits.
class UIParticles : public Extends<UIParticles, ui::Graphic> {
public:
    static void Describe(Type<UIParticles>& type);

    UIParticles() { raycastTarget = false; }

    std::shared_ptr<const Sprite> sprite;
    void SetSprite(std::shared_ptr<const Sprite> value);

    void Populate(ui::Mesh& mesh) const override;
    const render::Texture* MainTexture() const override;
    bool HitsLocalPoint(Vec2 /*point*/) const override { return false; }
};

}  // namespace engine::animation

namespace engine {
using animation::ParticleSystemRenderer;
using animation::UIParticles;
}  // namespace engine
