#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine::platform {
namespace {

TEST(ParseSize, ReadsWidthByHeight) {
    struct Case {
        const char* text;
        std::optional<glm::ivec2> size;
    };
    const Case cases[] = {
        {"1280x720", glm::ivec2{1280, 720}},
        {"720x1280", glm::ivec2{720, 1280}},
        {"1x16384", glm::ivec2{1, 16384}},
        {"0x720", std::nullopt},
        {"1280x", std::nullopt},
        {"1280*720", std::nullopt},
        {"-5x7", std::nullopt},
        {"12x34x5", std::nullopt},
        {"99999x2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSize(c.text), c.size) << c.text;
}

TEST(Window, HeadlessWindowTurnsAndKeepsDrawing) {
    std::string error;
    const auto window = Window::Open({.size = {96, 40}, .headless = true}, error);
    ASSERT_TRUE(window) << "no headless window here: " << error;
    EXPECT_TRUE(window->IsHeadless());
    EXPECT_EQ(window->Size(), glm::ivec2(96, 40));
    const auto renderer = render::Renderer::Create(error);
    ASSERT_TRUE(renderer) << error;
    const render::Texture texture = render::Texture::FromImage(render::Image(1, 1, kWhite));

    window->PollEvents();
    window->Turn();
    EXPECT_EQ(window->Size(), glm::ivec2(40, 96));
    const auto events = window->PollEvents();
    const Event resized{.kind = EventKind::Resized, .size = {40, 96}};
    EXPECT_EQ(std::count(events.begin(), events.end(), resized), 1);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const Event& e) {
        return e.kind == EventKind::Minimised || e.kind == EventKind::Quit;
    }));

    // The same context goes on, on the turned surface: textures made before still draw, up to the new top.
    EXPECT_TRUE(texture.IsLive());
    const render::Vertex corners[] = {{{0, 0}}, {{40, 0}}, {{40, 96}}, {{0, 96}}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    renderer->BeginFrame(window->Size(), kBlack);
    renderer->Draw(texture, corners, indices);
    renderer->EndFrame();
    const render::Image shot = renderer->ReadPixels();
    ASSERT_EQ(shot.width, 40);
    ASSERT_EQ(shot.height, 96);
    EXPECT_EQ(shot.At(39, 0)[0], 255);
    window->Swap();
}

TEST(Window, RefusesAnImpossibleSize) {
    std::string error;
    EXPECT_FALSE(Window::Open({.size = {0, 720}, .headless = true}, error));
    EXPECT_NE(error.find("0x720"), std::string::npos);
}

}  // namespace
}  // namespace engine::platform
