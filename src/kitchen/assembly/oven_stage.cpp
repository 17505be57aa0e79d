// The oven: the tray slides under the pizza, the oven comes down over it, the pizza bakes, the oven goes up, and
// the tray with the baked pizza is carried into the eating scene.

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/assembly/toppings.h"
#include "kitchen/sound.h"
#include "kitchen/utensils/dough.h"
#include "shell/scenes/screen_loader.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;

namespace {

// Moves under a new parent at a child index, staying where and as big as it is on the screen.
void Reparent(engine::Object& object, engine::Object& parent, std::optional<std::size_t> index = std::nullopt) {
    // The world position and scale must be read before SetParent changes what the local values
    // mean. The new local scale is the old world scale divided by the parent's: 1.5 under a parent
    // of 0.75 becomes 2. A parent scale of 0 can't be divided by, so the local scale is then left
    // alone.
    const Vec2 at = object.transform().position();
    const Vec2 size = object.transform().lossyScale();
    object.SetParent(&parent);
    // The object is already among the children here, so the list isn't empty and the last valid
    // index is its size less one.
    if (index) object.SetSiblingIndex(std::min(*index, parent.children().size() - 1));
    const Vec2 outer = parent.transform().lossyScale();
    const engine::Vec3 own = object.transform().localScale();
    if (outer.x != 0 && outer.y != 0) object.transform().SetLocalScale({size.x / outer.x, size.y / outer.y, own.z});
    object.transform().SetPosition(at);
}

}  // namespace

engine::Routine PreparationPhaseTwoController::StartPrepOven() {
    currentPrepLevel_ = PrepLevel::prepOven;
    if (dough_) {
        for (auto* placed : dough_->GetAllInChildren<DragDropItem>(true)) engine::Destroy(*placed);
    }
    if (prepOven) prepOven->SetActive(true);
    co_await engine::Seconds(0.5F);
    // BakeAnimation uses the tray and the dough without testing them first, so they are checked
    // here, after the wait.
    if (!pizza_pad || !prepOven || !dough_) co_return;
    engine::Object* tray_group = pizza_pad->parent();
    if (tray_group) Reparent(*tray_group, *prepOven, 1);
    // Makes the dough and the tray siblings, which lets BakeAnimation use the dough's local y and
    // scale as targets for the tray.
    if (tray_group) Reparent(*dough_, *tray_group);
    co_await BakeAnimation();
}

// Plays the baking as tweens that run on their own while the waits set the pace. The waits must be
// at least as long as the moves they cover, and the references are tested again after the long
// ones, since the objects may be gone by then.
engine::Routine PreparationPhaseTwoController::BakeAnimation() {
    engine::Object& tray = *pizza_pad;
    engine::Object* tray_group = tray.parent();
    tray.SetActive(true);
    const float dough_y = dough_->transform().localPosition().y;
    Tween(tray).MoveLocalY(dough_y + 20).Over(0.5F).With(Ease::OutExpo);
    Tween(tray).Scale(dough_->transform().localScale()).Over(0.5F).With(Ease::Linear);
    co_await engine::Seconds(0.25F);

    sound::Play("Pick Up Pizza Tray");
    co_await engine::Seconds(0.25F);

    Tween(tray).MoveLocalY(dough_y).Over(0.2F).With(Ease::Linear);
    co_await engine::Seconds(0.5F);

    if (!pizza_pad || !dough_ || !prepOven) co_return;
    // From here the dough moves and scales with the tray, so the later tweens need only the tray.
    Reparent(*dough_, tray);
    const auto& oven = static_cast<const engine::RectTransform&>(prepOven->transform());
    Tween(*prepOven).MoveLocalY(-(oven.size().y * oven.localScale().y)).Over(3).With(Ease::Linear);
    if (pizza_oven && tray_group) {
        // MoveLocalY works in the group's coordinates, so the oven's world position is brought
        // into them first.
        const Vec2 mouth = tray_group->transform().WorldMatrix().Inverse().Point(pizza_oven->position());
        Tween(tray).MoveLocalY(mouth.y - 200).Over(4.5F).With(Ease::Linear);
    }
    // This wait and the next make 5 s, which outlasts the tray's 4.5 s move, so the dough changes
    // only once it is at rest.
    co_await engine::Seconds(4);

    sound::Play("Put in Oven");
    if (smoke) smoke->SetActive(true);
    co_await engine::Seconds(1);

    if (dough_) {
        if (auto* baked = dough_->Get<Dough>()) baked->Bake();
    }
    sound::Play("Baking Loop", 1, 1, sound::kRunning, true);
    co_await engine::Seconds(6.75F);

    if (smoke) {
        Tween(*smoke).MoveLocalY(-100).Relative().Over(0.5F).With(Ease::OutExpo);
        Tween(*smoke).Fade(0).Over(0.5F);
    }
    sound::Stop(sound::kRunning);
    if (!prepOven || !pizza_pad) co_return;
    Tween(*prepOven).MoveLocalY(0).Over(4.5F).With(Ease::Linear);
    const engine::Vec3 oven_scale = prepOven->transform().localScale();
    // Dividing by the oven's scale cancels it, as the tray's group hangs under the oven. At an
    // oven scale of 1.25 the tray goes to 0.92, and its y to 104.
    Tween(tray).Scale(1.15F / oven_scale.x).Over(4).With(Ease::Linear);
    Tween(tray).MoveLocalY(130 / oven_scale.y).Over(4).With(Ease::Linear);
    // Outlasts the 4.5 s move of the oven, so the scene changes after everything has stopped.
    co_await engine::Seconds(5);

    if (!pizza_pad) co_return;
    if (auto* loader = ZeluCore::ScreenLoader::instance) {
        // The next scene is found by its build index, so it must directly follow this one in the
        // build order. The tray is handed over with the dough as its child.
        const int next = engine::World::Current().scenes().active().buildIndex() + 1;
        loader->MoveToScene(next, 0, ZeluCore::ScreenTransition::None, pizza_pad.Get());
    }
}

}  // namespace kitchen
