/*
 * Finds the main camera and maps points between screen and world. Both directions go through
 * ViewRect, so they undo each other when given the same screen size.
 */
#include "engine/graphics/camera.h"

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void Camera::Describe(Type<Camera>& type) {
    type.Field("orthographicSize", &Self::orthographicSize)
        .Field("backgroundColor", &Self::backgroundColor)
        .Field("clearColor", &Self::clearColor)
        .Field("depth", &Self::depth);
}

Camera* Camera::main() {
    for (Object* object : World::Current().scenes().FindWithTag("MainCamera")) {
        auto* camera = object->Get<Camera>();
        if (camera && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

Rect Camera::ViewRect(Vec2 screen) const {
    // A screen without height counts as square. At 1920 by 1080 and a size of 5 the view is about
    // 17.78 wide and 10 high.
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    const Vec2 half{orthographicSize * aspect, orthographicSize};
    return Rect::Around(transform().position(), half * 2.0F);
}

Vec2 Camera::ScreenToWorld(Vec2 screen_point, Vec2 screen) const {
    const Rect view = ViewRect(screen);
    // Not clamped: a point off the screen gives one outside the view.
    return view.At(screen_point / screen);
}

Vec2 Camera::WorldToScreen(Vec2 world_point, Vec2 screen) const {
    const Rect view = ViewRect(screen);
    return (world_point - view.min) / view.size * screen;
}

}  // namespace engine
