/*
 * Checks how a plane turned in space becomes a flat mesh of four corners with perspective in its
 * texture coordinates. `Init` takes the settings and `OnChange` builds the mesh from them, so the
 * tests that read the mesh call `OnChange` first. The default plane of the `Plane` helper is 10 by
 * 10 at distance 10, which draws exactly one unit wide and high and keeps the expected numbers
 * simple. Corners run bottom left, top left, top right, bottom right throughout, and the tests
 * index vertices, coordinates and collider points by that order.
 */
#include "decorator/flat3d_plane.h"

#include <gtest/gtest.h>

#include "decorator/register.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Vec2;
using engine::Vec3;
using Flat3D::Flat3DPlane;
using Flat3D::PlaneMaterial;

std::shared_ptr<const engine::Sprite> Picture(int width, int height) {
    return engine::Sprite::FromImage("picture", std::make_shared<engine::render::Image>(width, height, engine::kWhite));
}

class Flat3DPlaneTest : public WorldTest {
protected:
    Flat3DPlaneTest() {
        engine::physics::RegisterTypes();
        BackgroundMaker::RegisterTypes();
    }

    // The bare 10 in the `Init` call is the distance the size is divided by. The picture is 64 x
    // 32, twice as wide as high, which the texture scale test relies on.
    Flat3DPlane& Plane(Vec2 size = {10, 10}, Vec3 rotation = {}, Vec2 pivot = {0.5F, 0.5F}, float bond = 0) {
        engine::Object& object = engine::Object::Create("Plane");
        auto& plane = object.Add<Flat3DPlane>();
        plane.Init(size, rotation, {1, 1}, pivot, {0, 0}, 10, {1, 1}, {0, 0}, bond, true, Picture(64, 32),
                   std::make_shared<PlaneMaterial>());
        return plane;
    }

    /// The drawn corners in the world: the mesh's points under the object's placement.
    static std::vector<Vec2> Corners(const Flat3DPlane& plane) {
        std::vector<Vec2> corners;
        for (const auto& vertex : plane.Mesh()->vertices)
            corners.push_back(plane.transform().WorldMatrix().Point(Vec2(vertex)));
        return corners;
    }
};

TEST_F(Flat3DPlaneTest, AnUnturnedPlaneIsItsSizeOverTheDistanceWithTheDepthInItsCoordinates) {
    auto& plane = Plane();
    plane.OnChange();
    const auto& mesh = *plane.Mesh();
    // 10 over the distance 10 is 1, and the pivot in the middle puts half of it on each side: -0.5
    // to 0.5.
    const std::vector<Vec3> corners{{-0.5F, -0.5F, 0}, {-0.5F, 0.5F, 0}, {0.5F, 0.5F, 0}, {0.5F, -0.5F, 0}};
    // The third number is one over the distance, 1 / 10, and the first two are already multiplied
    // by it: the corner (1, 1) becomes (0.1, 0.1, 0.1).
    const std::vector<Vec3> uv{{0, 0, 0.1F}, {0, 0.1F, 0.1F}, {0.1F, 0.1F, 0.1F}, {0.1F, 0, 0.1F}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::distance(mesh.vertices[i], corners[i]), 0, 1e-5F) << i;
        EXPECT_NEAR(glm::distance(mesh.uv[i], uv[i]), 0, 1e-5F) << i;
    }
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
}

TEST_F(Flat3DPlaneTest, ATurnedPlaneShrinksItsFarSideAndKeepsItsTextureTrue) {
    auto& plane = Plane({10, 10}, {0, 40, 0});
    // The collider has to be there before `OnChange`, which also copies the new corners into its
    // points.
    plane.object().Add<engine::physics::PolygonCollider2D>();
    plane.OnChange();
    const auto& mesh = *plane.Mesh();
    // Both upright edges are 1 long on an unturned plane. Turned by 40 degrees, one comes nearer
    // and grows while the other recedes and shrinks; taking the larger and the smaller leaves open
    // which is which.
    const float left = mesh.vertices[1].y - mesh.vertices[0].y;
    const float right = mesh.vertices[2].y - mesh.vertices[3].y;
    EXPECT_NE(left, right);
    EXPECT_GT(std::max(left, right), 1.0F);
    EXPECT_LT(std::min(left, right), 1.0F);
    // Dividing by the weight gives back the picture's own corners.
    const Vec2 base[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::distance(Vec2(mesh.uv[i]) / mesh.uv[i].z, base[i]), 0, 1e-5F) << i;
    }
    const auto& points = plane.object().Get<engine::physics::PolygonCollider2D>()->points();
    ASSERT_EQ(points.size(), 4U);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(points[i], Vec2(mesh.vertices[i]));
}

