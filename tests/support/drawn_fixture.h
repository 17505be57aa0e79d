#pragma once

#include <memory>
#include <string_view>

#include "engine/graphics/drawing.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "support/world_fixture.h"

namespace test {

/// A world drawn into a headless window the size of its screen, with the interface's types registered.
class DrawnTest : public WorldTest {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    void SetUp() override;
    void TearDown() override;

    /// The colour at a pixel counted from the top left, as in a screenshot.
    static engine::Color At(const engine::render::Image& image, int x, int y);
    /// Loads a scene and runs its first frame.
    void Load(std::string_view scene);

    std::unique_ptr<engine::platform::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::unique_ptr<engine::Drawing> drawing_;
};

}  // namespace test
