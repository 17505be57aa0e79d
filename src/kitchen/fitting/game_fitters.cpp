#include "kitchen/fitting/game_fitters.h"

#include "engine/animation/tween.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "kitchen/sound.h"
#include "shell/utils/screen.h"

namespace kitchen {
namespace {

namespace Utils = ZeluCore::Utils;

engine::RectTransform* RectOf(engine::Component& component) {
    return dynamic_cast<engine::RectTransform*>(&component.transform());
}

}  // namespace

void WideScreenScaler::Describe(engine::Type<WideScreenScaler>& type) {
    type.Field("scaleWide", &Self::scaleWide)
        .Field("scaleVaryWide", &Self::scaleVaryWide)
        .Field("changeAnchoredPosition", &Self::changeAnchoredPosition);
}

void WideScreenScaler::OnCreated() {
    const bool veryWide = Utils::IsVeryWideScreen();
    if (!veryWide && !Utils::IsWideScreen()) return;
    if (auto* rect = RectOf(*this); rect && changeAnchoredPosition) rect->anchoredPosition *= scaleWide;
    transform().SetLocalScale(transform().localScale() * (veryWide ? scaleVaryWide : scaleWide));
}

void ClickSound::Describe(engine::Type<ClickSound>& type) {
    type.Field("clipName", &Self::clipName).Field("volume", &Self::volume);
}

void ClickSound::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    sound::Play(clipName, volume);
}

void PlaySound::Describe(engine::Type<PlaySound>& type) {
    type.Field("clipName", &Self::clipName).Field("volume", &Self::volume).Method("Play", &Self::Play);
}

void PlaySound::Play() {
    sound::Play(clipName, volume);
}

void GoAwayOnPointerDown::Describe(engine::Type<GoAwayOnPointerDown>& type) {
    type.Field("_direction", &Self::_direction);
}

void GoAwayOnPointerDown::OnPointerDown(engine::ui::PointerEvent& /*event*/) {
    if (_isClicked) return;
    _isClicked = true;
    constexpr float kDistance = 1000;
    const float by = _direction == Direction::Right ? kDistance : -kDistance;
    engine::Ref<engine::Object> self = &object();
    engine::Tween(object()).MoveLocalX(by).Relative().Over(0.3F).With(engine::Ease::InBack).Then([self] {
        if (self) engine::Destroy(*self);
    });
}

void RegisterFitters() {
    engine::Registry::Add<WideScreenScaler>("WideScreenScaler");
    engine::Registry::Add<ClickSound>("ClickSound");
    engine::Registry::Add<PlaySound>("PlaySound");
    engine::Registry::Add<GoAwayOnPointerDown>("GoAwayOnPointerDown");
}

}  // namespace kitchen
