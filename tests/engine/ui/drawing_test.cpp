/*
 * Loads small scenes from JSON, has the engine draw them and checks chosen pixels of the captured
 * picture. Load brings a scene up, world().Step() runs a further frame, and drawing_->Capture()
 * returns the picture that At reads one pixel at a time. Between those calls the tests change live
 * scene objects directly, and drewLastFrame() tells whether a frame was drawn or skipped. The
 * sampled points follow from the anchors, positions and sizes in the JSON, so changing either
 * means working out the other again.
 */
#include "engine/graphics/drawing.h"
#include "engine/graphics/screen_capture.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/register.h"
#include "support/drawn_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using Drawn = DrawnTest;

// Red fills the left half of the canvas and Faded the right half. White names no colour and
// stretches over Faded, so the 0.5 seen on the right can only come from the alpha of the group on
// its parent.
constexpr std::string_view kPanels = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Red", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
        "pivot": [0, 0], "sizeDelta": [0, 0]}, {"type": "Image", "color": "#ff0000"}]},
    {"name": "Faded", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
        "pivot": [0, 0], "sizeDelta": [0, 0]}, {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [{"name": "White", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]}]})";

TEST_F(Drawn, AnOverlayCanvasDrawsInScreenPixelsWithGroupAlpha) {
    Load(kPanels);
    EXPECT_TRUE(drawing_->drewLastFrame());
    const auto shot = drawing_->Capture();
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_EQ(At(shot, 10, 10), engine::Color::FromBytes(255, 0, 0));
    const auto faded = At(shot, 150, 50);
    EXPECT_NEAR(faded.r, 0.5F, 0.02F) << "half white over the black background";
    EXPECT_EQ(engine::ScreenCapture::Take(world()).pixels, shot.pixels) << "game code sees the same picture";
}

// There is no Step between the colour change and the second capture. A capture that handed back
// the picture already drawn for this frame would still show red.
TEST_F(Drawn, ACaptureInTheFrameThatDrewShowsWhatChangedSince) {
    Load(kPanels);
    ASSERT_TRUE(drawing_->drewLastFrame());
    EXPECT_EQ(At(drawing_->Capture(), 10, 10), engine::Color::FromBytes(255, 0, 0));
    auto* red = scenes().Find("Canvas/Red")->Get<engine::ui::Graphic>();
    red->color = engine::Color::FromBytes(0, 0, 255);  // after the drawing, in the same frame
    EXPECT_EQ(At(drawing_->Capture(), 10, 10), engine::Color::FromBytes(0, 0, 255));
}

TEST_F(Drawn, AFrameThatLooksTheSameIsNotDrawnAgain) {
    Load(kPanels);
    // Nothing has changed since Load, so this frame has to be skipped. The later step must notice
    // a plain write to a public field, which means a skip can't depend on setters reporting
    // changes.
    world().Step();
    EXPECT_FALSE(drawing_->drewLastFrame());
    auto* red = scenes().Find("Canvas/Red")->Get<engine::ui::Graphic>();
    red->color = engine::Color::FromBytes(0, 0, 255);  // changed without telling anyone
    world().Step();
    EXPECT_TRUE(drawing_->drewLastFrame());
    EXPECT_EQ(At(drawing_->Capture(), 10, 10), engine::Color::FromBytes(0, 0, 255));
}

