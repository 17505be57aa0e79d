#pragma once

#include <glm/ext/vector_int2.hpp>

#include "engine/core/math.h"

namespace engine::platform {

enum class EventKind {
    PointerDown,  // a finger touched, or the mouse's left button went down
    PointerMove,  // a finger that is down moved
    PointerUp,    // a finger lifted, or the left button went up
    Back,         // Escape, or the phone's back key
    Quit,         // the window was closed or the system asks the app to end
    Minimised,    // hidden or sent to the background: pause
    Restored,     // shown again: resume
    Resized,      // the drawable size changed to `size`
};

/// One thing that happened, as the system reported it.
struct Event {
    /// The mouse is finger 0; touch fingers are numbered from 1, the lowest free number for each new touch, and keep
    /// their number until lifted.
    static constexpr int kMouse = 0;

    EventKind kind = EventKind::Quit;
    int finger = kMouse;  // pointer events only
    Vec2 position{};      // pointer events only: pixels from the window's top-left corner, as in a screenshot
    glm::ivec2 size{};    // Resized only: the new drawable size in pixels

    bool operator==(const Event&) const = default;
};

}  // namespace engine::platform
