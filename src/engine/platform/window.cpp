/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's input into the engine's own
 * events. Window::Open builds an Impl step by step, and whatever exists at a failure is released
 * by its destructor. PollEvents passes each SDL event through Translate, which uses the remembered
 * button, size, finger and minimised state to drop repeats and strays. Events made here rather
 * than by SDL wait in a pending list, which PollEvents hands out first and Wait respects. The
 * number of the current context is kept per thread for CurrentGraphicsContext.
 */
#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/graphics_context.h"

namespace engine::platform {
namespace {

constexpr int kMaxSide = 16384;

// Set on the thread that opens the window, so other threads read 0. The counter is raised before
// use, so the first context is 1 and 0 stays free to mean none.
thread_local std::uint64_t currentContext = 0;
std::atomic<std::uint64_t> contextsMade{0};
constexpr const char* kHeadlessDriver = "offscreen";

std::string SdlError() {
    return SDL_GetError();
}

/// Hands each touch the lowest free finger number from 1 up and takes it back when the touch lifts.
class FingerNumbers {
public:
    // With 1, 2 and 3 down, lifting 2 makes the next touch 2 again, while 1 and 3 keep their
    // numbers.
    int Press(SDL_FingerID id) {
        int number = 1;
        while (taken_.contains(number)) ++number;
        taken_.insert(number);
        return byId_[id] = number;
    }
    std::optional<int> Find(SDL_FingerID id) const {
        const auto found = byId_.find(id);
        return found == byId_.end() ? std::nullopt : std::optional(found->second);
    }
    // A touch that was never pressed is ignored.
    void Lift(SDL_FingerID id) {
        const auto found = byId_.find(id);
        if (found == byId_.end()) return;
        taken_.erase(found->second);
        byId_.erase(found);
    }

private:
    std::map<SDL_FingerID, int> byId_;
    std::set<int> taken_;
};

}  // namespace

std::uint64_t CurrentGraphicsContext() {
    return currentContext;
}

// Takes "1280x720" as {1280, 720}. The split is at the first small x, so "12x34x56" leaves "34x56"
// as the height, which fails.
std::optional<glm::ivec2> ParseSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == text.npos) return std::nullopt;
    const auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text must be digits that were used up: from_chars stops at the first other
        // character, and reports empty text or a number too large for int as a failure.
        if (failure != std::errc{} || end != digits.data() + digits.size() || value < 1 || value > kMaxSide) {
            return std::nullopt;
        }
        return value;
    };
    const auto width = number(text.substr(0, cross));
    const auto height = number(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return glm::ivec2{*width, *height};
}

