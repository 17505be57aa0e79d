/*
 * Tests particle systems by numbers and by pixels. Most tests load a scene with one system, run
 * frames of 1/60 s and read the live particles or a captured picture; the gradient test needs no
 * scene. Births can be random, so the checks fix the seed, narrow the ranges to one value, or look
 * where chance makes no difference. Drawing is checked through both renderers, the one inside a
 * canvas and the one a camera sees.
 */
#include "engine/animation/particle_system.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/animation/particle_renderers.h"
#include "engine/animation/register.h"
#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/image.h"
#include "engine/scene/contexts.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/drawn_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using engine::ParticleSystem;

class Particles : public DrawnTest {
protected:
    // The base sets up first; the particle types and the picture then have to exist before a test
    // loads a scene that names them.
    void SetUp() override {
        DrawnTest::SetUp();
        engine::animation::RegisterTypes();
        const auto png = engine::render::EncodePng(engine::render::Image(4, 4, engine::kWhite));
        Write("Pics/dot.png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }

    /// A scene whose one system, on "Dust", has these fields.
    ParticleSystem& Dust(std::string_view fields, std::uint32_t seed = 1) {
        // Seeded before the load, because a system that plays on awake may draw numbers from its
        // first frame on.
        world().random().seed(seed);
        Load(R"({"objects": [{"name": "Dust", "components": [{"type": "ParticleSystem", )" + std::string(fields) +
             "}]}]}");
        return *scenes().Find("Dust")->Get<ParticleSystem>();
    }

    static std::vector<engine::Vec2> Positions(const ParticleSystem& system) {
        std::vector<engine::Vec2> positions;
        // Copied out, so that a run can still be compared after the next one has replaced its
        // scene.
        for (const auto& particle : system.particles()) positions.push_back(particle.position);
        return positions;
    }

    /// Pixels that are not the black background.
    static int Lit(const engine::render::Image& shot) {
        int lit = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) lit += At(shot, x, y) != engine::kBlack ? 1 : 0;
        }
        return lit;
    }
};

constexpr std::string_view kSparkles = R"("rateOverTime": 20, "startSpeed": [1, 3], "startSize": [0.5, 2],
    "startLifetime": [0.5, 1], "startColor": ["#ff0000", "#ffff00"], "startRotation": [0, 360])";

TEST_F(Particles, OneSeedGivesOneRun) {
    const auto run = [&](std::uint32_t seed) {
        Dust(kSparkles, seed);
        world().Run(60);
        return Positions(*scenes().Find("Dust")->Get<ParticleSystem>());
    };
    const auto seven = run(7);
    // Rules out two empty runs passing as equal.
    EXPECT_GT(seven.size(), 10U);
    EXPECT_EQ(run(7), seven);
    EXPECT_NE(run(8), seven) << "another seed, another run";
}

TEST(Gradients, ColoursSpreadEvenlyOrPlacedBlendBetweenKeys) {
    using engine::Color;
    const auto read = [](std::string_view text) {
        engine::Gradient gradient;
        engine::ReadContext context("Scenes/Juice");
        ReadValue(gradient, engine::Json::parse(text), context);
        return gradient;
    };
    const auto even = read(R"(["#000000", "#ffffff", "#ff0000"])");
    // Three keys without places lie at 0, 0.5 and 1, so 0.25 is midway between black and white.
    EXPECT_EQ(even.Evaluate(0.25F), (Color{0.5F, 0.5F, 0.5F, 1}));
    EXPECT_EQ(even.Evaluate(1), (Color{1, 0, 0, 1}));
    const auto placed = read(R"([[0.5, "#000000"], [1, "#ffffff"]])");
    EXPECT_EQ(placed.Evaluate(0.2F), (Color{0, 0, 0, 1})) << "before the first key, its colour";
    EXPECT_EQ(placed.Evaluate(0.75F), (Color{0.5F, 0.5F, 0.5F, 1}));
    EXPECT_EQ(read(R"("#00ff00")").Evaluate(0.9F), (Color{0, 1, 0, 1}));
    EXPECT_EQ(engine::Gradient().Evaluate(0.5F), engine::kWhite);
    // A list that mixes keys with and without places is reported as an error.
    ExpectError("not both");
    read(R"([[0, "#000000"], "#ffffff"])");
}

TEST_F(Particles, RateBurstsLifetimeAndGravity) {
    auto& dust = Dust(R"("duration": 1, "looping": false, "rateOverTime": 10, "startLifetime": 2,
        "bursts": [{"time": 0.25, "count": 5}], "startSpeed": 0)");
    world().Run(29);
    EXPECT_EQ(dust.particleCount(), 5U + 5U) << "half a second of rate and the burst";
    world().Run(30);
    // The full second of rate gives 10 and the burst 5. Emission is over, but the system counts as
    // playing while particles with their 2 s of life are left.
    EXPECT_EQ(dust.particleCount(), 15U);
    EXPECT_FALSE(dust.isEmitting()) << "a cycle that does not loop ends";
    EXPECT_TRUE(dust.isPlaying());
    // The last particles are born by 1 s and die by 3 s; this run goes just past that.
    world().Run(125);
    EXPECT_EQ(dust.particleCount(), 0U);
    EXPECT_FALSE(dust.isPlaying());

    auto& ball = Dust(R"("playOnAwake": false, "shape": "Cone", "radius": 0, "angle": 0, "startSpeed": 10,
        "gravity": 10, "startLifetime": 5)");
    ball.Emit(1);
    world().Run(60);
    ASSERT_EQ(ball.particleCount(), 1U);
    // With no radius and no angle it goes straight up: 10 * 1 - 10 * 1 / 2 = 5 after a second. The
    // margin is for moving in steps of a frame.
    EXPECT_NEAR(ball.particles()[0].position.y, 5, 0.1F) << "thrown up at 10 a second, falling at 10 a second";
    EXPECT_NEAR(ball.particles()[0].position.x, 0, 1e-4F);
    // The ball has about 4 s left to live, yet Stop(true) ends the system at once.
    ball.Stop(true);
    EXPECT_FALSE(ball.isPlaying());
}

TEST_F(Particles, ParticlesThatTouchAColliderDieThereAndAreReported) {
    engine::physics::RegisterTypes();
    Load(R"({"objects": [
      {"name": "Balloons", "components": [{"type": "ParticleSystem", "playOnAwake": false, "shape": "Cone",
          "radius": 0, "angle": 0, "startSpeed": 10, "startSize": 0.2, "collides": true}]},
      {"name": "Pin", "components": [{"type": "Transform", "position": [0, 5, 0]},
          {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]}]})");
    auto& balloons = *scenes().Find("Balloons")->Get<ParticleSystem>();
    std::vector<engine::animation::ParticleCollision> popped;
    balloons.onParticleCollision.Add([&](const auto& collision) { popped.push_back(collision); });
    balloons.Emit(3);
    // The pin's lower edge is at 5 - 1 = 4 and a balloon reaches 0.1 ahead of its centre, so they
    // touch at 3.9. 22 frames bring the centre to 3.67; at 25 it would be at 4.17.
    world().Run(22);
    EXPECT_EQ(balloons.particleCount(), 3U) << "still short of the pin";
    world().Run(3);
    EXPECT_EQ(balloons.particleCount(), 0U);
    ASSERT_EQ(popped.size(), 3U);
    EXPECT_EQ(popped[0].other->name(), "Pin");
    EXPECT_NEAR(popped[0].intersection.y, 3.9F, 0.2F) << "where it first touched";
}

TEST_F(Particles, AnInterfaceRendererDrawsInsideItsCanvas) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Crumbs", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
          {"type": "ParticleSystem", "looping": false, "rateOverTime": 0, "bursts": [{"count": 20}],
           "startSpeed": 0, "startSize": 30, "radius": 5, "startColor": "#ff0000"},
          {"type": "UIParticles"}]}]}]})");
    const auto shot = drawing_->Capture();
    // A crumb is born at most 5 from the middle and reaches 15 to each side, so each one covers
    // the middle and none gets to 25.
    EXPECT_EQ(At(shot, kWidth / 2, kHeight / 2), engine::Color::FromBytes(255, 0, 0));
    EXPECT_EQ(At(shot, kWidth / 2 + 25, kHeight / 2), engine::kBlack) << "within the radius and half a crumb";
    EXPECT_GT(Lit(shot), 400);
}

