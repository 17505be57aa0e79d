/*
 * Checks the size parser, then opens small headless windows and drives them through real SDL
 * calls, reading back events and pixels. Window::Open hands back an empty pointer and fills an
 * error text when it cannot open. The two tests that look at events first drain what opening left
 * behind with one PollEvents, so that later counts and lists hold just what the test caused. Mouse
 * and Key build the raw events that are fed into SDL's own queue.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine::platform {
namespace {

// Both sides must be positive whole numbers with nothing after them: "12x34x5" fails on its tail.
// 16384 passes and 99999 does not, so an upper limit lies between them.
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
    // Whole events are compared, so the size must match too, and one turn may report one change,
    // not two.
    EXPECT_EQ(std::count(events.begin(), events.end(), resized), 1);
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const Event& e) {
        return e.kind == EventKind::Minimised || e.kind == EventKind::Quit;
    }));

    // The same context goes on, on the turned surface: textures made before still draw, up to the new top.
    EXPECT_TRUE(texture.IsLive());
    // The corners are in pixels from the bottom left and reach exactly to the turned size; the
    // other vertex fields keep their defaults.
    const render::Vertex corners[] = {{{0, 0}}, {{40, 0}}, {{40, 96}}, {{0, 96}}};
    const std::uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    renderer->BeginFrame(window->Size(), kBlack);
    renderer->Draw(texture, corners, indices);
    renderer->EndFrame();
    const render::Image shot = renderer->ReadPixels();
    ASSERT_EQ(shot.width, 40);
    ASSERT_EQ(shot.height, 96);
    // Row 0 is the top, 95 rows above the bottom one. A viewport still 40 pixels high would leave
    // it black.
    EXPECT_EQ(shot.At(39, 0)[0], 255);
    window->Swap();
}

// SDL_Event is a union, so the member filled must be the one that its type calls for.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion = {.type = type, .which = which, .x = x, .y = y};
    } else {
        event.button = {.type = type, .which = which, .button = button, .x = x, .y = y};
    }
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = key}};
    return event;
}

TEST(Window, TranslatesSystemEventsInOrder) {
    std::string error;
    const auto window = Window::Open({.size = {100, 80}, .headless = true}, error);
    ASSERT_TRUE(window) << "no headless window here: " << error;
    window->PollEvents();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (SDL_Event event : {
             Mouse(SDL_MOUSEMOTION, 5, 5),                           // hovering: dropped
             Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),                     // finger 0 goes down
             Mouse(SDL_MOUSEMOTION, 11, 22),                         // and drags
             Mouse(SDL_MOUSEMOTION, 30, 30, SDL_TOUCH_MOUSEID),      // the system's imitation of a touch: dropped
             Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),  // other buttons: dropped
             Mouse(SDL_MOUSEBUTTONUP, 12, 24),                       // up
             Mouse(SDL_MOUSEMOTION, 13, 25),                         // hovering again
             Key(SDLK_ESCAPE),
             Key(SDLK_ESCAPE, 1),  // held down: no second back
             Key(SDLK_AC_BACK),
             Key(SDLK_a),
             quit,
         }) {
        // SDL_PushEvent copies the event and returns 1 when it is queued, 0 when a filter drops it
        // and a negative number on failure.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Twelve events go in and six come out. The move to (13, 25) is absent because the left button
    // was up again by then.
    const std::vector<Event> expected = {
        {.kind = EventKind::PointerDown, .finger = 0, .position = {10, 20}},
        {.kind = EventKind::PointerMove, .finger = 0, .position = {11, 22}},
        {.kind = EventKind::PointerUp, .finger = 0, .position = {12, 24}},
        {.kind = EventKind::Back},
        {.kind = EventKind::Back},
        {.kind = EventKind::Quit},
    };
    EXPECT_EQ(window->PollEvents(), expected);
}

TEST(Window, RefusesAnImpossibleSize) {
    std::string error;
    EXPECT_FALSE(Window::Open({.size = {0, 720}, .headless = true}, error));
    EXPECT_NE(error.find("0x720"), std::string::npos);
}

}  // namespace
}  // namespace engine::platform
