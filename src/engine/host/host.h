#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/platform/event.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"

namespace engine {

class Drawing;
namespace render {
class Renderer;
}

/// The baked resource tree of the running program, `<bin>/../share/<name>` beside its binary, built or installed.
std::filesystem::path ResourceRootBesideProgram(std::string_view name);

struct HostOptions {
    platform::WindowOptions window;
    World::Options world;
    /// Frames follow the clock, 60 a second. Off, time is simulated: each `Advance` runs its frames at once.
    bool realTime = true;
    /// The screen, in pixels, on which the app shows its baked pictures at their own size at most; none (the
    /// default) for any screen. On a smaller screen they are decoded only as large as it shows them: at the larger
    /// of the two ratios of its sides to this one's, taken anew when the screen turns.
    Vec2 pictureScreen{};
};

/// Runs the world in the app's window: the window (or a headless one), its renderer, the world and its drawing.
/// The world's screen keeps the window's first size for the run, apart from turning when the window changes
/// between landscape and portrait; a window of another size shows the picture scaled, and pointer positions are
/// scaled back to screen pixels. When the app turns the screen (`Screen`), the host turns its window. Minimising pauses
/// the world and restoring resumes it; no frame runs in between. A picture is shown only after a frame that drew one.
/// The log says when the first picture is shown, and then when the first one of each scene loaded on its own is.
class Host {
public:
    /// Null with one line in `error` when there is no display or no OpenGL ES 3.
    static std::unique_ptr<Host> Open(const HostOptions& options, std::string& error);
    /// `Open` in two steps. First the world alone, whose screen has the window's asked-for size for now: an app can
    /// ask for its first scenes there, before the window opens, which takes the system a good while; meanwhile their
    /// files are read and their pictures decoded on the workers. Null with one line in `error` when there is no
    /// display.
    static std::unique_ptr<Host> Create(const HostOptions& options, std::string& error);
    /// Then the window and its renderer: false with one line in `error` when there is no OpenGL ES 3. No frame runs
    /// before it.
    bool OpenWindow(std::string& error);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    World& world() { return *world_; }
    platform::Window& window() { return *window_; }
    render::Renderer& renderer() { return *renderer_; }
    Drawing& drawing() { return *drawing_; }

    /// One turn of the real-time loop: takes the system's events, runs the frames due by the clock (a few at most
    /// when it fell behind), shows the picture if one was drawn, then sleeps until the next frame is due; while
    /// paused it only sleeps until an event comes. False once the app is quitting.
    bool RunFrame();

    /// Simulated time: takes the system's events, then runs `frames` frames at once (none while paused).
    void Advance(int frames);
    /// Handles an event as if the system had reported it: pointers and the back key go to the world's input,
    /// the rest is the phone's lifecycle (quit, minimise, restore, resize).
    void Handle(const platform::Event& event);

    bool paused() const { return paused_; }
    /// Raised with true on pausing and false on resuming, after the world has been told.
    Event<bool> pauseChanged;

    static constexpr int kMaxCatchUpFrames = 4;
    /// How long the paused loop sleeps at most before it looks again.
    static constexpr double kPausedWaitSeconds = 0.5;
    /// Blocks from this size on (a picture's pixels) get memory pages of their own, which go back when freed.
    static constexpr int kOwnPagesFrom = 256 * 1024;

private:
    using Clock = std::chrono::steady_clock;

    Host() = default;
    void StepFrame();
    void Resize(glm::ivec2 window_size);
    void ShowIfDrawn();
    void FitPictures() const;

    bool real_time_ = true;
    Vec2 picture_screen_{};
    platform::WindowOptions options_;
    bool paused_ = false;
    bool drew_ = false;
    bool shown_ = false;
    bool first_load_ = true;
    std::string unshown_scene_;  // a scene loaded on its own whose first picture is still to be shown
    glm::ivec2 window_size_{};
    Clock::time_point next_frame_{};
    int probe_ = 0;

    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Drawing> drawing_;
};

}  // namespace engine
