/*
 * Steps the bowl ingredients through their picture frames and handles the salt's grains; dragging,
 * snapping and opening are left to Ingredient. The Describe methods register the frame operations
 * by name for the opening clips. FrameAt turns an index outside the list into a null sprite, so a
 * bad index in a clip cannot read past the end.
 */
#include "kitchen/ingredients/bowl_items.h"

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "kitchen/sound.h"

namespace kitchen {

std::shared_ptr<const engine::Sprite> FrameAt(const SpriteList& frames, int index) {
    if (index < 0 || index >= static_cast<int>(frames.size())) return nullptr;
    return frames[static_cast<std::size_t>(index)];
}

void Oil::Describe(engine::Type<Oil>& type) {
    type.Field("frames", &Self::frames).Method("SetFrame", &Self::SetFrame);
}

void Oil::SetFrame(int index) {
    ShowOwnFrame(FrameAt(frames, index), false);
}

void Salt::Describe(engine::Type<Salt>& type) {
    type.Field("frames", &Self::frames)
        .Field("saltParticles", &Self::saltParticles)
        .Method("SetFrame", &Self::SetFrame)
        .Method("PlaySaltParticles", &Self::PlaySaltParticles);
}

void Salt::SetFrame(int index) {
    ShowOwnFrame(FrameAt(frames, index), false);
    // Every shake sounds but the one at the very start of the clip.
    if (index == 1 && OpeningProgress() > 0.05F) sound::Play(openSound);
}

void Salt::PlaySaltParticles() {
    if (!saltParticles) return;
    // Switched off first so that grains already falling start over.
    saltParticles->SetActive(false);
    saltParticles->SetActive(true);
}

void Salt::CompleteAddToBowl() {
    // The grains outlive the shaker a moment: the wait belongs to them.
    if (saltParticles) {
        // The tween changes nothing and serves as a 0.6 s timer. It runs on the grains because the
        // base call below destroys the shaker; the inner check covers grains that are gone before
        // the time is up.
        engine::Tween(*saltParticles).Value(0.0F, 1.0F, [](float) {}).Over(0.6F).Then([grains = saltParticles] {
            if (grains) engine::Destroy(*grains);
        });
    }
    Ingredient::CompleteAddToBowl();
}

void Water::Describe(engine::Type<Water>& type) {
    type.Field("waterFrames", &Self::waterFrames)
        .Field("waterImage", &Self::waterImage)
        .Method("SetWaterFrame", &Self::SetWaterFrame);
}

void Water::SetWaterFrame(int index) {
    if (waterImage) waterImage->SetSprite(FrameAt(waterFrames, index));
}

}  // namespace kitchen
