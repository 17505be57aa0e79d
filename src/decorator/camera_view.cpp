/*
 * Both helpers take the screen size from the current world at each call and hand it to the camera,
 * so no size is stored here.
 */
#include "decorator/camera_view.h"

#include "engine/graphics/camera.h"
#include "engine/scene/world.h"

namespace BackgroundMaker::GeneralUtils {

engine::Rect GetBounds(const engine::Camera& camera) {
    return camera.ViewRect(engine::World::Current().screenSize());
}

engine::Vec2 ScreenToWorld(const engine::Camera& camera, engine::Vec2 screen) {
    return camera.ScreenToWorld(screen, engine::World::Current().screenSize());
}

}  // namespace BackgroundMaker::GeneralUtils
