/*
 * Opens a headless window and a renderer for each test and ties them to the test's world, so that
 * scenes can be drawn and their pixels read. SetUp must finish before Load is used.
 */
#include "support/drawn_fixture.h"

#include <cstdlib>

#include "engine/scene/scene.h"
#include "engine/ui/register.h"

namespace test {

void DrawnTest::SetUp() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = engine::platform::Window::Open({.size = {kWidth, kHeight}, .headless = true}, error);
    // A fatal assertion leaves SetUp early, so the members after it may be null when TearDown
    // runs; reset accepts that.
    ASSERT_TRUE(window_) << error;
    renderer_ = engine::render::Renderer::Create(error);
    ASSERT_TRUE(renderer_) << error;
    engine::ui::RegisterTypes();
    world().SetScreenSize({kWidth, kHeight});
    drawing_ = std::make_unique<engine::Drawing>(world(), *renderer_);
}

void DrawnTest::TearDown() {
    // Reverse order of creation: the drawing was built on the renderer, so it goes first.
    drawing_.reset();
    renderer_.reset();
    window_.reset();
}

engine::Color DrawnTest::At(const engine::render::Image& image, int x, int y) {
    const auto* p = image.At(x, y);
    return engine::Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void DrawnTest::Load(std::string_view scene) {
    SetScenes({{"Scene", scene}});
    scenes().Load("Scene");
    world().Step();
}

}  // namespace test