// Owns the window and the context, with what must be remembered between events. It is created only
// once the video system has started, so its destructor can quit that unconditionally.
struct Window::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool mouseDown = false;
    bool minimised = false;
    glm::ivec2 reportedSize{};
    FingerNumbers fingers;
    std::vector<Event> pending;  // made by us rather than the system, such as a headless turn

    ~Impl() {
        // The order matters: the context goes before its window, and both before the video system.
        // Either may still be null when Open gave up early.
        if (context) {
            currentContext = 0;
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Shared by Open and Turn, so a replacement window gets the same title and flags. Full screen
    // is ignored without a display.
    SDL_Window* Create(glm::ivec2 size) const {
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!headless) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen && !headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags);
    }

    glm::ivec2 DrawableSize() const {
        glm::ivec2 size{};
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        return size;
    }

    /// Window coordinates (which a dense screen scales) to drawable pixels.
    Vec2 ToPixels(int x, int y) const {
        glm::ivec2 points{};
        SDL_GetWindowSize(window, &points.x, &points.y);
        // A window of 400x300 drawn at 800x600 has scale (2, 2), so a click at (10, 20) becomes
        // (20, 40). The lower limit of 1 keeps a window of no size from dividing by zero.
        const Vec2 scale = Vec2(DrawableSize()) / Vec2(glm::max(points, glm::ivec2(1)));
        return Vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
    }

    // Reports only a size that differs from the last one told, so repeated notices from the system
    // give one event.
    void ReportSize(std::vector<Event>& events) {
        const glm::ivec2 size = DrawableSize();
        if (size == reportedSize) return;
        reportedSize = size;
        events.push_back({.kind = EventKind::Resized, .size = size});
    }

    // One act of hiding can arrive as several system events. Only a change of state passes, so
    // Minimised and Restored strictly alternate, beginning with Minimised.
    void SetMinimised(bool now, std::vector<Event>& events) {
        if (now == minimised) return;
        minimised = now;
        events.push_back({.kind = now ? EventKind::Minimised : EventKind::Restored});
    }

    // Adds at most one event for each system event; kinds not named here are dropped.
    void Translate(const SDL_Event& event, std::vector<Event>& events) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.push_back({.kind = EventKind::Quit});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetMinimised(true, events);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetMinimised(false, events);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != SDL_GetWindowID(window)) break;  // one a headless turn replaced
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetMinimised(true, events);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetMinimised(false, events);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ReportSize(events);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats, but gives one Back for the press.
                if (!event.key.repeat &&
                    (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                    events.push_back({.kind = EventKind::Back});
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Clicks that SDL made out of touches are skipped, since Touch reports the finger
                // itself.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
                events.push_back({.kind = mouseDown ? EventKind::PointerDown : EventKind::PointerUp,
                                  .finger = Event::kMouse,
                                  .position = ToPixels(event.button.x, event.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the left button is down, as a finger moves only while it
                // touches.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                events.push_back({.kind = EventKind::PointerMove,
                                  .finger = Event::kMouse,
                                  .position = ToPixels(event.motion.x, event.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                Touch(event.tfinger, event.type, events);
                break;
            default:
                break;
        }
    }

    void Touch(const SDL_TouchFingerEvent& touch, Uint32 type, std::vector<Event>& events) {
        // Track pads also report touches, positioned on the pad rather than the screen.
        if (SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        // Touch positions run from 0 to 1 across the window, so (0.5, 0.25) on 800x600 pixels is
        // (400, 150). They need no ToPixels.
        const Vec2 position = Vec2(touch.x, touch.y) * Vec2(DrawableSize());
        if (type == SDL_FINGERDOWN) {
            const int finger = fingers.Press(touch.fingerId);
            events.push_back({.kind = EventKind::PointerDown, .finger = finger, .position = position});
            return;
        }
        const auto finger = fingers.Find(touch.fingerId);
        if (!finger) return;  // began before the window saw it
        const EventKind kind = type == SDL_FINGERUP ? EventKind::PointerUp : EventKind::PointerMove;
        events.push_back({.kind = kind, .finger = *finger, .position = position});
        // From here on the number can go to the next touch.
        if (type == SDL_FINGERUP) fingers.Lift(touch.fingerId);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the Impl needs its complete type.
Window::~Window() = default;

// Returns null with the reason in error when any step fails. The steps depend on each other:
// driver and hints before the video system starts, attributes before the window, the window before
// its context, and the checks of what the driver gave once the context is current.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    error.clear();
    if (options.size.x < 1 || options.size.y < 1 || options.size.x > kMaxSide || options.size.y > kMaxSide) {
        error = "cannot open a window of " + std::to_string(options.size.x) + "x" + std::to_string(options.size.y);
        return nullptr;
    }
    // SDL reads this variable when video starts, so it must be set before that. It replaces any
    // value already there, and stays set for the process.
    if (options.headless) setenv("SDL_VIDEODRIVER", kHeadlessDriver, 1);
    // Touches are not turned into mouse clicks nor clicks into touches; the back key reaches us.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Only the window system that the environment names is tried, so that a missing one says nothing of others.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("DISPLAY") != nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        error = "no display: " + SdlError() + (display ? std::string(" (DISPLAY is ") + display + ")" : "");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on it quits the video system again on failure
    impl->options = options;
    const char* driver = SDL_GetCurrentVideoDriver();
    impl->headless = driver != nullptr && std::strcmp(driver, kHeadlessDriver) == 0;
    // Holds the headless driver's name whether the options set it above or the environment already
    // did. That separates a headless window someone asked for from one SDL fell back to.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (impl->headless && (asked == nullptr || std::strcmp(asked, kHeadlessDriver) != 0)) {
        // SDL falls back to drawing in memory when it finds no window system; a window nobody sees is no window.
        error = "no display: no window system is running (SDL_VIDEODRIVER=offscreen draws without one)";
        return nullptr;
    }

    // Clears what an earlier window may have asked for. The values that follow are requests read
    // when the window and context are made; the version and stencil are checked afterwards, as the
    // driver may give something else.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Loaded first, so that a system without OpenGL ES says so rather than that it has no display.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = "no OpenGL ES 3: " + SdlError();
        return nullptr;
    }
    impl->window = impl->Create(options.size);
    SDL_GL_UnloadLibrary();  // the window holds its own hold on the library
    if (!impl->window) {
        error = "no display: " + SdlError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = "no OpenGL ES 3: " + SdlError();
        return nullptr;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    // An ES driver's text starts with this prefix and then the version. For "OpenGL ES 3.2", atoi
    // stops at the dot and gives 3, which passes; "OpenGL ES 2.0" gives 2 and fails, and desktop
    // OpenGL lacks the prefix.
    if (version == nullptr || std::strncmp(version, "OpenGL ES ", std::strlen("OpenGL ES ")) != 0 ||
        std::atoi(version + std::strlen("OpenGL ES ")) < 3) {
        error = std::string("no OpenGL ES 3: the driver offers ") + (version ? version : "nothing");
        return nullptr;
    }
    if (stencilBits < 8) {
        error = "no OpenGL ES 3 with a stencil: the driver offers " + std::to_string(stencilBits) + " bits";
        return nullptr;
    }
    // Creating the context made it current on this thread. It gets its number only after every
    // check has passed.
    currentContext = ++contextsMade;
    // A driver without vertical sync still gives a usable window, so this is logged and not an
    // error.
    if (SDL_GL_SetSwapInterval(1) != 0) log::Info("no vertical sync: " + SdlError());
    // The opening size counts as told, so the first Resized means a real change.
    impl->reportedSize = impl->DrawableSize();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// In pixels, which on a dense screen can be more than the size asked for in the options.
glm::ivec2 Window::Size() const {
    return impl_->DrawableSize();
}

bool Window::IsHeadless() const {
    return impl_->headless;
}

void Window::Raise() {
    if (impl_->headless) return;
    // The system reports the window back in sight, which resumes the app.
    SDL_ShowWindow(impl_->window);
    SDL_RestoreWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
}

// Swaps width and height, so 1280x720 becomes 720x1280. A visible window changes when the system
// gets to it; a headless one changes before this returns, and its Resized waits for the next
// PollEvents.
void Window::Turn() {
    glm::ivec2 size{};
    SDL_GetWindowSize(impl_->window, &size.x, &size.y);
    const glm::ivec2 turned{size.y, size.x};
    if (!impl_->headless) {
        SDL_SetWindowSize(impl_->window, turned.x, turned.y);
        return;  // the system reports the new size when it has applied it
    }
    // A headless window's drawing surface keeps the size it was made with, so the context moves to a new one.
    SDL_Window* replacement = impl_->Create(turned);
    // The context itself is kept, so its number and the objects made in it stay valid.
    if (!replacement || SDL_GL_MakeCurrent(replacement, impl_->context) != 0) {
        log::Error("the headless window cannot turn: " + SdlError());
        if (replacement) SDL_DestroyWindow(replacement);
        // Puts the context back on the old window, which stays in use at its old size.
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        return;
    }
    // Only now that the context has left it can the old window go. Events still queued for it are
    // dropped by their window number in Translate.
    SDL_DestroyWindow(impl_->window);
    impl_->window = replacement;
    // Must follow the exchange, because the size is read from the current window.
    impl_->ReportSize(impl_->pending);
}

void Window::Swap() {
    SDL_GL_SwapWindow(impl_->window);
    // A headless surface shows nothing, so its swap hands nothing over; until the frame is finished, a software
    // driver keeps every draw of every frame, and the buffers they used, in memory.
    if (impl_->headless) glFinish();
}

std::vector<Event> Window::PollEvents() {
    std::vector<Event> events = std::move(impl_->pending);
    // A moved-from vector has no promised content; clearing it keeps a turn from being reported
    // twice.
    impl_->pending.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl_->Translate(event, events);
    return events;
}

void Window::Wait(double seconds) {
    // SDL knows nothing of the pending events, so waiting on its queue would hold them back for
    // the whole time.
    if (!impl_->pending.empty() || seconds <= 0) return;
    constexpr double kMillisecondsPerSecond = 1000;
    // The null leaves the event in the queue for PollEvents. Adding 1 makes up for the cut
    // fraction: 0.0004 s would become 0 ms and not wait, but waits up to 1 ms.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * kMillisecondsPerSecond) + 1);
}

}  // namespace engine::platform
