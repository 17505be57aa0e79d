#include "engine/graphics/backdrop.h"

#include <gtest/gtest.h>

#include "engine/graphics/draw_list.h"
#include "engine/render/gl_fixture.h"

namespace engine::render::test {
namespace {

constexpr Color kBackground{0.2F, 0.3F, 0.4F, 1};

/// A picture with a different colour in each quarter, so that one turned over or shifted shows.
Image Quarters() {
    Image image(8, 8, kWhite);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = x < 4 ? 200 : 40;
            p[1] = y < 4 ? 180 : 60;
            p[3] = x < 4 && y < 4 ? 255 : 160;
        }
    }
    return image;
}

class Scene {
public:
    explicit Scene(glm::ivec2 size) : size_(size), back_(Texture::FromImage(Quarters())) {}

    Texture& back() { return back_; }

    /// A frame: the back (`layers` see-through copies of the picture over the whole screen) and a small red square
    /// at `x` in front of it.
    const DrawList& Frame(int layers, float x) {
        list_.Clear();
        list_.SetView({{0, 0}, Vec2(size_)});
        for (int i = 0; i < layers; ++i) Add(&back_, {{0, 0}, Vec2(size_)}, kWhite);
        Add(nullptr, {{x, 20}, {8, 8}}, {1, 0, 0, 1});
        return list_;
    }

private:
    void Add(const Texture* texture, const Rect& rect, Color color) {
        const Quad quad(rect, color);
        list_.Draw(texture, quad.vertices, quad.indices);
    }

    glm::ivec2 size_;
    Texture back_;
    DrawList list_;
};

class Backdrops : public GlTest {
protected:
    /// The list drawn whole on the screen.
    Image Plainly(const DrawList& list) {
        renderer().BeginFrame(kSize, kBackground);
        list.Send(renderer());
        renderer().EndFrame();
        return renderer().ReadPixels();
    }

    Image ThroughBackdrop(const DrawList& list) {
        backdrop_.Draw(list, renderer(), kSize, kBackground);
        return renderer().ReadPixels();
    }

    Backdrop backdrop_;
};

TEST_F(Backdrops, AStillBackIsKeptWhileTheFrontMovesAndLooksTheSame) {
    Scene scene(kSize);
    const struct {
        const char* what;
        std::size_t kept;
    } frames[] = {
        {"the first frame", 0},
        {"the back as in the last frame: drawn into the picture", 3},
        {"and copied from it", 3},
    };
    float x = 0;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        const DrawList& list = scene.Frame(2, x += 5);
        EXPECT_EQ(ThroughBackdrop(list), Plainly(list));
        EXPECT_EQ(backdrop_.keptLastFrame(), frame.kept);
    }

    // New pixels in the back's texture are seen though nothing else about the back changed.
    Image darker = Quarters();
    for (std::size_t i = 0; i < darker.pixels.size(); i += 4) darker.pixels[i + 1] = 10;
    ASSERT_TRUE(scene.back().Update(darker));
    const DrawList& changed = scene.Frame(2, x += 5);
    const Image copied = ThroughBackdrop(changed);
    EXPECT_EQ(backdrop_.keptLastFrame(), 0U);
    EXPECT_EQ(copied, Plainly(changed));

    backdrop_.Release();
    ThroughBackdrop(scene.Frame(2, x += 5));
    EXPECT_EQ(backdrop_.keptLastFrame(), 0U) << "nothing is known of the frame before a release";
}

TEST_F(Backdrops, ABackOfLessThanAScreenIsDrawnAgain) {
    Scene scene(kSize);
    for (int i = 1; i <= 3; ++i) {
        const DrawList& list = scene.Frame(1, static_cast<float>(i) * 5);
        EXPECT_EQ(ThroughBackdrop(list), Plainly(list));
        EXPECT_EQ(backdrop_.keptLastFrame(), 0U);
    }
}

}  // namespace
}  // namespace engine::render::test
