/*
 * Scales objects to the screen and hands children to another parent. The scaling code either picks
 * a scale by orientation and screen length, or divides a target size by the element's own size,
 * taking the target from a rectangle or the main camera. A missing target or an empty element
 * leaves the scale as it was. The components share no state and can be used separately.
 */
#include "shell/fitting/screen_fitters.h"

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "shell/utils/screen.h"

namespace ZeluCore {
void TransformScaler::Describe(engine::Type<TransformScaler>& type) {
    type.Field("_scaleDefaultLandscape", &Self::_scaleDefaultLandscape)
        .Field("_scaleDefaultPortrait", &Self::_scaleDefaultPortrait)
        .Field("_scaleWide", &Self::_scaleWide)
        .Field("_scaleVeryWide", &Self::_scaleVeryWide)
        .Field("_scaleTall", &Self::_scaleTall)
        .Field("_scaleVeryTall", &Self::_scaleVeryTall);
}

// A default above 0 replaces the authored scale, while one of 0 or less keeps it as the base for
// the factor. With a default of 2 and a _scaleWide of 1.5, a wide screen ends at 3.
void TransformScaler::OnCreated() {
    const auto multiply = [this](float factor) {
        if (factor > 0) transform().SetLocalScale(transform().localScale() * factor);
    };
    if (Utils::IsLandscape()) {
        if (_scaleDefaultLandscape > 0) transform().SetLocalScale(engine::Vec3(_scaleDefaultLandscape));
        // The longer class is tested first and excludes the other: on a very wide screen a
        // _scaleVeryWide of 0 means no factor, not a fall back to _scaleWide.
        if (Utils::IsVeryWideScreen()) {
            multiply(_scaleVeryWide);
        } else if (Utils::IsWideScreen()) {
            multiply(_scaleWide);
        }
    } else if (Utils::IsPortrait()) {
        if (_scaleDefaultPortrait > 0) transform().SetLocalScale(engine::Vec3(_scaleDefaultPortrait));
        if (Utils::IsVeryTallScreen()) {
            multiply(_scaleVeryTall);
        } else if (Utils::IsTallScreen()) {
            multiply(_scaleTall);
        }
    }
}

void ZeluCoreFitToScreen::Describe(engine::Type<ZeluCoreFitToScreen>& type) {
    type.Field("_initiateInStart", &Self::_initiateInStart)
        .Field("_effectType", &Self::_effectType)
        .Field("_screen", &Self::_screen)
        .Field("_keepAspectRatio", &Self::_keepAspectRatio)
        .Method("Fit", &Self::Fit);
}

void ZeluCoreFitToScreen::OnStart() {
    if (_initiateInStart) Fit();
}

void ZeluCoreFitToScreen::Fit() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        FitRect(*rect);
    } else {
        FitSprite();
    }
}

void ZeluCoreFitToScreen::FitRect(engine::RectTransform& rect) {
    engine::RectTransform* screen = _screen.Get();
    if (!screen) {
        if (auto* canvas = object().GetInParent<engine::ui::Canvas>()) screen = &canvas->rectTransform();
    }
    if (!screen) return;
    // The screen's canvas may not have met the screen yet in its scene's first frame.
    engine::ui::Canvas* root = nullptr;
    // Climbs from canvas to canvas, starting each search above the one just found, so root ends as
    // the outermost.
    for (auto* at = screen->object().GetInParent<engine::ui::Canvas>(); at;) {
        root = at;
        engine::Object* above = at->object().parent();
        at = above ? above->GetInParent<engine::ui::Canvas>() : nullptr;
    }
    if (root && root->isRootCanvas()) root->Fit(engine::World::Current().screenSize());
    const engine::Vec2 element = rect.size();
    const engine::Vec2 target = screen->size();
    if (element.x <= 0 || element.y <= 0) return;
    float scale = 1;
    if (_effectType == EffectType::XY || _effectType == EffectType::Y) scale = target.y / element.y;
    // A 100 by 100 element on a 300 by 200 target gets 2 from the height; 300 is more than 200, so
    // it grows by 1.5 to 3 and covers both. For X the scale starts at 1, so it never shrinks.
    if ((_effectType == EffectType::XY || _effectType == EffectType::X) && target.x > scale * element.x) {
        scale *= target.x / (scale * element.x);
    }
    rect.SetLocalScale(engine::Vec3(scale));
}

void ZeluCoreFitToScreen::FitSprite() {
    const auto* renderer = object().Get<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    if (!renderer || !renderer->sprite || !camera) return;
    const engine::Vec2 screen = engine::World::Current().screenSize();
    const engine::Vec2 corner = camera->ScreenToWorld(screen, screen);
    const engine::Vec2 size = renderer->sprite->size() / renderer->sprite->pixelsPerUnit();
    if (size.x <= 0 || size.y <= 0) return;
    // Takes the corner as half the view, which holds for a camera centred on the world origin. A
    // corner of (8, 4.5) and a 4 by 3 sprite give factors 4 and 3; keeping the aspect ratio uses 4
    // for both.
    const engine::Vec2 factors = 2.0F * corner / size;
    const engine::Vec3 current = transform().localScale();
    switch (_effectType) {
        case EffectType::XY:
            if (_keepAspectRatio) {
                const float cover = std::max(factors.x, factors.y);
                transform().SetLocalScale({cover, cover, current.z});
            } else {
                transform().SetLocalScale({factors.x, factors.y, current.z});
            }
            break;
        case EffectType::X:
            transform().SetLocalScale({factors.x, current.y, current.z});
            break;
        case EffectType::Y:
            transform().SetLocalScale({current.x, factors.y, current.z});
            break;
    }
}

void ZeluCoreDetachChildrenOnAwake::Describe(engine::Type<ZeluCoreDetachChildrenOnAwake>& type) {
    type.Field("_setParentToOwnParent", &Self::_setParentToOwnParent)
        .Field("_destroyAfterDetach", &Self::_destroyAfterDetach);
}

void ZeluCoreDetachChildrenOnAwake::OnCreated() {
    // Collected first because SetParent changes the child list being walked.
    std::vector<engine::Object*> children;
    for (const auto& child : object().children()) children.push_back(child.get());
    engine::Object* parent = _setParentToOwnParent ? object().parent() : nullptr;
    for (engine::Object* child : children) {
        // The world position is saved and written back, so the child stays put whatever its local
        // values mean under the new parent.
        const engine::Vec2 where = child->transform().position();
        child->SetParent(parent);
        child->transform().SetPosition(where);
    }
    if (_destroyAfterDetach) engine::Destroy(object());
}

}  // namespace ZeluCore