TEST_F(Particles, InWorldSpaceTheyStayWhereTheyWereBornWhenTheEmitterMoves) {
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [{"name": "Shaker", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]},
          {"type": "ParticleSystem", "playOnAwake": false, "startSpeed": 0, "startSize": 20, "radius": 0,
           "simulationSpace": "World", "startColor": "#ffffff"},
          {"type": "UIParticles"}]}]}]})");
    auto* shaker = scenes().Find("Canvas/Shaker");
    shaker->Get<ParticleSystem>()->Emit(1);
    // Scale and move come after the birth. A particle tied to the shaker would be 40 wide and 60
    // to the right; this one keeps its 20, so it ends 10 from the middle and the pixel at 12 is
    // black.
    shaker->transform().SetLocalScale({2, 2, 1});
    engine::Tween(*shaker).MoveLocalX(60).Over(0);
    world().Run(2);
    const auto shot = drawing_->Capture();
    EXPECT_EQ(At(shot, kWidth / 2, kHeight / 2), engine::kWhite) << "where it was born, at its size";
    EXPECT_EQ(At(shot, kWidth / 2 + 60, kHeight / 2), engine::kBlack);
    EXPECT_EQ(At(shot, kWidth / 2 + 12, kHeight / 2), engine::kBlack) << "not scaled with the shaker";
}

TEST_F(Particles, AWorldRendererDrawsSpritesThatShrinkAndChangeColourOverTheirLife) {
    Load(R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
      {"name": "Bubbles", "components": [
          {"type": "ParticleSystem", "looping": false, "rateOverTime": 0, "bursts": [{"count": 1}],
           "startSpeed": 0, "radius": 0, "startSize": 2, "startLifetime": 1,
           "sizeOverLifetime": [1, 0], "colorOverLifetime": ["#ffffff", "#0000ff"]},
          {"type": "ParticleSystemRenderer", "sprite": "Pics/dot"}]}]})");
    // Ten pixels a unit: a bubble two units wide at birth.
    const auto born = drawing_->Capture();
    // 20 pixels wide around x 100, it covers 90 to 110: 107 is in, 112 is out.
    EXPECT_EQ(At(born, 100, 50), engine::kWhite);
    EXPECT_EQ(At(born, 107, 50), engine::kWhite);
    EXPECT_EQ(At(born, 112, 50), engine::kBlack);
    world().Run(30);
    const auto half = drawing_->Capture();
    // Half a life in, white to blue has reached half red and full blue, and the bubble is 10
    // pixels wide, from 95 to 105.
    const auto middle = At(half, 100, 50);
    EXPECT_NEAR(middle.r, 0.5F, 0.02F);
    EXPECT_NEAR(middle.b, 1, 0.02F);
    EXPECT_EQ(At(half, 107, 50), engine::kBlack) << "half its size at half its life";
    // 61 frames outlast the life of 1 s, so nothing is left to draw.
    world().Run(31);
    EXPECT_EQ(Lit(drawing_->Capture()), 0);
}

}  // namespace
}  // namespace test
