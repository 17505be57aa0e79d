/*
 * Drives the mixing phase from two events: an ingredient added and a mixture stage reached. The
 * fourth ingredient brings in the whisk, whose drags then raise the stage event. Each stage fades
 * in the next picture, carries the whisk over to it and destroys the previous one. The last
 * picture starts a timed ending that finishes in MoveOn, which the skip button also calls
 * directly.
 */
#include "kitchen/bowl/preparation_phase_one_controller.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/selectable.h"
#include "kitchen/animation/animation_utils.h"
#include "kitchen/bowl/whisk.h"
#include "kitchen/ingredients/ingredient.h"
#include "kitchen/sound.h"
#include "shell/scenes/screen_loader.h"
#include "shell/utils/routines.h"

namespace kitchen {
namespace {

using engine::Ease;
namespace Utils = ZeluCore::Utils;

constexpr float kWhiskDropY = -85;
constexpr float kWhiskGoneY = 1000;
constexpr float kFadeSeconds = 0.5F;
// Counted from Finish, like the next scene's delay: the whisk starts to leave at 0.7 s, is gone at
// 1.7 s, and the scene changes at 2.8 s.
constexpr float kWhiskLeavesAfter = 0.7F;
constexpr float kNextSceneAfter = 2.8F;
constexpr float kPourSoundAfter = 0.37F;
constexpr float kTickSeconds = 3;

}  // namespace

void PreparationPhaseOneController::Describe(engine::Type<PreparationPhaseOneController>& type) {
    type.Field("screen", &Self::screen)
        .Field("ingredients", &Self::ingredients)
        .Field("item_whisk", &Self::item_whisk)
        .Field("mixes", &Self::mixes)
        .Field("playButtonAnimator", &Self::playButtonAnimator)
        .Field("playButton", &Self::playButton)
        .Field("vIcon", &Self::vIcon)
        .Field("homeButton", &Self::homeButton)
        .Method("OnTapSkip", &Self::OnTapSkip)
        .Method("OnTapHome", &Self::OnTapHome);
}

void PreparationPhaseOneController::OnCreated() {
    Listen(Ingredient::OnAddIngredient, [this] { OnAddIngredient(); });
    Listen(Whisk::OnChangeMixtureStage, [this] { OnChangeMixtureStage(); });
}

void PreparationPhaseOneController::OnStart() {
    Ingredient::StartGamePlay();
}

void PreparationPhaseOneController::OnAddIngredient() {
    // The test is for the exact count, so a further ingredient event cannot bring the whisk in
    // again.
    if (++ingredientsAddCount != NUMBER_OF_BOWL_INGREDIENTS) return;
    if (ingredients) engine::Destroy(*ingredients);
    if (!item_whisk) return;
    item_whisk->SetActive(true);
    // The callback holds its own reference and checks it, since the whisk may be gone before the
    // one-second fall ends. The whisk can be dragged only once it has landed.
    engine::Ref<engine::Object> whisk = item_whisk;
    engine::Tween(*item_whisk).MoveLocalY(kWhiskDropY).Over(1).With(Ease::OutBounce).Then([whisk] {
        if (auto* item = whisk ? whisk->Get<Whisk>() : nullptr) item->SetInteractable(true);
    });
    Utils::SetTimer(*this, kPourSoundAfter, [] { sound::Play("Pour Egg to Bowl Opt 2"); });
}

// With four pictures, last is 3 and the third event calls Finish. Later events return early, so
// the ending starts only once; with one picture or none, every event returns here.
void PreparationPhaseOneController::OnChangeMixtureStage() {
    const int last = static_cast<int>(mixes.size()) - 1;
    if (currentMix >= last) return;
    ++currentMix;
    engine::Object* picture = mixes[static_cast<std::size_t>(currentMix)].Get();
    if (picture && item_whisk) {
        // The whisk must leave the old picture before DisableMixture destroys that picture with
        // its children. Its place is saved and set again so that it stays under the finger.
        const engine::Vec2 at = item_whisk->transform().position();
        item_whisk->SetParent(picture);
        item_whisk->transform().SetPosition(at);
        item_whisk->SetSiblingIndex(1);
    }
    EnableMixture(currentMix);
    StartRoutine(DisableMixture(currentMix - 1));
    if (currentMix == last) Finish();
}

void PreparationPhaseOneController::EnableMixture(int index) {
    engine::Object* picture = mixes[static_cast<std::size_t>(index)].Get();
    if (!picture) return;
    picture->SetActive(true);
    for (const auto& child : picture->children()) {
        // The whisk is already a child of this picture and must stay out of the fade.
        if (child.get() == item_whisk.Get()) continue;
        engine::Tween(*child).Fade(1).Over(kFadeSeconds).With(Ease::Linear);
    }
}

// The old picture stays for the length of the fade, so the new one appears over it and not over a
// gap. The index is fixed at the call, so a later stage does not change which picture goes.
engine::Routine PreparationPhaseOneController::DisableMixture(int index) {
    co_await engine::Seconds(kFadeSeconds);
    if (auto* picture = mixes[static_cast<std::size_t>(index)].Get()) engine::Destroy(*picture);
}

void PreparationPhaseOneController::Finish() {
    if (auto* whisk = item_whisk ? item_whisk->Get<Whisk>() : nullptr) whisk->DisableMixSound();
    if (playButtonAnimator) playButtonAnimator->SetTrigger("Disappear");
    // From here on a skip would end the stage twice.
    if (auto* skip = playButton ? playButton->Get<engine::ui::Selectable>() : nullptr) skip->SetInteractable(false);
    DisableHomeButton();
    if (screen) PopUpVIcon(*screen, screen->transform().position(), 1);
    // Until this fires the whisk can still be dragged, but silently and without effect, as the
    // last picture is already reached.
    Utils::SetTimer(*this, kWhiskLeavesAfter, [this] {
        if (!item_whisk) return;
        if (auto* whisk = item_whisk->Get<Whisk>()) whisk->SetInteractable(false);
        engine::Ref<engine::Object> whisk = item_whisk;
        engine::Tween(*item_whisk).MoveLocalY(kWhiskGoneY).Over(1).With(Ease::OutSine).Then([whisk] {
            if (auto* item = whisk ? whisk->Get<Whisk>() : nullptr) item->Destroy();
        });
    });
    Utils::SetTimer(*this, kNextSceneAfter, [this] { MoveOn(); });
}

void PreparationPhaseOneController::DisableHomeButton() {
    if (!homeButton) return;
    if (auto* button = homeButton->Get<engine::ui::Selectable>()) button->SetInteractable(false);
    engine::Tween(*homeButton).Scale(engine::Vec3(0, 0, 1)).Over(kFadeSeconds).With(Ease::OutElastic);
}

// Speed must be above zero, since it divides the times: at 1 the tick is removed after 3 s, at 2
// after 1.5 s. The sound plays even without an icon.
void PreparationPhaseOneController::PopUpVIcon(engine::Object& parent, engine::Vec2 position, float speed) {
    sound::Play("SuccessV");
    if (!vIcon) return;
    engine::Object& holder = engine::Object::CreateRect("vIconParent", &parent);
    const engine::Vec2 world = parent.transform().lossyScale();
    // The holder cancels the parent's world scale except for the grandparent's local x scale. With
    // a world scale of 3 and a grandparent at 1.5, the holder gets 0.5 and so ends at 1.5 in the
    // world. The parent's scale must not be zero.
    const float s = parent.parent() ? parent.parent()->transform().localScale().x : 1;
    holder.transform().SetLocalScale({1 / (world.x / s), 1 / (world.y / s), 1});
    engine::Object& tick = engine::Instantiate(*vIcon, &holder);
    tick.transform().SetPosition(position);
    if (auto* animator = tick.Get<engine::animation::Animator>()) {
        animator->speed = speed;
    } else {
        AnimationUtils::AnimatePopIn(tick, 0, 0.5F / speed);
    }
    engine::Ref<engine::Object> doomed = &holder;
    Utils::SetTimer(*this, kTickSeconds / speed, [doomed] {
        if (doomed) engine::Destroy(*doomed);
    });
}

void PreparationPhaseOneController::MoveOn() {
    auto* loader = ZeluCore::ScreenLoader::instance;
    // The next scene is the one that follows in build order, so that order matters here. Without a
    // loader it is loaded directly.
    const int next = engine::World::Current().scenes().active().buildIndex() + 1;
    if (loader) {
        loader->MoveToScene(next, 0, ZeluCore::ScreenTransition::None);
    } else {
        engine::World::Current().scenes().Load(next);
    }
}

void PreparationPhaseOneController::OnTapSkip() {
    MoveOn();
}

void PreparationPhaseOneController::OnTapHome() {
    engine::World::Current().scenes().Load("Home");
}

}  // namespace kitchen
