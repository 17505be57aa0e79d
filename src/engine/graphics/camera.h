#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// An orthographic camera: it shows the world rectangle `orthographicSize` units above and below its position,
/// as wide as the screen's proportions ask. Cameras draw in order of `depth`.
class Camera : public Extends<Camera, Component> {
public:
    static void Describe(Type<Camera>& type);

    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    bool clearColor = true;
    float depth = 0;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    /// The world rectangle shown on a screen of this size.
    Rect ViewRect(Vec2 screen) const;
    /// Screen pixels are counted from the bottom left, y up.
    Vec2 ScreenToWorld(Vec2 screen_point, Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world_point, Vec2 screen) const;
};

}  // namespace engine