TEST_F(Flat3DPlaneTest, MovingThePivotLeavesTheDrawnQuadWhereItWas) {
    auto& plane = Plane();
    plane.LinkToCurrentAssets();
    plane.OnChange();
    // Compared in the world, because a new pivot shifts the mesh inside the object and moves the
    // object the other way. Either one alone would look like a change.
    const auto before = Corners(plane);
    plane.SetPivot({0, 1});
    plane.OnChange();
    const auto after = Corners(plane);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(before[i], after[i]), 0, 1e-5F) << i;
    // The pivot goes from 0.5 to 0 across a plane drawn 1 wide, so the object moves by (0 - 0.5) x
    // 1 = -0.5.
    EXPECT_NEAR(plane.transform().localPosition().x, -0.5F, 1e-5F);
}

TEST_F(Flat3DPlaneTest, TheOffsetsSwitchTheirKeywordsOnTheMaterial) {
    auto& plane = Plane({10, 10}, {}, {0.5F, 0.5F}, 0.25F);
    auto material = std::make_shared<PlaneMaterial>();
    plane.SetSharedMaterial(material);
    // No material is passed here, so the one set just before stays in use and receives the
    // keywords.
    plane.Init({10, 10}, {}, {1, 1}, {0.5F, 0.5F}, {}, 10, {1, 1}, {}, 0.25F, false, nullptr, nullptr);
    plane.OnChange();
    EXPECT_TRUE(material->keywords.contains(PlaneMaterial::BOND_PATTERN_KEYWORD));
    EXPECT_FLOAT_EQ(material->floats.at(PlaneMaterial::BOND_PATTERN_VALUE), 0.25F);
    EXPECT_FALSE(material->keywords.contains(PlaneMaterial::HEIGHT_X_KEYWORD));
}

TEST_F(Flat3DPlaneTest, FixingTheTextureScaleMakesThePicturesPixelsSquare) {
    // The picture is twice as wide as high: on a plane of the same shape one repeat each way is square already.
    struct Case {
        Vec2 size;
        bool fixX;
        float ratio;  // texture scale x over y afterwards
    };
    // The ratio is the plane's width over height divided by the picture's, 64 / 32 = 2. For 10 x
    // 20 that is 0.5 / 2 = 0.25, whichever axis is the one adjusted.
    const Case cases[] = {{{20, 10}, true, 1}, {{10, 20}, false, 0.25F}, {{10, 10}, true, 0.5F}};
    for (const Case& c : cases) {
        auto& plane = Plane(c.size);
        c.fixX ? plane.FixTextureScaleX() : plane.FixTextureScaleY();
        EXPECT_NEAR(plane.TextureScale().x / plane.TextureScale().y, c.ratio, 1e-5F) << c.size.x << "x" << c.size.y;
    }
}

TEST_F(Flat3DPlaneTest, AConfigurationThatCannotBeDrawnLeavesTheMeshAsItWas) {
    // A width of zero and a negative height. Each size gets a new plane, so an empty mesh shows
    // that `OnChange` wrote nothing.
    for (const Vec2 size : {Vec2{0, 10}, Vec2{10, -1}}) {
        auto& plane = Plane(size);
        plane.OnChange();
        EXPECT_TRUE(plane.Mesh()->vertices.empty());
    }
}

TEST_F(Flat3DPlaneTest, InitWithoutAnyMaterialIsAnError) {
    engine::Object& object = engine::Object::Create("Plane");
    auto& plane = object.Add<Flat3DPlane>();
    plane.SetSharedMaterial(nullptr);
    // Announced before the `Init` call that logs it. The plane is made by hand because the helper
    // would hand it a material.
    ExpectError("sharedMaterial is null! Please assign a material before calling this method.");
    plane.Init({10, 10}, {}, {1, 1}, {0.5F, 0.5F}, {}, 10, {1, 1}, {}, 0, false, Picture(4, 4), nullptr);
}

}  // namespace
}  // namespace test
