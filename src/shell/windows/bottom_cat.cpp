/*
 * Drives the mascot's skeleton on animation track 0 and places it to suit the screen's shape. Show
 * plays the entrance, whose completion starts IdleRoutine; Hide stops that routine and plays the
 * exit. The handle `_idle` links them: it has to be stopped before another animation takes the
 * track, or the routine's next round would replace it.
 */
#include "shell/windows/bottom_cat.h"

#include <optional>

#include "engine/scene/codec.h"
#include "engine/scene/transform.h"
#include "shell/utils/screen.h"

namespace ZeluCore {

void BottomCat::Describe(engine::Type<BottomCat>& type) {
    type.Field("_type", &Self::_type)
        .Field("_skeletonGraphic", &Self::_skeletonGraphic)
        .Field("_fitToScreen", &Self::_fitToScreen);
}

void BottomCat::OnStart() {
    if (_fitToScreen) FitToScreen();
}

void BottomCat::FitToScreen() {
    struct Fit {
        float scale;
        engine::Vec2 position;
    };
    // Stays empty for a screen type without values of its own, such as VeryWide, and the
    // template's scale and position then remain.
    std::optional<Fit> fit;
    switch (Utils::GetScreenType()) {
        case ScreenType::PortraitTablet:
            fit = Fit{0.82871F, {-72, -298}};
            break;
        case ScreenType::Tall:
        case ScreenType::VeryTall:
            fit = Fit{1, {-106, -334}};
            break;
        case ScreenType::LandscapeTablet:
            fit = Fit{0.516F, {-520, -179}};
            break;
        case ScreenType::Wide:
            fit = Fit{0.571F, {-657, -254}};
            break;
        case ScreenType::VeryWide:
            break;
    }
    if (!fit) return;
    transform().SetLocalScale(engine::Vec3(fit->scale));
    // The scale suits any transform, but an anchored position exists only on a RectTransform.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) rect->anchoredPosition = fit->position;
}

// The suffix comes from the EnumNames table, so its spelling has to match the animation names in
// the skeleton data.
std::string BottomCat::GetAnimationName(std::string_view base) const {
    return std::string(base) + "_" + std::string(engine::EnumName(_type));
}

engine::skeleton::AnimationState* BottomCat::State() const {
    return _skeletonGraphic ? _skeletonGraphic->state() : nullptr;
}

void BottomCat::Show() {
    auto* state = State();
    if (!state) return;
    StopRoutine(_idle);
    if (const auto enter = state->SetAnimation(0, GetAnimationName("Enter"), false)) {
        // The entrance ends some time after Show has returned, so the callback holds a Ref and
        // checks it instead of relying on `this` still existing.
        enter->onComplete = [self = engine::Ref<BottomCat>(this)](engine::skeleton::TrackEntry&) {
            if (self) self->_idle = self->StartRoutine(self->IdleRoutine());
        };
    }
}

engine::Routine BottomCat::IdleRoutine() {
    auto* state = State();
    if (!state) co_return;
    // This mood celebrates once and then loops "Idle_Hurray" without further rounds. "Hurray" is a
    // full animation name here and takes no suffix.
    if (_type == Type::Hurray) {
        state->SetAnimation(0, "Hurray", false);
        state->AddAnimation(0, GetAnimationName("Idle"), true);
        co_return;
    }
    while (true) {
        state->SetAnimation(0, GetAnimationName("Idle"), false);
        state->AddAnimation(0, GetAnimationName("Movement"), false);
        // The last idle loops to fill whatever is left of the five seconds, until the next round's
        // SetAnimation replaces it.
        state->AddAnimation(0, GetAnimationName("Idle"), true);
        co_await engine::Seconds(kIdleSeconds);
    }
}

void BottomCat::Hide() {
    StopRoutine(_idle);
    if (auto* state = State()) state->SetAnimation(0, GetAnimationName("Exit"), false);
}

}  // namespace ZeluCore
