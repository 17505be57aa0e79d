#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace engine::render::test {

/// A headless window with its renderer, `kSize` pixels, for tests that read real pixels back.
class GlTest : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{64, 64};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = platform::Window::Open({.size = kSize, .headless = true}, error);
        ASSERT_TRUE(window_) << "no headless drawing here (SDL's offscreen video driver with OpenGL ES 3 is needed): "
                             << error;
        renderer_ = Renderer::Create(error);
        ASSERT_TRUE(renderer_) << error;
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    Renderer& renderer() { return *renderer_; }

    /// The pixel at column x and row y counted from the bottom, as the world counts.
    static Color PixelAt(const Image& image, int x, int y) {
        const std::uint8_t* p = image.At(x, image.height - 1 - y);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

/// Two triangles over `rect`, the whole texture stretched across.
struct Quad {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};

    explicit Quad(const Rect& rect, Color color = kWhite) {
        const Vec2 max = rect.Max();
        vertices = {{rect.min, {0, 0}, color},
                    {{max.x, rect.min.y}, {1, 0}, color},
                    {max, {1, 1}, color},
                    {{rect.min.x, max.y}, {0, 1}, color}};
    }
};

/// Within `tolerance` on every channel; use as `EXPECT_TRUE(ColorNear(a, b))`.
inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 2.5F / 255) {
    const auto near = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    const auto bytes = [](Color c) {
        const auto byte = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
        return "(" + byte(c.r) + ", " + byte(c.g) + ", " + byte(c.b) + ", " + byte(c.a) + ")";
    };
    return ::testing::AssertionFailure() << "got " << bytes(actual) << ", expected " << bytes(expected);
}

}  // namespace engine::render::test
