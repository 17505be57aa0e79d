#pragma once

#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/event.h"

namespace engine::platform {

struct WindowOptions {
    std::string title;           // the window's caption
    glm::ivec2 size{1280, 720};  // pixels
    bool fullscreen = false;     // the desktop's whole screen, at its own size
    /// No window system at all: drawing goes to memory only. Also on when SDL_VIDEODRIVER=offscreen is set.
    bool headless = false;
};

/// Reads a size written as "WxH", such as "1280x720"; null unless both are whole numbers from 1 to 16384.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// The one window of the app with its OpenGL ES 3 graphics context (8-bit stencil, no depth), current on the thread
/// that opened it from then on. Vertical sync is on where the system offers it. Closing the window (destroying
/// it) ends the context: drop the renderer and its textures first, or they become dead (see `render::Texture`).
class Window {
public:
    /// Opens the window, or returns null with one line in `error`: no display, no OpenGL ES 3, and why.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels (which can exceed the window's size on a dense screen).
    glm::ivec2 Size() const;
    bool IsHeadless() const;

    /// Swaps width and height, as a phone turns between landscape and portrait. A Resized event follows once the
    /// system has applied it. A fullscreen window keeps the screen's size.
    void Turn();
    /// Shows a hidden or minimised window again and puts it in front of the others; a headless window has no front.
    void Raise();
    /// Shows the frame just drawn; waits for the screen's refresh where vertical sync is on. A headless window waits
    /// for the frame to be finished instead, so that frames never pile up in the driver.
    void Swap();

    /// Everything that happened since the last call, in the order it happened; nothing is merged or dropped except
    /// mouse movement with the button up and the system's mouse imitation of touches.
    std::vector<Event> PollEvents();
    /// Blocks until the system has an event waiting or `seconds` have passed, without taking the event: the loop's
    /// way to sleep while there is nothing to do.
    void Wait(double seconds);

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::platform
