#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "kitchen/utensils/cheese_buildup.h"
#include "kitchen/utensils/roller.h"

namespace kitchen {

enum class ChangingDirection { Both = 0, Vertical = 1, Horizontal = 2 };

constexpr auto EnumNames(ChangingDirection) {
    return std::to_array<std::pair<std::string_view, ChangingDirection>>(
        {{"Both", ChangingDirection::Both},
         {"Vertical", ChangingDirection::Vertical},
         {"Horizontal", ChangingDirection::Horizontal}});
}

/// One stretching stage of the dough: its picture, and how its growing side approaches `maxChange`.
struct DoughStage {
    static void Describe(engine::Type<DoughStage>& type);

    std::string spritePath;
    /// Collider of the round dough at this stage: its offset and its size at the stage's start.
    engine::Vec2 coliderOffset{};
    engine::Vec2 coliderStartSize{};
    ChangingDirection changingDirection = ChangingDirection::Both;
    float maxChange = 0;

    std::shared_ptr<const engine::Sprite> Sprite() const;
};

/// The pizza base, from its first roll to the oven. The rolling pin stretches it through `doughStages`; the
/// ladle adds the sauce in four parts, the grater the cheese in ten layers, and the oven swaps every layer for its
/// baked picture. Each of the three jobs raises its event once when done.
class Dough : public engine::Extends<Dough, engine::Component>, public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<Dough>& type);

    static constexpr float CHANGING_SPEED = 10;
    static constexpr engine::Vec2 SPRITE_ORIGINAL_SIZE{830, 800};
    static constexpr int kSauceParts = 4;
    static constexpr int kCheeseFrames = 10;

    static engine::Event<> OnFinishDough;
    static engine::Event<> OnFinishSouce;
    static engine::Event<> OnFinishCheese;

    std::vector<DoughStage> doughStages;
    engine::Ref<engine::ui::Image> suace;
    engine::Ref<engine::ui::Image> cheese;

    int currentStage() const { return currentStage_; }
    bool isLastStage() const { return isLastStage_; }
    int currentSoucePart() const { return currentSoucePart_; }
    int currentCheeseFrame() const { return currentCheeseFrame_; }

    void SetRoller(Roller* roller);
    /// The skip: straight to the finished dough, without the chef's voice.
    void SetLastDoughStage();
    /// One pour of the ladle: the next sauce part.
    void AnimateNextPart();
    void SetSuaceSprite(int index);
    /// One more cheese layer; the tenth finishes the cheese.
    void AddCheese();
    /// The skip of sauce and cheese: all of the sauce, all but the last layer at once, then the last.
    void AddAllSuaceAndCheese();
    /// Every layer becomes its baked picture.
    void Bake();

    void OnOverlapStay(engine::physics::Collider2D& other) override;

protected:
    void OnCreated() override;

private:
    void InstantiateCheeseBuildup();
    void SetStage();
    engine::Routine FinishSaucePart();
    engine::Routine FinishCheeseLater();

    engine::Ref<engine::ui::Image> image_;
    engine::Ref<engine::physics::CapsuleCollider2D> capsule_;
    engine::Ref<Roller> roller_;
    engine::Ref<CheeseBuildup> cheeseBuildup_;
    int currentStage_ = 0;
    bool isLastStage_ = false;
    bool isSetStageFromButton_ = false;
    int currentCheeseFrame_ = 0;
    int currentSoucePart_ = 0;
    bool sauceFinished_ = false;
};

}  // namespace kitchen
