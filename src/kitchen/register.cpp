#include "kitchen/register.h"

#include "engine/scene/registry.h"
#include "kitchen/animation/animation_utils.h"
#include "kitchen/easing/tween.h"

namespace kitchen {

void RegisterTypes() {
    engine::Registry::Add<SimpleEasing::TweenManager>("TweenManager");
    engine::Registry::Add<CanvasGroupTween>("CanvasGroupTween");
}

}  // namespace kitchen
