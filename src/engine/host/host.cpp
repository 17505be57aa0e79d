#include "engine/host/host.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/graphics/drawing.h"
#include "engine/graphics/sprite.h"
#include "engine/host/activity.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

constexpr auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(World::kFrameSeconds));

bool Landscape(Vec2 size) {
    return size.x > size.y;
}

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

/// Whether a window system may be there, told without asking the libraries, which write warnings of their own.
bool DisplayNamed() {
    if (Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    return Set("XDG_RUNTIME_DIR") &&
           std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "wayland-0");
}

}  // namespace

std::filesystem::path ResourceRootBesideProgram(std::string_view name) {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / ".." / "share" / name).lexically_normal();
}

std::unique_ptr<Host> Host::Create(const HostOptions& options, std::string& error) {
    if (!options.window.headless && !DisplayNamed()) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Pictures are large and come and go with scenes. Left to itself the allocator raises the size from which a
    // block gets pages of its own each time such a block is freed, so that later pictures land in the shared heap,
    // whose freed space the system never gets back: memory would then only grow from scene to scene.
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    std::unique_ptr<Host> host(new Host());
    host->real_time_ = options.realTime;
    host->picture_screen_ = options.pictureScreen;
    host->options_ = options.window;
    host->world_ = std::make_unique<World>(options.world);
    // Until the window says otherwise, the screen is as large as the window asked for, so that pictures decoded
    // before it opens are decoded at the right size.
    host->world_->SetScreenSize(Vec2(options.window.size));
    host->FitPictures();
    // The app turns the screen as a phone would, by turning the window; its new size then turns the world's.
    Screen::Of(*host->world_).turnRequested.Add([self = host.get()] { self->window_->Turn(); });
    ui::EventSystem::Of(*host->world_);
    // Pictures decoded for an earlier scene that never showed them go at a scene change, and what the change
    // freed in the heap goes back to the system, rather than waiting in it for a next use. The first scene has
    // none before it: what was decoded by then was asked for ahead, for the screens that follow it.
    host->world_->scenes().sceneLoaded.Add([self = host.get()](Scene& scene, LoadMode mode) {
        if (mode != LoadMode::Single) return;
        self->unshown_scene_ = scene.name();
        if (std::exchange(self->first_load_, false)) return;
        Sprite::LetGoOfUndrawn();
        malloc_trim(0);
    });
    // A scene's pictures decode on other threads from the moment its load is asked for: work under way for a driver.
    host->probe_ = activity::AddWorkProbe([world = host->world_.get()] { return world->scenes().preparing(); });
    return host;
}

bool Host::OpenWindow(std::string& error) {
    window_ = platform::Window::Open(options_, error);
    if (!window_) return false;
    renderer_ = render::Renderer::Create(error);
    if (!renderer_) return false;
    window_size_ = window_->Size();
    if (Vec2(window_size_) != world_->screenSize()) {
        world_->SetScreenSize(Vec2(window_size_));
        FitPictures();
    }
    drawing_ = std::make_unique<Drawing>(*world_, *renderer_);
    drawing_->SetViewport(window_size_);
    next_frame_ = Clock::now();
    return true;
}

std::unique_ptr<Host> Host::Open(const HostOptions& options, std::string& error) {
    auto host = Create(options, error);
    if (!host || !host->OpenWindow(error)) return nullptr;
    return host;
}

Host::~Host() {
    if (probe_) activity::RemoveWorkProbe(probe_);
    // Game objects hold textures: they go before the renderer, and the renderer before the window's context.
    drawing_.reset();
    world_.reset();
    // Loads the world asked for ahead may still be reading or decoding on the workers, with loaders and caches that
    // go with the program: they end first.
    FinishBackgroundWork();
    renderer_.reset();
    window_.reset();
}

void Host::Handle(const platform::Event& event) {
    using platform::EventKind;
    switch (event.kind) {
        case EventKind::PointerDown:
        case EventKind::PointerMove:
        case EventKind::PointerUp: {
            platform::Event scaled = event;
            scaled.position = event.position * world_->screenSize() / Vec2(glm::max(window_size_, glm::ivec2(1)));
            world_->input().Push(scaled);
            break;
        }
        case EventKind::Back:
            world_->input().Push(event);
            break;
        case EventKind::Quit:
            if (!world_->quitting()) world_->Quit();
            break;
        case EventKind::Minimised:
            if (paused_) break;
            paused_ = true;
            log::Info("paused");
            world_->SetPaused(true);
            pauseChanged(true);
            break;
        case EventKind::Restored:
            if (!paused_) break;
            paused_ = false;
            log::Info("resumed");
            world_->SetPaused(false);
            world_->SetDirty();  // the system may have dropped the picture while it was hidden
            next_frame_ = Clock::now();
            pauseChanged(false);
            break;
        case EventKind::Resized:
            Resize(event.size);
            break;
    }
}

void Host::Resize(glm::ivec2 window_size) {
    if (window_size.x < 1 || window_size.y < 1) return;
    window_size_ = window_size;
    const Vec2 screen = world_->screenSize();
    const Vec2 window(window_size);
    // A square window says nothing about which way the phone is held.
    if (window.x != window.y && Landscape(window) != Landscape(screen)) {
        world_->SetScreenSize({screen.y, screen.x});
        log::Info(std::string("the screen turned to ") + (Landscape(window) ? "landscape" : "portrait"));
        FitPictures();
    }
    drawing_->SetViewport(window_size);
    world_->SetDirty();
}

void Host::FitPictures() const {
    if (picture_screen_.x <= 0 || picture_screen_.y <= 0) return;
    const Vec2 screen = world_->screenSize();
    Sprite::SetDecodeScale(std::max(screen.x / picture_screen_.x, screen.y / picture_screen_.y));
}

void Host::StepFrame() {
    world_->Step();
    drew_ = drew_ || drawing_->drewLastFrame();
}

void Host::ShowIfDrawn() {
    if (!drew_) return;
    drew_ = false;
    window_->Swap();
    if (!shown_) log::Info("the first picture is shown");
    shown_ = true;
    if (!unshown_scene_.empty()) log::Info("scene [" + std::exchange(unshown_scene_, {}) + "] shown");
}

bool Host::RunFrame() {
    // In real time the old scene goes on running while the next one's pictures decode, rather than a frame waiting.
    world_->scenes().LoadWhenPrepared(true);
    for (const platform::Event& event : window_->PollEvents()) Handle(event);
    if (world_->quitting()) return false;
    if (paused_) {
        window_->Wait(kPausedWaitSeconds);
        return true;
    }
    const Clock::time_point now = Clock::now();
    for (int frames = 0; next_frame_ <= now && frames < kMaxCatchUpFrames && !world_->quitting(); ++frames) {
        StepFrame();
        next_frame_ += kFrame;
    }
    if (next_frame_ <= now) next_frame_ = now + kFrame;  // too far behind to catch up: let those frames go
    ShowIfDrawn();
    if (world_->quitting()) return false;
    // Not woken by the system's events: those that come meanwhile are taken as the next frame begins, which is
    // when they would act anyway, and asking the system for them again before and after sleeping would cost a
    // screen where nothing moves more than its frames do.
    std::this_thread::sleep_until(next_frame_);
    return true;
}

void Host::Advance(int frames) {
    for (const platform::Event& event : window_->PollEvents()) Handle(event);
    for (int i = 0; i < frames && !paused_ && !world_->quitting(); ++i) StepFrame();
    ShowIfDrawn();
}

}  // namespace engine
