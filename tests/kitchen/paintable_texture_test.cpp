/*
 * Paints on small textures and compares single pixels, so that an error of one pixel in placing a
 * shape or a brush shows. A surface is given its size, a picture to paint on and a brush, and is
 * then stamped either by direct calls or by presses that go through the world's input. Pictures
 * may also come from a background job, and then the first press has to wait for them.
 */
#include "kitchen/eating/paintable_texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "kitchen_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using engine::Color;
using engine::render::Image;
using kitchen::PaintableTexture;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class Paintable : public KitchenTest {
protected:
    Paintable() {
        auto& object = engine::Object::CreateRect("Bites");
        object.Add<engine::ui::RawImage>();
        surface = &object.Add<PaintableTexture>();
    }
    // Texture positions count from the bottom left; images from the top left.
    static Color At(const Image& image, int column, int row) {
        // Turns a row counted from the bottom into one counted from the top: in an image 8 high,
        // row 0 is read from image row 7.
        const auto* p = image.At(column, image.height - 1 - row);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    PaintableTexture* surface = nullptr;
};

TEST_F(Paintable, ABiteRevealsThePictureInsideTheShapeAndCountsOnlyOnUntouchedPizza) {
    // Centred on the 8x8 surface, the 4x4 shape covers columns and rows 2 to 5. So (4, 4) lies
    // inside it and (0, 0) outside.
    Image shape(4, 4, kBlue);
    Image pad(8, 8, kRed);
    surface->SetSize(8, 8);
    surface->SetTextureToPaintOn(shape, pad);
    surface->SetTexture(pad);
    EXPECT_EQ(At(surface->pixels(), 4, 4), engine::kClear) << "the shape's area is exactly clear";
    EXPECT_EQ(At(surface->pixels(), 0, 0), kRed.WithAlpha(0)) << "around it the picture waits, invisible";

    // The brush is blue but the revealed pixel is red: here the brush gives only the form of the
    // bite, and the colour comes from the picture. Stamped at (4, 4), the 2x2 brush covers 3 and 4
    // in both directions and leaves 5 alone.
    surface->SetBrush(Image(2, 2, kBlue));
    surface->Paint(4, 4);
    EXPECT_TRUE(surface->IsEdited());
    EXPECT_EQ(At(surface->pixels(), 3, 3), kRed);
    EXPECT_EQ(At(surface->pixels(), 5, 5), engine::kClear) << "only the brush's block";

    auto& other = engine::Object::CreateRect("Other").Add<PaintableTexture>();
    other.SetSize(8, 8);
    other.SetTextureToPaintOn(shape, pad);
    other.SetTexture(pad);
    other.SetBrush(Image(2, 2, kBlue));
    // This stamp covers columns and rows 0 and 1, all outside the shape. The paint does appear
    // there, but the surface doesn't count as edited.
    other.Paint(1, 1);
    EXPECT_FALSE(other.IsEdited()) << "a bite beside the pizza is no bite";
    EXPECT_EQ(At(other.pixels(), 0, 0), kRed);
}

TEST_F(Paintable, TheShapeLiesWhereItsOffsetPutsItAndEachPixelAroundItKeepsItsOwnPaint) {
    Image pad(6, 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            auto* p = pad.At(column, 3 - row);
            // Each pixel carries its own position as its colour, so a picture that is shifted or
            // flipped can't pass: column 4, row 1 holds (40, 10).
            p[0] = static_cast<std::uint8_t>(column * 10);
            p[1] = static_cast<std::uint8_t>(row * 10);
            p[3] = 255;
        }
    }
    surface->SetSize(6, 4);
    surface->SetTextureToPaintOn(Image(2, 2, kBlue), pad, {1, 1});  // centred at (2, 1), moved to (3, 2)
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            const bool inShape = column >= 3 && column <= 4 && row >= 2 && row <= 3;
            const Color expected = inShape ? engine::kClear : Color::FromBytes(column * 10, row * 10, 0, 0);
            EXPECT_EQ(At(surface->pixels(), column, row), expected) << column << ", " << row;
        }
    }
}

