/*
 * Shows the splash and leaves it either when its routine runs out or on a tap. OnCreated notes the
 * time for the tap's guard, and OnStart sets the banner and the logo before starting the routine.
 * Both ways out meet in LoadNextScene, whose flag lets only the first one through.
 */
#include "shell/splash/company_splash_manager.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "shell/fitting/screen_fitters.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/log.h"
#include "shell/utils/prefs.h"
#include "shell/utils/resources.h"
#include "shell/utils/screen.h"

namespace ZeluCore {
namespace {

// The two waits run one after the other: 2 s until the name counts as said, then 3 s more, 5 s in
// all.
constexpr float kSaidZelu = 2;
constexpr float kThenMoveOn = 3;
constexpr double kTapsIgnoredFor = 0.1;

}  // namespace

void CompanySplashManager::Describe(engine::Type<CompanySplashManager>& type) {
    type.Field("_banner", &Self::_banner)
        .Field("_skeletonGraphic", &Self::_skeletonGraphic)
        .Method("MoveToTheNextScreen", &Self::MoveToTheNextScreen);
}

void CompanySplashManager::OnCreated() {
    _createdAt = engine::World::Current().time();
}

void CompanySplashManager::OnStart() {
    SetBannerSprite();
    SetLogoOrientation();
    StartRoutine(TransitAfterAnimationEnd());
}

void CompanySplashManager::SetBannerSprite() {
    engine::ui::Image* banner = _banner.Get();
    if (!banner) return;
    banner->SetSprite(Utils::LoadFromResources<engine::Sprite>(kBanner));
    // The native size comes from the sprite, so the sprite has to be set first; the optional
    // fitter runs last, on the sized image.
    banner->SetNativeSize();
    if (auto* fit = banner->object().Get<ZeluCoreFitToScreen>()) fit->Fit();
}

void CompanySplashManager::SetLogoOrientation() {
    engine::skeleton::AnimationState* logo = _skeletonGraphic ? _skeletonGraphic->state() : nullptr;
    if (!logo) return;
    const ScreenType type = Utils::GetScreenType();
    if (ScreenTypeExtensionMethods::IsLandscape(type)) {
        logo->SetAnimation(0, kLandscapeLogo, false);
    } else if (ScreenTypeExtensionMethods::IsPortrait(type)) {
        logo->SetAnimation(0, kPortraitLogo, false);
    } else {
        // A screen type that is neither landscape nor portrait is logged, and the track is emptied
        // so that no logo animation plays.
        Utils::SystemLogError("No case found for screenType[" + std::string(ScreenTypeName(type)) + "]");
        logo->SetEmptyAnimation(0, 0);
    }
}

engine::Routine CompanySplashManager::TransitAfterAnimationEnd() {
    co_await engine::NextFrame();
    sound::Play(kLogoSound);
    co_await engine::Seconds(kSaidZelu);
    _isSaidZelu = true;
    co_await engine::Seconds(kThenMoveOn);
    LoadNextScene();
}

void CompanySplashManager::MoveToTheNextScreen() {
    // A splash created at 10.0 s ignores a tap at 10.05 s and takes one at 10.2 s, unless this is
    // the first launch.
    if (engine::World::Current().time() - _createdAt < kTapsIgnoredFor || Utils::IsFirstAppLaunch()) return;
    LoadNextScene();
    // The short voice stands in only when the tap came before the 2 s mark. It uses the framework
    // channel and keeps its clip referenced for its length.
    if (!_isSaidZelu && SoundManager::instance) {
        SoundManager::instance->Play(kSkipVoice, 1, 1, SoundManager::kFrameworkChannel, false, true);
    }
}

void CompanySplashManager::LoadNextScene() {
    if (_didCallLoadNextScene) return;
    // Set before the override runs, so a call back into this method from the override does
    // nothing.
    _didCallLoadNextScene = true;
    if (OverrideNextSceneAction) {
        OverrideNextSceneAction();
        return;
    }
    engine::SceneManager& scenes = engine::World::Current().scenes();
    // Without an override, a splash at build index 0 loads index 1.
    scenes.Load(scenes.active().buildIndex() + 1);
}

}  // namespace ZeluCore
