/*
 * Draws small scenes into a 64 by 64 headless window and checks the pixels that come back, often
 * with the number of draw calls. The usual path is BeginFrame, some draws with masks or clips
 * pushed and popped around them, EndFrame, then ReadPixels or DrawCallsLastFrame. PixelAt counts
 * rows from the bottom, as the scenes do, while Image::At counts them from the top. Single pixels
 * are mostly compared with a small tolerance; where two ways of drawing must agree, whole images
 * are compared exactly.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "gl_fixture.h"
#include "support/log_guard.h"

namespace engine::render::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

using RendererTest = GlTest;

/// A disc as a fan of triangles around its centre.
Quad Disc(Vec2 center, float radius, Color color) {
    constexpr int kSegments = 64;
    // The empty rectangle just satisfies Quad's constructor; its vertices and indices are both
    // replaced below.
    Quad disc({{0, 0}, {0, 0}}, color);
    disc.vertices = {{center, {0.5F, 0.5F}, color}};
    disc.indices.clear();
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2 * kPi * i / kSegments;
        disc.vertices.push_back({center + radius * Vec2(std::cos(angle), std::sin(angle)), {}, color});
        // Vertex 0 is the centre and 1 to 64 are the rim. The remainder closes the fan: the last
        // triangle is 0, 64, 1 rather than reaching for a vertex 65 that does not exist.
        disc.indices.insert(disc.indices.end(), {0, 1 + static_cast<std::uint32_t>(i),
                                                 1 + static_cast<std::uint32_t>((i + 1) % kSegments)});
    }
    return disc;
}

// With the default texture the vertex colours are drawn plain, so scenes that need no picture can
// leave it out.
void Draw(Renderer& renderer, const Quad& quad, const Texture& texture = {}, const Material& material = {}) {
    renderer.Draw(texture, quad.vertices, quad.indices, material);
}

TEST_F(RendererTest, QuadLandsWhereTheViewPutsIt) {
    struct Case {
        const char* name;
        std::optional<Rect> view;  // none: the default, pixels from the bottom left
        Rect quad;
        glm::ivec2 inside, outside;  // pixels from the bottom left
    };
    // A Rect is its lowest corner and its size. In the centred view one unit is 32 pixels, so the
    // quad from 0 to 1 covers pixels 32 to 63 both ways. In the last case the quad covers rows 48
    // to 63, so a picture turned over would swap the two probes.
    const Case cases[] = {
        {"pixels", std::nullopt, {{8, 16}, {16, 8}}, {10, 18}, {10, 14}},
        {"centred unit view", Rect{{-1, -1}, {2, 2}}, {{0, 0}, {1, 1}}, {48, 48}, {16, 48}},
        {"y is up", Rect{{0, 0}, {1, 1}}, {{0, 0.75F}, {1, 0.25F}}, {32, 60}, {32, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().BeginFrame(kSize, kBlack);
        if (c.view) renderer().SetView(*c.view);
        Draw(renderer(), Quad(c.quad, kRed));
        renderer().EndFrame();
        const Image image = renderer().ReadPixels();
        ASSERT_EQ(image.width, kSize.x);
        EXPECT_TRUE(ColorNear(PixelAt(image, c.inside.x, c.inside.y), kRed));
        EXPECT_TRUE(ColorNear(PixelAt(image, c.outside.x, c.outside.y), kBlack));
    }
    // The screenshot's first row is the top of the view.
    renderer().BeginFrame(kSize, kBlack);
    // The quad covers rows 60 to 63 from the bottom, which are rows 0 to 3 of the screenshot.
    Draw(renderer(), Quad({{0, 60}, {64, 4}}, kRed));
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_EQ(image.At(0, 0)[0], 255);
    EXPECT_EQ(image.At(0, 63)[0], 0);
}

TEST_F(RendererTest, TextureCoordinatesAreDividedByTheirWeightForEachPixel) {
    // Left half red, right half green, stretched across the screen.
    Image halves(64, 1, kRed);
    for (int x = 32; x < 64; ++x) std::copy_n(Image(1, 1, kGreen).At(0, 0), 4, halves.At(x, 0));
    const Texture texture = Texture::FromImage(halves);
    struct Case {
        const char* name;
        float farWeight;  // the weight of the right-hand corners; their u is 1 times it
        int lastRed;      // the last column still red
    };
    // With weight 1/4 on the right, u = t / 4 / (1 - 3t / 4) reaches one half at t = 0.8 of the way across.
    const Case cases[] = {{"flat", 1, 31}, {"right edge four times as far", 0.25F, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quad quad({{0, 0}, {64, 64}});
        for (auto& vertex : quad.vertices) {
            // The left corners have u = 0 and keep their default weight, so the weight changes
            // across the quad instead of being the same everywhere.
            if (vertex.uv.x == 0) continue;
            // The coordinates and the weight are scaled together, so their quotient at the corner
            // itself stays as it was: u is 0.25 / 0.25 = 1. Between the corners the division bends
            // the picture, because u and q are interpolated apart.
            vertex.uv *= c.farWeight;
            vertex.q = c.farWeight;
        }
        renderer().BeginFrame(kSize, kBlack);
        Draw(renderer(), quad, texture);
        renderer().EndFrame();
        const Image image = renderer().ReadPixels();
        // The probes keep two or three pixels away from the change of colour, where filtering can
        // mix the halves. In the second case the change falls at 0.8 * 64 = 51.2, so columns 49
        // and 54 are read.
        EXPECT_TRUE(ColorNear(PixelAt(image, c.lastRed - 2, 32), kRed));
        EXPECT_TRUE(ColorNear(PixelAt(image, c.lastRed + 3, 32), kGreen));
    }
}

TEST_F(RendererTest, BlendsStraightAlphaAndAdds) {
    renderer().BeginFrame(kSize, kBlue);
    Draw(renderer(), Quad({{0, 0}, {32, 64}}, kRed.WithAlpha(0.5F)));
    Draw(renderer(), Quad({{32, 0}, {32, 64}}, kRed), {}, Material::Additive());
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    // Half of red over half of blue gives (0.5, 0, 0.5). On the other side the whole red is added
    // to the blue, which stays at 1.
    EXPECT_TRUE(ColorNear(PixelAt(image, 16, 32), {0.5F, 0, 0.5F, 1}));
    EXPECT_TRUE(ColorNear(PixelAt(image, 48, 32), {1, 0, 1, 1}));
}

TEST_F(RendererTest, HueShiftTurnsColoursRoundTheWheel) {
    const Texture red = Texture::FromImage(Image(2, 2, kRed));
    renderer().BeginFrame(kSize, kBlack);
    Draw(renderer(), Quad({{0, 0}, {32, 64}}), red, Material::Hue(120));
    Draw(renderer(), Quad({{32, 0}, {32, 64}}), red, Material::Hue(240, 0.5F, 0.5F));
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(image, 16, 32), kGreen));
    // Red turned by 240 degrees is blue. Halfway to white it is (0.5, 0.5, 1), and at half
    // brightness (0.25, 0.25, 0.5).
    EXPECT_TRUE(ColorNear(PixelAt(image, 48, 32), {0.25F, 0.25F, 0.5F, 1}));
}

TEST_F(RendererTest, StencilMasksClipToTheirShapeAndNest) {
    renderer().BeginFrame(kSize, kBlack);
    // The left disc spans columns 4 to 44 and the right one 20 to 60, so they share 20 to 44 and
    // each has a part of its own.
    const Quad left = Disc({24, 32}, 20, kWhite);
    const Quad right = Disc({40, 32}, 20, kWhite);
    renderer().PushMask({}, left.vertices, left.indices);
    Draw(renderer(), Quad({{0, 0}, {64, 64}}, kRed));
    // Pushed while the left mask still holds, so what follows must lie in both discs. The green
    // quad covers the whole screen and leaves the shape entirely to the masks.
    renderer().PushMask({}, right.vertices, right.indices);
    Draw(renderer(), Quad({{0, 0}, {64, 64}}, kGreen));
    renderer().PopMask();
    renderer().PopMask();
    Draw(renderer(), Quad({{0, 0}, {4, 4}}, kBlue));  // no mask any more
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();

    EXPECT_TRUE(ColorNear(PixelAt(image, 8, 32), kRed));     // in the left disc only
    EXPECT_TRUE(ColorNear(PixelAt(image, 32, 32), kGreen));  // in both
    EXPECT_TRUE(ColorNear(PixelAt(image, 56, 32), kBlack));  // in the right disc only: outside the outer mask
    // The pixel's middle is 54.5 - 32 = 22.5 above the centre, past the radius of 20; the next
    // probe's is 17.5, inside it.
    EXPECT_TRUE(ColorNear(PixelAt(image, 24, 54), kBlack));  // just outside the left disc's rim
    EXPECT_TRUE(ColorNear(PixelAt(image, 24, 49), kRed));    // just inside it
    EXPECT_TRUE(ColorNear(PixelAt(image, 1, 1), kBlue));
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 7);  // three draws, two masks drawn in and out
}

TEST_F(RendererTest, TexturedMaskKeepsOnlyItsOpaquePart) {
    // Stretched over 64 pixels, each of the two texels takes 32 columns. The probes at 4 and 60
    // stay far from the middle, where filtering would blur the alpha.
    Image shape(2, 1, kWhite);
    shape.At(1, 0)[3] = 0;  // the right half is see-through
    const Texture mask = Texture::FromImage(shape);
    const Quad area({{0, 0}, {64, 64}});
    renderer().BeginFrame(kSize, kBlack);
    renderer().PushMask(mask, area.vertices, area.indices);
    Draw(renderer(), Quad({{0, 0}, {64, 64}}, kRed));
    renderer().PopMask();
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(image, 4, 32), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(image, 60, 32), kBlack));
}

TEST_F(RendererTest, NestedClipsIntersectAndUnwind) {
    renderer().BeginFrame(kSize, kBlack);
    renderer().SetView({{0, 0}, {2, 2}});  // clips follow the view: one world unit is 32 pixels
    // 1.25 units are 40 pixels, so this clip keeps pixels 0 to 39. The next starts at 0.625 * 32 =
    // 20 and runs past the view, leaving its upper limit to this one.
    renderer().PushClip({{0, 0}, {1.25F, 1.25F}});
    renderer().PushClip({{0.625F, 0.625F}, {2, 2}});
    Draw(renderer(), Quad({{0, 0}, {2, 2}}, kRed));
    renderer().PopClip();
    // This quad covers pixels 0 to 7, wholly outside the inner clip, so it appears only if the pop
    // took effect before it was drawn.
    Draw(renderer(), Quad({{0, 0}, {0.25F, 0.25F}}, kGreen));
    renderer().PopClip();
    Draw(renderer(), Quad({{1.75F, 1.75F}, {0.25F, 0.25F}}, kBlue));
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(image, 20, 20), kRed));  // in both clips: pixels 20..39
    EXPECT_TRUE(ColorNear(PixelAt(image, 39, 39), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(image, 40, 30), kBlack));  // past the outer clip
    EXPECT_TRUE(ColorNear(PixelAt(image, 19, 30), kBlack));  // before the inner clip
    EXPECT_TRUE(ColorNear(PixelAt(image, 2, 2), kGreen));    // the outer clip alone
    EXPECT_TRUE(ColorNear(PixelAt(image, 62, 62), kBlue));   // no clip
}

TEST_F(RendererTest, SoftMaskFadesWhatIsDrawnInside) {
    Image ramp(4, 1, kWhite);
    // Alpha runs 0, 85, 170, 255 from left to right, so the last texel is fully opaque.
    for (int x = 0; x < 4; ++x) ramp.At(x, 0)[3] = static_cast<std::uint8_t>(x * 85);
    const Texture fade = Texture::FromImage(ramp);
    renderer().BeginFrame(kSize, kBlack);
    // Over 48 columns each of the four texels is 12 pixels wide, and columns 48 to 63 fall outside
    // the mask.
    renderer().PushSoftMask(fade, {{0, 0}, {48, 64}});
    Draw(renderer(), Quad({{0, 0}, {64, 64}}, kRed));
    renderer().PopSoftMask();
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    float previous = -1;
    // Columns 36 and 46 both lie in the last texel. Red can still rise between them because
    // filtering blends column 36 with the texel before it; taking the nearest texel would give the
    // same value twice and fail.
    for (int x : {1, 12, 24, 36, 46}) {
        const float red = PixelAt(image, x, 32).r;
        EXPECT_GT(red, previous) << "at " << x;
        previous = red;
    }
    EXPECT_LT(PixelAt(image, 1, 32).r, 0.05F);
    EXPECT_GT(PixelAt(image, 46, 32).r, 0.95F);
    EXPECT_TRUE(ColorNear(PixelAt(image, 56, 32), kBlack));  // outside the mask's rectangle
}

TEST_F(RendererTest, BatchesDrawsThatShareTextureAndMaterial) {
    const Texture a = Texture::FromImage(Image(1, 1, kRed));
    const Texture b = Texture::FromImage(Image(1, 1, kGreen));
    struct Case {
        const char* name;
        std::vector<std::pair<Texture, Material>> draws;
        int calls;
    };
    // Going back to the first texture does not rejoin its earlier batch, as draws must keep their
    // order: a, b, a takes three calls. In the last case the two equal hue materials in a row
    // share one call, so four draws take three.
    const Case cases[] = {
        {"same texture", {{a, {}}, {a, {}}, {a, {}}}, 1},
        {"plain colour", {{{}, {}}, {{}, {}}}, 1},
        {"texture changes back and forth", {{a, {}}, {b, {}}, {a, {}}}, 3},
        {"material changes", {{a, {}}, {a, Material::Additive()}, {a, Material::Hue(90)}, {a, Material::Hue(90)}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().BeginFrame(kSize, kBlack);
        float x = 0;
        for (const auto& [texture, material] : c.draws) {
            Draw(renderer(), Quad({{x, 0}, {4, 4}}), texture, material);
            x += 8;
        }
        renderer().EndFrame();
        EXPECT_EQ(renderer().DrawCallsLastFrame(), c.calls);
    }
    // A merged batch still draws every piece, each with its own vertices.
    renderer().BeginFrame(kSize, kBlack);
    // The quads sit in opposite corners, so a batch that reused the first one's vertices or
    // indices would leave the second corner black.
    Draw(renderer(), Quad({{0, 0}, {4, 4}}), a);
    Draw(renderer(), Quad({{60, 60}, {4, 4}}), a);
    renderer().EndFrame();
    const Image image = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(image, 1, 1), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(image, 62, 62), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(image, 30, 30), kBlack));
}

// Opaque draws skip blending and clear ones are skipped outright; either way the picture is the blended one.
TEST_F(RendererTest, OpaqueAndClearDrawsLookAsBlendedOnes) {
    const Texture solid = Texture::FromImage(Image(2, 2, kRed));
    const Texture faint = Texture::FromImage(Image(2, 2, Color{1, 0, 0, 0.5F}));
    const Color half{1, 1, 1, 0.5F};
    // One quad of a case: a null texture means plain colour, and expected is what its middle must
    // show over the green background.
    struct Piece {
        const Texture* texture;
        Color corners;
        Material material;
        Color expected;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;  // side by side, over green
        int calls;
    };
    const Color mixed{0.5F, 0.5F, 0, 1};
    // Half red over green is (0.5, 0.5, 0). An opaque piece and a see-through one take two calls
    // even with equal texture and material, because the one is drawn without blending and the
    // other with it. Corners with no alpha at all cost no call and leave the green.
    const Case cases[] = {
        {"opaque texture", {{&solid, kWhite, {}, kRed}}, 1},
        {"see-through corners", {{&solid, half, {}, mixed}}, 1},
        {"see-through texture", {{&faint, kWhite, {}, mixed}}, 1},
        {"added", {{&solid, kWhite, Material::Additive(), Color{1, 1, 0, 1}}}, 1},
        {"plain colour",
         {{nullptr, kBlue, {}, kBlue}, {nullptr, Color{0, 0, 1, 0.5F}, {}, Color{0, 0.5F, 0.5F, 1}}},
         2},
        {"no alpha at any corner", {{&solid, Color{1, 1, 1, 0}, {}, kGreen}}, 0},
        {"opaque then see-through", {{&solid, kWhite, {}, kRed}, {&solid, half, {}, mixed}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().BeginFrame(kSize, kGreen);
        float x = 0;
        for (const Piece& piece : c.pieces) {
            // Both temporary quads die at the end of this statement, while a batch may be sent
            // later. The test therefore relies on Draw keeping no pointers into them.
            renderer().Draw(piece.texture ? *piece.texture : Texture(),
                            Quad({{x, 0}, {16, 16}}, piece.corners).vertices, Quad({{x, 0}, {16, 16}}).indices,
                            piece.material);
            x += 32;
        }
        renderer().EndFrame();
        EXPECT_EQ(renderer().DrawCallsLastFrame(), c.calls);
        const Image image = renderer().ReadPixels();
        x = 0;
        for (const Piece& piece : c.pieces) {
            EXPECT_TRUE(ColorNear(PixelAt(image, static_cast<int>(x) + 8, 8), piece.expected));
            x += 32;
        }
        // Row 40 lies above the 16-pixel pieces, so it shows the background in every case.
        EXPECT_TRUE(ColorNear(PixelAt(image, 8, 40), kGreen));
    }
}

/// This process's resident memory in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The value follows the label in kilobytes; stod skips the blanks before the number and
        // stops at the unit after it. Without such a line the result is 0.
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// A headless window's swap shows nothing; frames it does not finish pile up in a software driver's memory.
TEST_F(RendererTest, ManyHeadlessFramesKeepMemoryFlat) {
    const Texture a = Texture::FromImage(Image(1, 1, kRed));
    const Texture b = Texture::FromImage(Image(1, 1, kGreen));
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            renderer().BeginFrame(kSize, kBlack);
            // Switching texture with each quad prevents batching, so a frame makes 200 draw calls
            // and any memory held for each of them adds up quickly.
            for (int i = 0; i < 200; ++i) Draw(renderer(), Quad({{0, 0}, {64, 64}}), i % 2 ? a : b);
            renderer().EndFrame();
            window_->Swap();
        }
    };
    // The first frames let buffers and driver caches grow to their working size, so that the
    // measurement starts after that growth.
    frames(50);
    const double before = ResidentMegabytes();
    frames(500);
    // 10 megabytes over 500 frames allows about 20 kilobytes a frame, room for noise but not for
    // frames that pile up.
    EXPECT_LT(ResidentMegabytes() - before, 10);
}

TEST_F(RendererTest, RenderTargetIsDrawnIntoThenDrawnWith) {
    // Neither side equals the window's, so a viewport or a read that still used the window's size
    // would show.
    const RenderTarget target = RenderTarget::Create({32, 16});
    ASSERT_TRUE(target.IsLive());
    renderer().BeginFrame(target, kBlue);
    Draw(renderer(), Quad({{0, 0}, {8, 8}}, kRed));  // the target's bottom-left corner
    renderer().EndFrame();
    // After a frame drawn into a target, ReadPixels returns the target's picture, at the target's
    // size.
    const Image inside = renderer().ReadPixels();
    ASSERT_EQ(inside.width, 32);
    ASSERT_EQ(inside.height, 16);
    EXPECT_TRUE(ColorNear(PixelAt(inside, 2, 2), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(inside, 20, 12), kBlue));
    // Reading the texture directly must give the same bytes in the same row order, the top row
    // first.
    EXPECT_EQ(target.GetTexture().Read(), inside);

    renderer().BeginFrame(kSize, kBlack);
    // The target is stretched twice as wide and four times as high, so its red 8 by 8 corner
    // becomes 16 by 32 pixels.
    Draw(renderer(), Quad({{0, 0}, {64, 64}}), target.GetTexture());
    renderer().EndFrame();
    const Image screen = renderer().ReadPixels();
    EXPECT_TRUE(ColorNear(PixelAt(screen, 4, 4), kRed));  // still at the bottom left
    EXPECT_TRUE(ColorNear(PixelAt(screen, 60, 60), kBlue));
}

TEST_F(RendererTest, SameSceneGivesTheSameBytes) {
    const Texture picture = Texture::FromImage(Image(8, 8, {0.9F, 0.6F, 0.2F, 0.8F}));
    // The scene mixes a mask, turned quads, partial alpha and changing materials, so that state
    // left over from one run would likely alter the next.
    const auto scene = [&] {
        renderer().BeginFrame(kSize, {0.1F, 0.2F, 0.3F, 1});
        const Quad disc = Disc({32, 32}, 25, kWhite);
        renderer().PushMask({}, disc.vertices, disc.indices);
        for (int i = 0; i < 20; ++i) {
            const Affine turn = Affine::From({32, 32}, 17.0F * i, {1, 1});
            // The quad is centred on its own origin, so it turns about its middle before it is
            // moved to (32, 32). Alpha climbs from 0.3 to 0.3 + 0.03 * 19 = 0.87.
            Quad quad({{-10, -3}, {20, 6}}, {1, 1, 1, 0.3F + 0.03F * i});
            for (Vertex& v : quad.vertices) v.position = turn.Point(v.position);
            Draw(renderer(), quad, picture, i % 3 == 0 ? Material::Additive() : Material::Hue(7.0F * i));
        }
        renderer().PopMask();
        renderer().EndFrame();
        return renderer().ReadPixels();
    };
    const Image first = scene();
    // Compared without tolerance: a single differing byte fails.
    EXPECT_EQ(scene(), first);
}

TEST_F(RendererTest, APictureCopiedToTheScreenLooksAsIfDrawnThere) {
    const Texture picture = Texture::FromImage(Image(8, 8, {0.9F, 0.6F, 0.2F, 0.8F}));
    // Blending, a mask and a clip off the middle, so that a picture turned over or shifted shows.
    const auto draw = [&] {
        const Quad disc = Disc({24, 28}, 22, kWhite);
        renderer().PushMask({}, disc.vertices, disc.indices);
        // The clip keeps columns 4 to 43 and rows 10 to 39, cutting the disc at its lower and
        // upper sides.
        renderer().PushClip({{4, 10}, {40, 30}});
        for (int i = 0; i < 12; ++i) {
            const Affine turn = Affine::From({30, 30}, 23.0F * i, {1, 1});
            Quad quad({{-14, -3}, {28, 6}}, {1, 1, 1, 0.3F + 0.05F * i});
            for (Vertex& v : quad.vertices) v.position = turn.Point(v.position);
            Draw(renderer(), quad, picture, i % 4 == 0 ? Material::Additive() : Material{});
        }
        renderer().PopClip();
        renderer().PopMask();
        // Drawn after both pops, to the right of the disc and the clip, so it shows whether they
        // have ended.
        Draw(renderer(), Quad({{50, 2}, {10, 20}}, kRed));
    };
    const Color background{0.1F, 0.2F, 0.3F, 1};
    renderer().BeginFrame(kSize, background);
    draw();
    renderer().EndFrame();
    const Image drawn = renderer().ReadPixels();

    const RenderTarget target = RenderTarget::Create(kSize);
    renderer().BeginPicture(target, background);
    draw();
    renderer().EndFrame();
    // Clearing to green makes any pixel that the copy does not overwrite differ from the picture
    // drawn directly.
    renderer().BeginFrame(kSize, kGreen);
    EXPECT_TRUE(renderer().CopyPicture(target));
    renderer().EndFrame();
    EXPECT_EQ(renderer().ReadPixels(), drawn);

    renderer().BeginFrame(kSize, kGreen);
    ::test::ExpectError("not a live target of the frame's size");
    // Refused for its size, 32 by 32 against the frame's 64 by 64. The expected error is announced
    // before the call that logs it, as with the other refusals here.
    EXPECT_FALSE(renderer().CopyPicture(RenderTarget::Create({32, 32})));
    renderer().PushClip({{0, 0}, {8, 8}});
    ::test::ExpectError("not copied under a clip or mask");
    // The same target was copied a moment ago, so the clip alone makes the difference.
    EXPECT_FALSE(renderer().CopyPicture(target));
    renderer().PopClip();
    renderer().EndFrame();
    EXPECT_TRUE(ColorNear(PixelAt(renderer().ReadPixels(), 32, 32), kGreen));
}

TEST_F(RendererTest, BrokenMeshesAndUnbalancedCallsAreDroppedWithAnError) {
    renderer().BeginFrame(kSize, kBlack);
    const Quad quad({{0, 0}, {64, 64}}, kRed);
    // The quad has vertices 0 to 3, so 4 is the first index past the end.
    const std::uint32_t pastTheEnd[] = {0, 1, 4};
    ::test::ExpectError("index 4 past its 4 vertices");
    renderer().Draw({}, quad.vertices, pastTheEnd);
    ::test::ExpectError("do not make whole triangles");
    // Four indices are one triangle and one left over.
    renderer().Draw({}, quad.vertices, std::span(quad.indices).first(4));
    ::test::ExpectError("a mask popped that was not pushed");
    renderer().PopMask();
    ::test::ExpectError("1 clips, 0 masks and 0 soft masks still pushed");
    renderer().PushClip({{0, 0}, {8, 8}});
    // The clip is still pushed when the frame ends; the error counts what was left of each kind.
    renderer().EndFrame();
    EXPECT_TRUE(ColorNear(PixelAt(renderer().ReadPixels(), 32, 32), kBlack));

    ::test::ExpectError("a draw outside a frame");
    Draw(renderer(), quad);
    // The next frame starts clean: no clip left over.
    renderer().BeginFrame(kSize, kBlack);
    // The probe at (32, 32) lies outside the 8 by 8 clip left pushed earlier, so red there proves
    // that the clip is gone.
    Draw(renderer(), quad);
    renderer().EndFrame();
    EXPECT_TRUE(ColorNear(PixelAt(renderer().ReadPixels(), 32, 32), kRed));
}

}  // namespace
}  // namespace engine::render::test
