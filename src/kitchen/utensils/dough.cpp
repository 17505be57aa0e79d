/*
 * Takes one pizza from rolling through sauce and cheese to the baked pictures. A moving roller
 * stretches the picture until a stage is done and `SetStage` brings the next; sauce and cheese
 * advance by one part per call. `SetLastDoughStage` and `AddAllSuaceAndCheese` jump to the end of
 * these steps. The three static events report finished dough, sauce and cheese, the last two from
 * routines that wait a moment first.
 */
#include "kitchen/utensils/dough.h"

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/scene_chef.h"

namespace kitchen {

using engine::Vec2;

// Static, so listeners hear of any `Dough` and not of one chosen instance.
engine::Event<> Dough::OnFinishDough;
engine::Event<> Dough::OnFinishSouce;
engine::Event<> Dough::OnFinishCheese;

void DoughStage::Describe(engine::Type<DoughStage>& type) {
    type.Field("spritePath", &DoughStage::spritePath)
        .Field("coliderOffset", &DoughStage::coliderOffset)
        .Field("coliderStartSize", &DoughStage::coliderStartSize)
        .Field("changingDirection", &DoughStage::changingDirection)
        .Field("maxChange", &DoughStage::maxChange);
}

std::shared_ptr<const engine::Sprite> DoughStage::Sprite() const {
    return LoadSprite(spritePath);
}

void Dough::Describe(engine::Type<Dough>& type) {
    type.Field("doughStages", &Self::doughStages).Field("suace", &Self::suace).Field("cheese", &Self::cheese);
}

void Dough::OnCreated() {
    image_ = engine::Ref<engine::ui::Image>(object().Get<engine::ui::Image>());
    // A picture already set on the image is kept.
    if (image_ && !image_->sprite && !doughStages.empty()) image_->SetSprite(doughStages[0].Sprite());
    capsule_ = engine::Ref<engine::physics::CapsuleCollider2D>(object().Get<engine::physics::CapsuleCollider2D>());
    InstantiateCheeseBuildup();
    if (image_ && SceneShape() != ShapeType::Circle) image_->SetNativeSize();
}

// Without a template for this shape `cheeseBuildup_` stays empty; the cheese steps are still
// counted and finished, only no layers show.
void Dough::InstantiateCheeseBuildup() {
    const std::string path = ThemePath("CheeseBuildups/CheeseBuildup_" + NameOf(SceneShape()));
    if (auto* made = Game::Utils::TryInstantiateFromResources(path, &object())) {
        cheeseBuildup_ = engine::Ref<CheeseBuildup>(made->Get<CheeseBuildup>());
    }
}

void Dough::SetRoller(Roller* roller) {
    roller_ = engine::Ref<Roller>(roller);
}

// Does one frame's worth of rolling. The pin has to be moving: one that merely rests on the dough
// changes nothing.
void Dough::OnOverlapStay(engine::physics::Collider2D& other) {
    if (isLastStage_ || !other.object().CompareTag("Roller") || !image_) return;
    const auto* pin = other.object().GetInParent<Roller>();
    if (!pin || pin->DrugSpeed() <= 0) return;
    if (currentStage_ >= static_cast<int>(doughStages.size())) return;

    const DoughStage& stage = doughStages[static_cast<std::size_t>(currentStage_)];
    auto& rect = image_->rectTransform();
    const Vec2 size = rect.size();
    // A share of the distance still left, so growth slows near the goal: from 300 towards 500, a
    // `t` of 0.1 gives 320, then 338.
    const float t = engine::Clamp01(engine::World::Current().deltaTime() * CHANGING_SPEED);
    Vec2 grown = size;
    float growing = 0;
    switch (stage.changingDirection) {
        case ChangingDirection::Vertical:
            grown.y = engine::Lerp(size.y, stage.maxChange, t);
            growing = grown.y;
            break;
        case ChangingDirection::Horizontal:
            grown.x = engine::Lerp(size.x, stage.maxChange, t);
            growing = grown.x;
            break;
        case ChangingDirection::Both:
            grown.x = engine::Lerp(size.x, stage.maxChange, t);
            // Height follows width at the constant difference of the collider's start size: with a
            // start of 300 by 280, the height stays 20 below the width.
            grown.y = grown.x - (stage.coliderStartSize.x - stage.coliderStartSize.y);
            growing = grown.x;
            break;
    }
    rect.SetSize(grown);
    if (capsule_) {
        // A round dough's collider differs in size from its picture, so it gets its start size
        // plus what the picture has grown beyond `SPRITE_ORIGINAL_SIZE`. Other shapes use the
        // picture's size.
        capsule_->SetSize(SceneShape() == ShapeType::Circle ? stage.coliderStartSize + grown - SPRITE_ORIGINAL_SIZE
                                                            : grown);
    }
    // A step by shares of the rest hardly ever meets the goal exactly, so within 10 units counts
    // as done: for 500, from 490 on.
    if (std::abs(stage.maxChange - growing) <= 10) {
        ++currentStage_;
        if (currentStage_ < static_cast<int>(doughStages.size())) SetStage();
    }
}

// Needs `currentStage_` to be a valid index, which both callers ensure. About three times in four
// the chef comments, unless a voice is already playing or the button made the jump.
void Dough::SetStage() {
    if (!isSetStageFromButton_ && !sound::IsPlaying(sound::kVoices) &&
        engine::World::Current().RandomRange(0, 100) <= 74) {
        Game::Utils::PlayCheffMakingSound();
    }
    const DoughStage& stage = doughStages[static_cast<std::size_t>(currentStage_)];
    const bool round = SceneShape() == ShapeType::Circle;
    if (image_) {
        image_->SetSprite(stage.Sprite());
        if (round) {
            image_->rectTransform().SetSize(SPRITE_ORIGINAL_SIZE);
        } else {
            image_->SetNativeSize();
        }
        if (stage.changingDirection == ChangingDirection::Both) image_->type = engine::ui::ImageType::Simple;
    }
    if (capsule_) {
        capsule_->SetDirection(stage.changingDirection == ChangingDirection::Vertical
                                   ? engine::physics::CapsuleDirection::Vertical
                                   : engine::physics::CapsuleDirection::Horizontal);
        if (round) {
            capsule_->SetOffset(stage.coliderOffset);
            capsule_->SetSize(stage.coliderStartSize);
        } else if (image_) {
            capsule_->SetSize(image_->rectTransform().size());
        }
    }
    // The last stage is only shown, not rolled: reaching it ends the dough, and `isLastStage_`
    // makes the roller ineffective.
    if (currentStage_ + 1 == static_cast<int>(doughStages.size())) {
        isLastStage_ = true;
        OnFinishDough();
    }
}

// Returns if the last stage is already reached, so `OnFinishDough` is not sent again. The button
// flag is set before `SetStage`, which reads it to keep the chef quiet.
void Dough::SetLastDoughStage() {
    if (isLastStage_ || doughStages.empty()) return;
    isSetStageFromButton_ = true;
    currentStage_ = static_cast<int>(doughStages.size()) - 1;
    SetStage();
}

void Dough::AnimateNextPart() {
    // The sauce has four parts; a pour after the last has nothing more to show.
    if (currentSoucePart_ >= kSauceParts) return;
    ++currentSoucePart_;
    if (suace && !suace->object().activeSelf()) suace->object().SetActive(true);
    SetSuaceSprite(currentSoucePart_);
    StartRoutine(FinishSaucePart());
}

// The first pour shows part 1 for 0.12 s and then moves on to part 2. Counting from 0, three pours
// are therefore enough: 1 and 2, then 3, then 4.
engine::Routine Dough::FinishSaucePart() {
    co_await engine::Seconds(0.12F);
    if (currentSoucePart_ == 1) {
        currentSoucePart_ = 2;
        SetSuaceSprite(2);
    }
    // Pours in quick succession leave several routines waiting, and more than one may find the
    // last part reached; the flag lets the event out once.
    if (currentSoucePart_ >= kSauceParts && !sauceFinished_) {
        sauceFinished_ = true;
        OnFinishSouce();
    }
}

void Dough::SetSuaceSprite(int index) {
    if (!suace) return;
    suace->SetSprite(LoadSprite(SaucePicturePath(SceneShape(), index)));
    if (SceneShape() != ShapeType::Circle) suace->SetNativeSize();
}

// Calls after the last layer are ignored, so the finish routine starts once.
void Dough::AddCheese() {
    if (currentCheeseFrame_ > kCheeseFrames - 1) return;
    if (cheeseBuildup_) cheeseBuildup_->FadeStepIn(currentCheeseFrame_);
    const int shown = currentCheeseFrame_++;
    if (shown == kCheeseFrames - 1) StartRoutine(FinishCheeseLater());
}

engine::Routine Dough::FinishCheeseLater() {
    // Shorter than the layer's 0.5 s fade, so the event comes while the last cheese is still
    // fading in.
    co_await engine::Seconds(0.31F);
    OnFinishCheese();
}

// Sets the sauce to its last part directly. For the cheese it snaps all layers but the last and
// leaves that one to `AddCheese`, which fades it in and starts the finish routine as usual.
void Dough::AddAllSuaceAndCheese() {
    if (currentSoucePart_ != kSauceParts) {
        if (suace) suace->object().SetActive(true);
        currentSoucePart_ = kSauceParts;
        SetSuaceSprite(kSauceParts);
    }
    if (currentCheeseFrame_ > kCheeseFrames - 1) return;
    if (currentCheeseFrame_ != kCheeseFrames - 1) {
        currentCheeseFrame_ = kCheeseFrames - 1;
        if (cheeseBuildup_) cheeseBuildup_->SnapToOneBeforeLastStep();
    }
    AddCheese();
}

// The layers give way to a single baked cheese picture, so the buildup is destroyed and its
// reference emptied. Each picture takes its native size, as the baked one replaces a picture that
// may have been stretched.
void Dough::Bake() {
    const BakedPicturePaths baked = BakedPicturesOf(SceneShape());
    if (image_) {
        image_->SetSprite(LoadSprite(baked.dough));
        image_->SetNativeSize();
    }
    if (suace) {
        suace->SetSprite(LoadSprite(baked.sauce));
        suace->SetNativeSize();
    }
    if (cheese) {
        cheese->SetSprite(LoadSprite(baked.cheese));
        cheese->SetNativeSize();
        cheese->object().SetActive(true);
    }
    if (cheeseBuildup_) engine::Destroy(cheeseBuildup_->object());
    cheeseBuildup_ = {};
}

}  // namespace kitchen
