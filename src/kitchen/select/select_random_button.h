#pragma once

#include <optional>

#include "kitchen/animation/skeleton_helpers.h"
#include "kitchen/select/select_character_manager.h"

namespace kitchen {

/// The delivery character on the random-chef card: idles, and now and then opens the pizza box, showing the other
/// set of toppings each time.
class SelectDeliveryBoy : public engine::Extends<SelectDeliveryBoy, UISkeletonItemBase> {
public:
    static void Describe(engine::Type<SelectDeliveryBoy>& type);
    static constexpr int NUMBER_OF_TOPPINGS = 9;
    static constexpr float kOpenBoxHold = 2;

    void Init(bool toRandomAnimate, float timeToRandomAnimate, std::string initialSkinName) override;
    void SetInitialAnimation() override { SetIdle(); }
    void SetIdle() override;
    void SetRandomAnimation() override;
    void PlayOpenBoxAnimation();
    void OnOpenBoxAnimationEnd();
    void SetSkins();

private:
    std::optional<AnimationsSetParams> _openBox;
    bool _isRunningOpenBoxAnimation = false;
    int _skinsCounter = 0;
};

/// The random-chef card: its delivery character opens the box whenever the carousel comes to rest on it.
class SelectRandomButton : public engine::Extends<SelectRandomButton, SelectCharacterButton> {
public:
    static void Describe(engine::Type<SelectRandomButton>& type);
    engine::Ref<SelectDeliveryBoy> _deliveryBoy;

protected:
    void OnStart() override;
};

}  // namespace kitchen
