/*
 * Enters the module's components in the scene registry under their names, adds the clip and
 * controller loaders, and gives clips access to image and sprite renderer values.
 */
#include "engine/animation/register.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/animation/particle_renderers.h"
#include "engine/animation/properties.h"
#include "engine/animation/trail_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"

namespace engine::animation {

void RegisterTypes() {
    Registry::Add<Animation>("Animation");
    Registry::Add<Animator>("Animator");
    Registry::Add<ParticleSystem>("ParticleSystem");
    Registry::Add<ParticleSystemRenderer>("ParticleSystemRenderer");
    Registry::Add<UIParticles>("UIParticles");
    Registry::Add<TrailRenderer>("TrailRenderer");
    AddClipLoader();
    AddControllerLoader();

    // Add joins the two names with a dot, and the accessors look for the image on the object at
    // each read or write.
    Properties::Add<ui::Image>(
        "Image", "fillAmount", [](const ui::Image& image) { return image.fillAmount; }, &ui::Image::SetFillAmount);
    // Sprite properties have a setter alone.
    Properties::AddSprite<ui::Image>("Image", "sprite", &ui::Image::SetSprite);
    Properties::AddSprite<SpriteRenderer>("SpriteRenderer", "sprite", &SpriteRenderer::SetSprite);
}

}  // namespace engine::animation