TEST_F(Paintable, AStampOverTheEdgeTakesTheMatchingPartOfTheBrushAndFarOffStampsAreDropped) {
    surface->SetSize(6, 6);
    surface->SetColor(kBlue);
    surface->SetMode(PaintableTexture::Mode::PaintBrush);
    Image brush(4, 4, engine::kClear);
    // Only the right half of the brush is opaque, so the test can tell which part of the brush
    // lands on the surface.
    for (int row = 0; row < 4; ++row) {
        for (int column = 2; column < 4; ++column) {
            auto* p = brush.At(column, row);
            p[0] = 255;
            p[3] = 255;
        }
    }
    surface->SetBrush(brush);
    // Centred on column 0, the brush of four covers columns -2 to 1. Its columns 2 and 3 fall on 0
    // and 1, and column 2 of the surface keeps its cleared colour. The result is red although the
    // set colour is blue, so this mode paints with the brush's own pixels.
    surface->Paint(0, 3);
    EXPECT_EQ(At(surface->pixels(), 0, 3), kRed) << "the brush's right half lands on the left edge";
    EXPECT_EQ(At(surface->pixels(), 1, 3), kRed);
    EXPECT_EQ(At(surface->pixels(), 2, 3), PaintableTexture::CLEAR_COLOR);
    // A full copy, so that the whole surface can be compared after the two stamps that miss it.
    const Image before = surface->pixels();
    surface->Paint(-100, 3);
    surface->Paint(3, 100);
    EXPECT_EQ(surface->pixels(), before);
}

TEST_F(Paintable, BrushesAreResizedAndTurnedInPlace) {
    // Half of 101 is 50.5, and the fraction is dropped.
    surface->SetBrush(Image(101, 60, kRed), 0.5F, 0);
    EXPECT_EQ(surface->brushSize(), engine::Vec2(50, 30));
    // Even a quarter turn keeps the canvas of the image at 8x4 and doesn't swap its sides.
    const Image turned = PaintableTexture::RotateTexture(Image(8, 4, kRed), 90);
    EXPECT_EQ(turned.width, 8);
    EXPECT_EQ(turned.height, 4);
}

TEST_F(Paintable, PicturesMadeOnAWorkerComeInByThemselvesOrWithTheFirstPress) {
    using Pictures = PaintableTexture::PaintOnPictures;
    surface->SetBrush(Image(2, 2, kBlue));
    surface->PaintOnLater(engine::BackgroundJob<Pictures>([] {
                              return Pictures{Image(4, 4, kBlue), Image(8, 8, kRed)};
                          }),
                          {1, 0});
    // The number of frames is limited, so a job that never delivers fails the check below and
    // doesn't hang the run.
    for (int frame = 0; frame < 500 && surface->width() == 0; ++frame) {
        world().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(surface->width(), 8) << "sized to the paint picture";
    // The shape would cover columns 2 to 5 when centred, and the offset moves it to 3 to 6. That
    // is why column 2 shows the waiting picture and not the clear shape.
    EXPECT_EQ(At(surface->pixels(), 5, 4), engine::kClear) << "the shape, moved by the offset";
    EXPECT_EQ(At(surface->pixels(), 2, 4), kRed.WithAlpha(0));

    // A press before the worker is done waits for it, so that the stamp meets a ready picture.
    auto& late = engine::Object::CreateRect("Late").Add<PaintableTexture>();
    late.SetBrush(Image(2, 2, kBlue));
    // Read by the worker and written by another thread, so it has to be atomic. The worker holds a
    // reference to it, so it must outlive the job.
    std::atomic<bool> held = true;
    late.PaintOnLater(engine::BackgroundJob<Pictures>([&held] {
        while (held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Pictures{Image(2, 2, kBlue), Image(6, 6, kRed)};
    }));
    // A frame without a press must not wait for the worker: the step returns while the job is
    // still held, and the surface has no size yet.
    world().Step();
    EXPECT_EQ(late.width(), 0);
    // The step with the press blocks this thread until the pictures are there, so the worker has
    // to be let go from a second one. Clearing the flag after the step would never be reached.
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        held = false;
    });
    world().input().Push({engine::platform::EventKind::PointerDown, 0, {1, 1}});
    world().Step();
    release.join();
    EXPECT_EQ(late.width(), 6);
}

TEST_F(Paintable, APressWithoutABrushIsAnErrorAndAReleaseEndsTheEdit) {
    // The surface has a size and a colour, so the missing brush is the only thing that keeps the
    // press from painting.
    surface->SetSize(4, 4);
    surface->SetColor(kRed);
    ExpectError("Please use SetBrush first.");
    world().input().Push({engine::platform::EventKind::PointerDown, 0, {1, 1}});
    world().Step();
    world().input().Push({engine::platform::EventKind::PointerUp, 0, {1, 1}});
    world().Step();
    EXPECT_FALSE(surface->IsEdited());
}

}  // namespace
}  // namespace test
