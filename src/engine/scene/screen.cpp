/*
 * Keeps track of which way the screen is turned and carries out requests to turn it. A request
 * takes effect at once when the world's size already has that shape; otherwise it waits in
 * `turning_to_` until a resize brings the shape. A turn that follows the device is first parked in
 * `following_` and taken up by a Layout system, which hands it to `TurnTo` like any other.
 */
#include "engine/scene/screen.h"

#include "engine/scene/world.h"

namespace engine {
namespace {

bool LandscapeSize(Vec2 size) {
    return size.x > size.y;
}

}  // namespace

// The Layout system captures `this` and the world offers no call to remove a system, so the screen
// must live as long as the world runs frames.
Screen::Screen(World& world) : world_(world) {
    actual_ = LandscapeSize(world.screenSize()) ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    resized_ = world.screenResized.Add([this] { OnResized(); });
    // The screen follows the device a moment after it turns, as a phone's does: late in the next frame.
    world.AddSystem(Phase::Layout, [this] {
        if (const auto follow = std::exchange(following_, std::nullopt)) TurnTo(*follow);
    });
}

Screen::~Screen() {
    world_.screenResized.Remove(resized_);
}

Screen& Screen::Of(World& world) {
    return world.Extension<Screen>();
}

Screen& Screen::Current() {
    return Of(World::Current());
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    requested_ = orientation;
    // Without this, a parked turn would override the newer request at the next Layout.
    following_.reset();
    if (orientation != ScreenOrientation::AutoRotation) {
        TurnTo(orientation);
    } else if (Allowed(device_)) {
        following_ = static_cast<ScreenOrientation>(device_);
    }
}

void Screen::SetDeviceOrientation(DeviceOrientation orientation) {
    device_ = orientation;
    // `Allowed` has to pass before the cast: 1 to 4 mean the same in both enums, but `FaceUp` is
    // 5, which as a screen orientation is `AutoRotation`.
    if (requested_ == ScreenOrientation::AutoRotation && Allowed(orientation)) {
        following_ = static_cast<ScreenOrientation>(orientation);
    }
}

bool Screen::Allowed(DeviceOrientation orientation) const {
    switch (orientation) {
        case DeviceOrientation::Portrait:
            return autorotateToPortrait;
        case DeviceOrientation::PortraitUpsideDown:
            return autorotateToPortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft:
            return autorotateToLandscapeLeft;
        case DeviceOrientation::LandscapeRight:
            return autorotateToLandscapeRight;
        default:
            return false;
    }
}

void Screen::TurnTo(ScreenOrientation orientation) {
    const Vec2 size = world_.screenSize();
    // A square screen is neither way round, so it fits both.
    if (size.x == size.y || IsPortrait(orientation) == !LandscapeSize(size)) {
        turning_to_.reset();
        actual_ = orientation;
        return;
    }
    const bool asked_already = turning_to_.has_value();
    // Stored before the event is raised, since a handler may resize the world at once and
    // `OnResized` then needs the target. While a turn is pending, another request only changes the
    // target.
    turning_to_ = orientation;
    if (!asked_already) turnRequested();
}

void Screen::OnResized() {
    const bool portrait = !LandscapeSize(world_.screenSize());
    if (turning_to_ && IsPortrait(*turning_to_) == portrait) {
        actual_ = *std::exchange(turning_to_, std::nullopt);
    } else if (IsPortrait(actual_) != portrait) {
        // Turned by hand (a desktop window dragged into the other shape).
        actual_ = portrait ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }
}

}  // namespace engine
