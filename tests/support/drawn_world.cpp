/*
 * Gives each test a headless window, a renderer and a drawing step over its world, then takes them
 * down in reverse. Unlike the world itself, which the base class owns, these exist only between
 * SetUp and TearDown.
 */
#include "support/drawn_world.h"

#include <cstdlib>

#include "engine/scene/scene.h"

namespace test {

void DrawnWorldTest::SetUp() {
    // Has to be set before the window opens, since SDL reads the variable when it starts its video
    // part.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window_ = engine::platform::Window::Open({.size = {kWidth, kHeight}, .headless = true}, error);
    ASSERT_TRUE(window_) << error;
    renderer_ = engine::render::Renderer::Create(error);
    ASSERT_TRUE(renderer_) << error;
    world().SetScreenSize({kWidth, kHeight});
    drawing_ = std::make_unique<engine::Drawing>(world(), *renderer_);
}

void DrawnWorldTest::TearDown() {
    drawing_.reset();
    renderer_.reset();
    window_.reset();
}

engine::Color DrawnWorldTest::At(const engine::render::Image& image, int x, int y) {
    const auto* p = image.At(x, y);
    return engine::Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void DrawnWorldTest::Load(std::string_view scene) {
    // Replaces the build list, so a second call leaves only its own scene loadable by name.
    SetScenes({{"Scene", scene}});
    scenes().Load("Scene");
    world().Step();
}

}  // namespace test