TEST_F(Drawn, MirroredAndFlattenedPicturesStillDraw) {
    // A picture red on its left half and white on its right, drawn in the world on the left of the screen and
    // in the interface on the right: each 50 pixels wide around x = 50 and x = 150.
    engine::render::Image half(100, 100, engine::kWhite);
    // Clearing green and blue in columns 0 to 49 turns white into red and leaves the red channel
    // full across the whole picture.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 50; ++x) half.At(x, y)[1] = half.At(x, y)[2] = 0;
    }
    const auto png = engine::render::EncodePng(half);
    Write("Pictures/Half.png", std::string(png.begin(), png.end()));
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 1}]},
      {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "Pictures/Half"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": "Image", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
          "anchorMax": [0, 0], "anchoredPosition": [150, 50], "sizeDelta": [50, 50]},
          {"type": "Image", "sprite": "Pictures/Half"}]}]}]})");
    // An orthographic size of 1 makes the view two units high, so on a screen 100 pixels high one
    // unit is 50 pixels, and -1 moves the sprite that far left of the middle.
    scenes().Find("Sprite")->transform().SetLocalPosition(engine::Vec3(-1, 0, 0));

    const struct {
        const char* what;
        engine::Vec3 angles, scale;
        bool mirrored;
    } cases[] = {
        {"as it is", {0, 0, 0}, {1, 1, 1}, false},           {"turned about y", {0, 180, 0}, {1, 1, 1}, true},
        {"scaled by -1 in x", {0, 0, 0}, {-1, 1, 1}, true},  {"flat in z", {0, 0, 0}, {1, 1, 0}, false},
        {"mirrored and flat", {0, 180, 0}, {1, 1, 0}, true},
    };
    // Angles and scale are both set anew for each case, so no case builds on the one before. A
    // scale of 0 in z makes the matrix impossible to invert, and a turn or negative scale reverses
    // the winding; the pictures must survive both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* path : {"Sprite", "Canvas/Image"}) {
            engine::Transform& transform = scenes().Find(path)->transform();
            transform.SetLocalEulerAngles(c.angles);
            transform.SetLocalScale(c.scale);
        }
        world().Step();
        const auto shot = drawing_->Capture();
        // Samples lie 15 pixels either side of the middle, at 35 and 65 or at 135 and 165. That is
        // inside the 50-pixel picture and well clear of the seam between its colours.
        for (const int middle : {50, 150}) {
            const bool left_red = At(shot, middle - 15, 50).g < 0.1F;
            const bool right_red = At(shot, middle + 15, 50).g < 0.1F;
            // A black pixel has low green too and would pass for red in the flags above. Demanding
            // full red on both sides proves that the picture was drawn there.
            EXPECT_EQ(At(shot, middle - 15, 50).r, 1) << "drawn at x " << middle;
            EXPECT_EQ(At(shot, middle + 15, 50).r, 1) << "drawn at x " << middle;
            EXPECT_EQ(left_red, !c.mirrored) << "at x " << middle;
            EXPECT_EQ(right_red, c.mirrored) << "at x " << middle;
        }
    }
}

// Window spans 20 to 80 in x, and Wide spans -50 to 150 around the same centre. So x = 90 is
// inside Wide but outside the mask. Away is centred at x = 350, wholly outside, and is culled,
// while Wide is only clipped because part of it shows.
TEST_F(Drawn, ARectMaskClipsAndCullsWhatLiesOutside) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Window", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [50, 50],
          "sizeDelta": [60, 60]}, {"type": "RectMask2D"}],
        "children": [
          {"name": "Wide", "components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"}]},
          {"name": "Away", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0]},
              {"type": "Image"}]}]}]}]})");
    const auto shot = drawing_->Capture();
    EXPECT_EQ(At(shot, 50, 50), engine::kWhite);
    EXPECT_EQ(At(shot, 90, 50), engine::kBlack) << "clipped at the mask's edge";
    EXPECT_TRUE(scenes().Find("Canvas/Window/Away")->Get<engine::ui::Graphic>()->culled());
    EXPECT_FALSE(scenes().Find("Canvas/Window/Wide")->Get<engine::ui::Graphic>()->culled());
}

TEST_F(Drawn, ALabelDrawsGlyphsInsideItsRectangle) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 50],
          "sizeDelta": [180, 80]}, {"type": "Label", "text": "Pizza", "fontSize": 48, "color": "#ffffff"}]}]}]})");
    const auto shot = drawing_->Capture();
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool on = At(shot, x, y).r > 0.5F;
            // The label is 180 by 80 around (100, 50), which gives x from 10 up to 190 and y from
            // 10 up to 90, upper ends excluded.
            const bool inside = x >= 10 && x < 190 && y >= 10 && y < 90;
            lit += on && inside;
            outside += on && !inside;
        }
    }
    // The count is a loose lower bound, so the exact shapes of the glyphs don't matter, but an
    // empty label fails. Pixels at half brightness or less count as unlit on both sides of the
    // edge.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace test
