#pragma once

#include <memory>
#include <string_view>

#include "engine/graphics/drawing.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "support/world_fixture.h"

namespace test {

/// A world drawn on a headless window of 200 x 100 pixels, the world's screen size, with the drawing step
/// installed.
class DrawnWorldTest : public WorldTest {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    void SetUp() override;
    void TearDown() override;

    /// The colour at a pixel counted from the top left, as in a screenshot.
    static engine::Color At(const engine::render::Image& image, int x, int y);
    /// Makes `scene` the only scene, loads it and runs one frame.
    void Load(std::string_view scene);

    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::Drawing> drawing_;
};

}  // namespace test
