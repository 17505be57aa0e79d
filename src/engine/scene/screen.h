#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

class World;

/// How the screen is turned. The numbers are those phones use.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};
/// How the device is held, as its sensors tell.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

constexpr bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

/// The screen's orientation as the app asks for it and the phone carries it out, kept for each world
/// (`Screen::Of(world)`). A turn between landscape and portrait takes the phone a while: the screen asks for it
/// through `turnRequested`, and whoever runs the world (the host, turning its window; a test) turns the world's
/// screen size later. `orientation` follows once the size has turned. Main thread only.
class Screen {
public:
    explicit Screen(World& world);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static Screen& Of(World& world);
    /// The current world's.
    static Screen& Current();

    /// The way the screen is turned now; never `AutoRotation`.
    ScreenOrientation orientation() const { return actual_; }
    /// What the app asked for last: one orientation, or `AutoRotation` to follow the device where allowed.
    ScreenOrientation requested() const { return requested_; }
    void SetOrientation(ScreenOrientation orientation);

    /// Where `AutoRotation` may turn the screen.
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;

    DeviceOrientation deviceOrientation() const { return device_; }
    /// The phone reports how the device is held; under `AutoRotation` the screen follows in the next frame when that
    /// way is allowed.
    void SetDeviceOrientation(DeviceOrientation orientation);

    /// Raised when the screen's size must turn between landscape and portrait.
    Event<> turnRequested;

private:
    bool Allowed(DeviceOrientation orientation) const;
    void TurnTo(ScreenOrientation orientation);
    void OnResized();

    World& world_;
    ScreenOrientation actual_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
    std::optional<ScreenOrientation> turning_to_;
    std::optional<ScreenOrientation> following_;
    DeviceOrientation device_ = DeviceOrientation::Unknown;
    Event<>::Id resized_ = 0;
};

}  // namespace engine
