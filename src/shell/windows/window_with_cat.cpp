/*
 * Scales a window's body up and down while the cat at its foot shows and hides. Init settles the
 * resting scale, which the opening animation later grows to, so it has to run before the first
 * opening. One flag, shared by both animations, tells the owner whether the body is still moving.
 */
#include "shell/windows/window_with_cat.h"

#include <optional>

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/utils/screen.h"
#include "shell/windows/bottom_cat.h"

namespace ZeluCore {

void WindowWithCat::Describe(engine::Type<WindowWithCat>& type) {
    type.Field("_window", &Self::_window)
        .Field("_bottomCat", &Self::_bottomCat)
        .Field("_fitToScreen", &Self::_fitToScreen);
}

void WindowWithCat::Init() {
    if (_fitToScreen) FitToScreen();
    // Read after the fit, so a portrait tablet opens to 0.805; read earlier, the animation would
    // undo the fit.
    if (_window) _startScale = _window->transform().localScale();
}

void WindowWithCat::FitToScreen() {
    if (!_window) return;
    struct Fit {
        float scale;
        engine::Vec2 position;
    };
    std::optional<Fit> fit;
    switch (Utils::GetScreenType()) {
        case ScreenType::VeryTall:
            fit = Fit{1, {0, 307}};
            break;
        case ScreenType::Tall:
            fit = Fit{0.97F, {0, 403}};
            break;
        case ScreenType::PortraitTablet:
            fit = Fit{0.805F, {0, 262}};
            break;
        case ScreenType::LandscapeTablet:
            fit = Fit{0.7650936F, {0, 131}};
            break;
        case ScreenType::Wide:
        case ScreenType::VeryWide:
            break;
    }
    // Wide and very wide screens leave the fit empty and keep the template's own scale and
    // position.
    if (!fit) return;
    _window->transform().SetLocalScale(engine::Vec3(fit->scale));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&_window->transform()))
        rect->anchoredPosition = fit->position;
}

void WindowWithCat::PlayOpenAnimation() {
    _isTweenInProgress = true;
    if (_window) {
        _window->transform().SetLocalScale(engine::Vec3(0));
        engine::Tween(*_window).Scale(_startScale).Over(kTweenSeconds).With(engine::Ease::OutBack).Then([this] {
            _isTweenInProgress = false;
        });
    } else {
        // With no body there is no tween to clear the flag later.
        _isTweenInProgress = false;
    }
    if (_bottomCat) _bottomCat->Show();
}

void WindowWithCat::PlayCloseAnimation(std::function<void()> onFinish) {
    _isTweenInProgress = true;
    auto finish = [this, onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
        _isTweenInProgress = false;
    };
    if (_window) {
        engine::Tween(*_window)
            .Scale(engine::Vec3(0, 0, 1))
            .Over(kTweenSeconds)
            .With(engine::Ease::InBack)
            .Then(finish);
    } else {
        // Without a body the callback runs inside this call, so an owner that waits for it to
        // finish closing is not left hanging.
        finish();
    }
    if (_bottomCat) _bottomCat->Hide();
}

}  // namespace ZeluCore
