/*
 * Turns the screen to the other family of orientations and back, one request at a time. A request
 * sets `_isBusy`, wraps the caller's callback in a chain, asks the screen to turn and leaves
 * WaitForOrientation to poll until the shape fits or time runs out. The chain then runs the
 * callback, clears `_isBusy` and refits the pop-up layer. Beside this, a second routine watches
 * the device for flips. OnCreated records the game's own settings, which the way back relies on.
 */
#include "shell/windows/screen_orientation_manager.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "shell/singleton.h"
#include "shell/utils/build.h"
#include "shell/utils/log.h"
#include "shell/windows/window_manager.h"

namespace ZeluCore {
namespace {

using engine::DeviceOrientation;
using engine::ScreenOrientation;

engine::Screen& Screen() {
    return engine::Screen::Current();
}

}  // namespace

void ScreenOrientationManager::Describe(engine::Type<ScreenOrientationManager>& type) {
    type.Field("_cover", &Self::_cover);
}

void ScreenOrientationManager::OnCreated() {
    // A copy that is not the first records nothing and starts no polling, so flips are not
    // announced twice.
    if (!ClaimSingleton(Instance, *this)) return;
    engine::Screen& screen = Screen();
    _gameScreenOrientation = screen.orientation();
    _autorotate = {screen.autorotateToPortrait, screen.autorotateToPortraitUpsideDown, screen.autorotateToLandscapeLeft,
                   screen.autorotateToLandscapeRight};
    _gameScreenType = Utils::GetScreenType();
    _gameResolution = engine::World::Current().screenSize();
    // Only flips within the game's family are to be reported: a portrait game ignores both
    // landscape directions and so reacts to Portrait and PortraitUpsideDown alone.
    if (ScreenTypeExtensionMethods::IsPortrait(_gameScreenType)) {
        _ignoreOrientations = {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight};
    } else {
        _ignoreOrientations = {DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown};
    }
    StartRoutine(PollDeviceOrientation());
}

void ScreenOrientationManager::OnDestroyed() {
    ReleaseSingleton(Instance, *this);
}

bool ScreenOrientationManager::Ignored(DeviceOrientation orientation) const {
    return orientation == DeviceOrientation::Unknown || orientation == DeviceOrientation::FaceUp ||
           orientation == DeviceOrientation::FaceDown ||
           std::ranges::find(_ignoreOrientations, orientation) != _ignoreOrientations.end();
}

engine::Routine ScreenOrientationManager::PollDeviceOrientation() {
    while (true) {
        const DeviceOrientation device = Screen().deviceOrientation();
        // Relies on both enums giving the same numbers to the four real directions. Unknown,
        // FaceUp and FaceDown have no such counterpart, and Ignored filters them out before the
        // value is used.
        const auto wanted = static_cast<ScreenOrientation>(device);
        if (Ignored(device) || wanted == Screen().orientation()) {
            // Each path through the endless loop has to wait for a frame, or the routine would
            // never hand control back.
            co_await engine::NextFrame();
            continue;
        }
        while (Screen().orientation() != wanted) co_await engine::NextFrame();
        // Raised only after the wait above, so listeners that mirror their layout find the screen
        // already turned.
        OnOrientationChange(device);
        co_await engine::NextFrame();
    }
}

// The callback is held until a turn ends, frames later, so the manager is reached through a Ref
// that is checked before the flag is cleared.
ScreenOrientationManager::OnFinish ScreenOrientationManager::Chain(OnFinish onFinish) {
    return [self = engine::Ref<ScreenOrientationManager>(this), onFinish = std::move(onFinish)](bool turned) {
        if (onFinish) onFinish(turned);
        if (self) self->_isBusy = false;
    };
}

// The refit comes after the caller's callback and after a failed turn too, since the canvas has to
// suit whatever shape the screen ended up with.
ScreenOrientationManager::OnFinish ScreenOrientationManager::WithRefit(OnFinish chain) {
    return [chain = std::move(chain)](bool turned) {
        chain(turned);
        if (WindowManager::instance) WindowManager::instance->FitCanvasScalerToScreen();
    };
}

void ScreenOrientationManager::EnterOrientation(bool portrait, OnFinish onFinish, bool keepCover) {
    if (_isBusy) return;
    _isBusy = true;
    OnFinish chain = Chain(std::move(onFinish));
    // The screen already has the wanted shape, so the callback runs before this method returns,
    // with no cover and no refit. `_isOutOfGameOrientation` stays as it was, so a later return has
    // nothing to undo.
    if (ScreenTypeExtensionMethods::IsPortrait(Utils::GetScreenType()) == portrait) {
        chain(true);
        return;
    }
    chain = WithRefit(std::move(chain));
    // In the editor the orientation is not set from here; the wait below still runs and succeeds
    // only if the view has or gets the wanted shape in time.
    if (!Utils::IsEditor()) {
        Screen().SetOrientation(portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
    }
    // Set before the turn is known to succeed, so that after a timeout
    // ReturnToGameOrientationIfNeeded still restores the game's settings.
    _isOutOfGameOrientation = true;
    StartRoutine(WaitForOrientation(portrait, std::move(chain), keepCover));
}

void ScreenOrientationManager::ReturnToGameOrientationIfNeeded(OnFinish onFinish) {
    if (_isBusy) return;
    _isBusy = true;
    OnFinish chain = Chain(std::move(onFinish));
    if (!_isOutOfGameOrientation) {
        chain(true);
        return;
    }
    chain = WithRefit(std::move(chain));
    if (!Utils::IsEditor()) {
        engine::Screen& screen = Screen();
        // The order matters: first the recorded orientation is asked for, then the four flags are
        // put back, and autorotation is switched on last, when the flags already limit where it
        // may go.
        screen.SetOrientation(_gameScreenOrientation);
        screen.autorotateToPortrait = _autorotate[0];
        screen.autorotateToPortraitUpsideDown = _autorotate[1];
        screen.autorotateToLandscapeLeft = _autorotate[2];
        screen.autorotateToLandscapeRight = _autorotate[3];
        screen.SetOrientation(ScreenOrientation::AutoRotation);
    }
    _isOutOfGameOrientation = false;
    // keepCover is false here, so a cover that EnterOrientation was told to keep goes away once
    // the screen is back.
    StartRoutine(WaitForOrientation(ScreenTypeExtensionMethods::IsPortrait(_gameScreenType), std::move(chain), false));
}

engine::Routine ScreenOrientationManager::WaitForOrientation(bool portrait, OnFinish chain, bool keepCover) {
    if (Utils::IsPortrait() != portrait) {
        ShowCover(true);
        float waited = 0;
        while (Utils::IsPortrait() != portrait) {
            co_await engine::NextFrame();
            waited += engine::World::Current().deltaTime();
            // The limit has to be exceeded, not just reached: with frames of 0.5 seconds, 3.0
            // still waits and the seventh frame, at 3.5, gives up.
            if (waited > kMaxWaitSeconds) {
                Utils::SystemLogError("Error: Waiting for screen orientation for too long!");
                // On a timeout the cover goes even if the caller asked to keep it. The chain has
                // to run here as well, or `_isBusy` would stay set and every later request would
                // be ignored.
                ShowCover(false);
                chain(false);
                co_return;
            }
        }
    }
    if (!keepCover) ShowCover(false);
    chain(true);
}

void ScreenOrientationManager::ShowCover(bool shown) {
    if (_cover && _cover->activeSelf() != shown) _cover->SetActive(shown);
}

}  // namespace ZeluCore
