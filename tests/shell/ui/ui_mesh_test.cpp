/*
 * Checks a graphic that draws a triangle mesh, both as pixels of a loaded scene and as the corners
 * and indices it hands to the drawing code. MakeMesh builds a graphic in code, and Built runs
 * Populate into an empty mesh so that positions and colours can be compared as numbers. Positions
 * are kept between builds while the tint is applied to them anew, which is why the order of edits
 * and builds matters in the last test.
 */
#include <gmock/gmock.h>

#include "engine/scene/object.h"
#include "engine/ui/layout.h"
#include "shell/ui/ui_mesh.h"
#include "shell/windows/register.h"
#include "support/drawn_fixture.h"

namespace test {
namespace {

using engine::Color;
using engine::Vec2;
using ZeluCore::UIMesh;

// A red triangle from the bottom left corner, 50 on a side, drawn twice as large; its last triangle names a
// corner it does not have.
constexpr std::string_view kTriangle = R"({"objects": [{"name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [{"name": "Mesh", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]},
      {"type": "ZeluCore::UIMesh", "color": "#ff0000", "_scale": 2,
       "_mesh": {"vertices": [[0, 0, 0], [50, 0, 0], [0, 50, 0]], "triangles": [0, 1, 2, 0, 2, 7]}}]}]}]})";

class UIMeshes : public DrawnTest {
protected:
    void SetUp() override {
        DrawnTest::SetUp();
        ZeluCore::RegisterWindowTypes();
    }

    // The created object owns the graphic; the caller gets a plain reference to it.
    static UIMesh& MakeMesh(ZeluCore::UIMeshData data) {
        auto& mesh = engine::Object::CreateRect("Mesh").Add<UIMesh>();
        mesh.SetMesh(std::move(data));
        return mesh;
    }
    static engine::ui::Mesh Built(const UIMesh& graphic) {
        engine::ui::Mesh mesh;
        graphic.Populate(mesh);
        return mesh;
    }
};

TEST_F(UIMeshes, AMeshFromTheSceneDrawsAtItsScale) {
    Load(kTriangle);
    const auto shot = drawing_->Capture();
    // The legs are 50 long in the data and 100 when drawn, so column 60 is red only if the scale
    // was applied.
    EXPECT_EQ(At(shot, 60, 80), Color::FromBytes(255, 0, 0)) << "inside the triangle only at twice its size";
    EXPECT_EQ(At(shot, 90, 20), Color::FromBytes(0, 0, 0)) << "beyond the long side";
    const auto* mesh = scenes().Find("Canvas/Mesh")->Get<UIMesh>();
    // The second triangle names corner 7 of a mesh with three corners, so three of the six indices
    // remain.
    EXPECT_EQ(Built(*mesh).indices.size(), 3U) << "the broken triangle is left out";
    // The width is 50 times the scale of 2, not the 10 given as sizeDelta.
    EXPECT_EQ(engine::ui::LayoutSizesOf(mesh->object(), 0).preferred, 100) << "a layout gets the drawn size";
}

TEST_F(UIMeshes, CornerColoursCountOnlyWhenEveryCornerHasOne) {
    const Color tint{1, 1, 1, 0.5F};
    struct Case {
        std::vector<Color> colors;
        Color second;
    };
    // Three colours for three corners are multiplied by the tint: green with alpha 1 times white
    // with alpha 0.5 gives green with alpha 0.5. A single colour for three corners is ignored, and
    // the corner takes the plain tint.
    for (const Case& c : {Case{{engine::kWhite, Color{0, 1, 0, 1}, engine::kWhite}, Color{0, 1, 0, 0.5F}},
                          Case{{Color{0, 1, 0, 1}}, tint}}) {
        auto& mesh =
            MakeMesh({.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .colors = c.colors, .triangles = {0, 1, 2}});
        mesh.color = tint;
        EXPECT_EQ(Built(mesh).vertices[1].color, c.second) << c.colors.size() << " colours";
    }
}

TEST_F(UIMeshes, ANewTintRecoloursTheBuiltCornersAndANewMeshRebuildsThem) {
    auto& mesh = MakeMesh({.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, .triangles = {0, 1, 2}});
    // This first build matters: it fixes the positions that the next build is expected to reuse.
    EXPECT_EQ(Built(mesh).vertices[1].position, Vec2(10, 0));
    mesh._mesh.vertices[1] = {40, 0, 0};  // changed behind its back: only a new mesh or scale rebuilds
    mesh.color = Color{0, 0, 1, 1};
    auto built = Built(mesh);
    EXPECT_EQ(built.vertices[1].position, Vec2(10, 0));
    EXPECT_EQ(built.vertices[1].color, (Color{0, 0, 1, 1}));
    // Replacing the mesh drops the kept positions but not the tint, so the corners move to 20 and
    // stay blue.
    mesh.SetMesh({.vertices = {{0, 0, 0}, {20, 0, 0}, {0, 20, 0}}, .triangles = {0, 1, 2}});
    built = Built(mesh);
    EXPECT_EQ(built.vertices[1].position, Vec2(20, 0));
    EXPECT_EQ(built.vertices[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(mesh.PreferredSize(), Vec2(20, 20));
}

}  // namespace
}  // namespace test
