/*
 * Plays the delivery character's box-opening animation, with alternating toppings, on the
 * random-chef card. It is triggered by the character's random animation step or by a carousel move
 * that ends on the card. Both go through PlayOpenBoxAnimation, whose running flag drops requests
 * until the idle is back.
 */
#include "kitchen/select/select_random_button.h"

#include <string>

#include "engine/skeleton/skeleton_view.h"
#include "kitchen/select/scroll_extensions.h"
#include "shell/utils/routines.h"

namespace kitchen {

void SelectDeliveryBoy::Describe(engine::Type<SelectDeliveryBoy>& /*type*/) {}

void SelectDeliveryBoy::Init(bool toRandomAnimate, float timeToRandomAnimate, std::string initialSkinName) {
    // Built before the base Init runs, because PlayOpenBoxAnimation does nothing while these
    // parameters are absent.
    _openBox.emplace("Open_Box", [this] { OnOpenBoxAnimationEnd(); });
    UISkeletonItemBase::Init(toRandomAnimate, timeToRandomAnimate, std::move(initialSkinName));
}

void SelectDeliveryBoy::SetIdle() {
    UISkeletonItemBase::SetIdle();
    LoopAnimation("Idle");
}

void SelectDeliveryBoy::SetRandomAnimation() {
    UISkeletonItemBase::SetRandomAnimation();
    PlayOpenBoxAnimation();
}

void SelectDeliveryBoy::PlayOpenBoxAnimation() {
    if (_isRunningOpenBoxAnimation || !_openBox) return;
    _isRunningOpenBoxAnimation = true;
    SetSkins();
    PlayAnimations({*_openBox});
}

void SelectDeliveryBoy::SetSkins() {
    // The counter goes up with each opening: 0 gives set01, 1 gives set02, 2 gives set01 again.
    // The loop then adds "1/set01" to "9/set01", one skin per topping.
    const std::string suffix = _skinsCounter++ % 2 == 0 ? "/set01" : "/set02";
    for (int i = 1; i <= NUMBER_OF_TOPPINGS; ++i) AddSkin(std::to_string(i) + suffix);
}

void SelectDeliveryBoy::OnOpenBoxAnimationEnd() {
    // The open box stays still for a moment before the idle comes back.
    if (auto* view = SkeletonView()) view->timeScale = 0;
    ZeluCore::Utils::SetTimer(*this, kOpenBoxHold, [this] {
        // Time must run again before the idle starts, or the idle would stand frozen too. The flag
        // is cleared last, so requests made during the hold are ignored.
        if (auto* view = SkeletonView()) view->timeScale = 1;
        SetIdle();
        _isRunningOpenBoxAnimation = false;
    });
}

void SelectRandomButton::Describe(engine::Type<SelectRandomButton>& type) {
    type.Field("_deliveryBoy", &Self::_deliveryBoy);
}

void SelectRandomButton::OnStart() {
    constexpr float kRandomAnimationSeconds = 2.5F;
    if (auto* boy = _deliveryBoy.Get()) boy->Init(true, kRandomAnimationSeconds, "default");
    Listen(SimpleUI::ScrollExtensions::EasedScrollRectMover::OnEndAnimationAction, [this](engine::Vec2 position) {
        if (IsCenteredAt(position.x) && _deliveryBoy) _deliveryBoy->PlayOpenBoxAnimation();
    });
}

}  // namespace kitchen
