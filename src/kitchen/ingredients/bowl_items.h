#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/sprite.h"
#include "kitchen/ingredients/ingredient.h"

// The bowl's ingredients. Their frame operations are called by their opening clips.
namespace kitchen {

using SpriteList = std::vector<std::shared_ptr<const engine::Sprite>>;

class Flour : public TaggedIngredient<Flour> {
public:
    static constexpr const char* kTag = "Flour";
};

class Milk : public TaggedIngredient<Milk> {
public:
    static constexpr const char* kTag = "Milk";
};

/// The bottle tips through its frames as it pours.
class Oil : public TaggedIngredient<Oil> {
public:
    static constexpr const char* kTag = "Oil";
    static void Describe(engine::Type<Oil>& type);

    SpriteList frames;
    void SetFrame(int index);
};

/// The shaker shakes through its frames, sounding at each shake but the first, and throws grains.
class Salt : public TaggedIngredient<Salt> {
public:
    static constexpr const char* kTag = "Salt";
    static void Describe(engine::Type<Salt>& type);

    SpriteList frames;
    /// The falling grains: shown and restarted by `PlaySaltParticles`.
    engine::Ref<engine::Object> saltParticles;

    void SetFrame(int index);
    void PlaySaltParticles();
    void CompleteAddToBowl() override;
};

/// The jug pours a stream that steps through its frames.
class Water : public TaggedIngredient<Water> {
public:
    static constexpr const char* kTag = "Water";
    static void Describe(engine::Type<Water>& type);

    SpriteList waterFrames;
    engine::Ref<engine::ui::Image> waterImage;
    void SetWaterFrame(int index);
};

/// Shows entry `index` of `frames`, or nothing for an index outside them.
std::shared_ptr<const engine::Sprite> FrameAt(const SpriteList& frames, int index);

}  // namespace kitchen
