#pragma once

#include <array>
#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/screen.h"
#include "shell/utils/screen.h"

namespace ZeluCore {

/// Turns the screen for a while into the other family of orientations (a portrait screen in a landscape game, or
/// the reverse) and back into the game's own, covering the screen while the phone catches up and refitting the
/// pop-up layer afterwards. It also tells the views that mirror their layout when the device flips within the
/// game's family (landscape left to landscape right). A framework service: the first copy wins.
class ScreenOrientationManager : public engine::Extends<ScreenOrientationManager, engine::Component> {
public:
    static void Describe(engine::Type<ScreenOrientationManager>& type);

    static inline ScreenOrientationManager* Instance = nullptr;
    /// Raised with the device's orientation once the screen has followed a flip within the game's family.
    static inline engine::Event<engine::DeviceOrientation> OnOrientationChange;

    /// How long a turn may take before it is given up.
    static constexpr float kMaxWaitSeconds = 3;

    using OnFinish = std::function<void(bool turned)>;
    /// Each is ignored, without a call back, while another turn runs. `onFinish` runs before the next request is
    /// accepted, so a request made from inside it is ignored too.
    void EnterPortrait(OnFinish onFinish, bool keepCover = false) {
        EnterOrientation(true, std::move(onFinish), keepCover);
    }
    void EnterLandscape(OnFinish onFinish, bool keepCover = false) {
        EnterOrientation(false, std::move(onFinish), keepCover);
    }
    void ReturnToGameOrientationIfNeeded(OnFinish onFinish);

    engine::Vec2 GameResolution() const { return _gameResolution; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void EnterOrientation(bool portrait, OnFinish onFinish, bool keepCover);
    /// The caller's call back, then the end of the busy state.
    OnFinish Chain(OnFinish onFinish);
    /// Then the refit of the pop-up layer.
    static OnFinish WithRefit(OnFinish chain);
    engine::Routine PollDeviceOrientation();
    engine::Routine WaitForOrientation(bool portrait, OnFinish chain, bool keepCover);
    void ShowCover(bool shown);
    bool Ignored(engine::DeviceOrientation orientation) const;

    engine::Ref<engine::Object> _cover;
    engine::ScreenOrientation _gameScreenOrientation = engine::ScreenOrientation::LandscapeLeft;
    ScreenType _gameScreenType = ScreenType::Wide;
    engine::Vec2 _gameResolution{};
    std::array<bool, 4> _autorotate{true, true, true, true};  // portrait, upside down, landscape left, right
    bool _isOutOfGameOrientation = false;
    bool _isBusy = false;
    std::array<engine::DeviceOrientation, 2> _ignoreOrientations{};
};

}  // namespace ZeluCore
