#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/image.h"

namespace ZeluCore {

/// The company splash: the maker's logo, animated over its banner, and the logo sound, then the next scene of the
/// build order, one frame and 5 s later. From the second launch a tap skips the wait.
class CompanySplashManager : public engine::Extends<CompanySplashManager, engine::Component> {
public:
    static void Describe(engine::Type<CompanySplashManager>& type);

    /// When set, replaces the move to the next scene.
    static inline std::function<void()> OverrideNextSceneAction;

    static constexpr const char* kBanner = "CompanySplash/banner";
    static constexpr const char* kLogoSound = "ZZZZElu";
    static constexpr const char* kSkipVoice = "ZELU_Voice_8";
    /// The logo's animations: full size on landscape screens, smaller on portrait ones.
    static constexpr const char* kLandscapeLogo = "Center_Landscape";
    static constexpr const char* kPortraitLogo = "Center";

    engine::Ref<engine::ui::Image> _banner;
    engine::Ref<engine::skeleton::SkeletonGraphic> _skeletonGraphic;

    /// The tap: ignored in the scene's first 0.1 s and all through the first launch.
    void MoveToTheNextScreen();
    /// Moves on, once.
    void LoadNextScene();

    bool isSaidZelu() const { return _isSaidZelu; }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void SetBannerSprite();
    void SetLogoOrientation();
    engine::Routine TransitAfterAnimationEnd();

    bool _didCallLoadNextScene = false;
    bool _isSaidZelu = false;
    double _createdAt = 0;
};

}  // namespace ZeluCore
