#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine::animation {
class Animator;
}

namespace kitchen {

/// The bowl: four ingredients go in, then the whisk drops in and the child mixes the dough picture by picture;
/// after the last one a tick shows, the whisk leaves and the assembly scene follows.
class PreparationPhaseOneController : public engine::Extends<PreparationPhaseOneController, engine::Component> {
public:
    static void Describe(engine::Type<PreparationPhaseOneController>& type);

    static constexpr int NUMBER_OF_BOWL_INGREDIENTS = 4;

    int ingredientsAddCount = 0;
    /// The phase's screen root; the tick shows at its place.
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Object> ingredients;
    engine::Ref<engine::Object> item_whisk;
    /// Mixture pictures in order: the starting bowl first, the finished dough last.
    std::vector<engine::Ref<engine::Object>> mixes;
    engine::Ref<engine::animation::Animator> playButtonAnimator;
    /// The skip button itself, made unusable as it leaves.
    engine::Ref<engine::Object> playButton;
    std::shared_ptr<const engine::Template> vIcon;
    engine::Ref<engine::Object> homeButton;
    int currentMix = 0;

    void OnTapSkip();
    void OnTapHome();

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void OnAddIngredient();
    void OnChangeMixtureStage();
    void EnableMixture(int index);
    engine::Routine DisableMixture(int index);
    void Finish();
    void DisableHomeButton();
    void PopUpVIcon(engine::Object& parent, engine::Vec2 position, float speed);
    void MoveOn();
};

}  // namespace kitchen
