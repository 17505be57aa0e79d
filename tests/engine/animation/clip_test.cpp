/*
 * Tests clips from their text to the object they move. Parsing, curves and wrap modes are checked
 * on Clip itself; the other tests write clip files, load a scene with an Animation in it and run
 * frames of 1/60 s, then read positions, alphas and the calls Glass has noted. The frame count
 * ties each check to a time: Bowl already runs one frame, so a clip that plays automatically is
 * 1/60 s in when a test gets it. The last fixture turns to engine pictures, sprites and canvas
 * groups.
 */
#include "engine/animation/clip.h"

#include <gmock/gmock.h>

#include "engine/animation/animation.h"
#include "engine/animation/properties.h"
#include "engine/animation/register.h"
#include "engine/animation/tween.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "glass.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using engine::Animation;
using engine::Vec3;
using engine::animation::Clip;
using ::testing::ElementsAre;

constexpr float kNear = 1e-4F;

class Clips : public WorldTest {
protected:
    Clips() {
        engine::ui::RegisterTypes();
        engine::animation::RegisterTypes();
        Glass::Register();
        // Lets curves reach the field as Glass.fill, read and written through these two functions.
        engine::animation::Properties::Add<Glass>(
            "Glass", "fill", [](const Glass& glass) { return glass.fill; },
            [](Glass& glass, float value) { glass.fill = value; });
    }

    /// A bowl with a lid, playing the clip in `text` from a scene file.
    Animation& Bowl(std::string_view text, std::string_view extra = "") {
        // The text in extra goes straight behind the clip field, inside the component's braces, so
        // it has to be empty or start with a comma.
        Write("Anim/pour.clip", text);
        SetScenes({{"Kitchen", R"({"objects": [{"name": "Bowl", "components": [{"type": "Glass"},
            {"type": "Animation", "clip": "Anim/pour")" +
                                   std::string(extra) + R"(}],
            "children": [{"name": "Lid", "components": [{"type": "Glass"}]}]}]})"}});
        scenes().Load("Kitchen");
        world().Step();
        bowl = scenes().active().Root("Bowl");
        glass = bowl->Get<Glass>();
        return *bowl->Get<Animation>();
    }
    float X() const { return bowl->transform().localPosition().x; }

    // Null until Bowl runs, then they point into the scene it loaded last; each further call sets
    // them anew.
    engine::Object* bowl = nullptr;
    Glass* glass = nullptr;
};

TEST_F(Clips, CurvesInterpolateLinearlyConstantlyOrSmoothly) {
    const auto clip = Clip::Parse("Anim/mixed", R"({"curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 10], {"time": 2, "value": 20, "mode": "constant"}, [3, 0]]},
        {"property": "position.y", "interpolation": "smooth", "keys": [[0, 0], [1, 1]]},
        {"property": "scale.x", "keys": [{"time": 0, "value": 0, "mode": "smooth", "out": 3}, [1, 1]]},
        {"property": "rotation.z", "interpolation": "smooth", "keys": [[0, 0], [1, 10], [2, 30]]}]})");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "mixed");
    EXPECT_EQ(clip->length, 3) << "the last key's time";
    // Outside its keys the curve holds the first or last value: 0 at -1 and 0 at 5. The mode of a
    // key rules the span after it, so the key at 2 gives 20 up to the key at 3.
    const auto& linear = clip->curves[0];
    EXPECT_EQ(linear.Evaluate(-1), 0);
    EXPECT_EQ(linear.Evaluate(0.5F), 5);
    EXPECT_EQ(linear.Evaluate(2.9F), 20) << "constant holds until the next key";
    EXPECT_EQ(linear.Evaluate(5), 0);
    // Smooth step: 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(clip->curves[1].Evaluate(0.25F), 0.15625F, kNear) << "flat ends give a smooth step";
    // In the middle of the span the end value adds 0.5 and the outgoing slope 3 * 0.125 = 0.375,
    // together 0.875.
    EXPECT_NEAR(clip->curves[2].Evaluate(0.5F), 0.875F, kNear) << "a given tangent shapes the span";
    EXPECT_NEAR(clip->curves[3].Evaluate(1), 10, kNear);
    // The slope at the middle key is (30 - 0) / (2 - 0) = 15, which gives about 11.78 at 1.1. A
    // flat key would give 10.56, so the bound tells the two apart.
    EXPECT_GT(clip->curves[3].Evaluate(1.1F), 11.5F) << "an inner key takes its neighbours' slope of 15";
}

TEST_F(Clips, BrokenFilesAreErrorsNamingTheFileAndPlace) {
    ExpectError("clip [Anim/bad] curves[0]: unknown property [position.w]");
    ExpectError("clip [Anim/bad] curves[1].keys[1]: keys go in order of time");
    ExpectError("clip [Anim/bad] events[0]: an event is");
    // Curve 0 names no known property, curve 1 has its keys out of order and the event lacks a
    // method. A faulty curve is left out alone, and the messages count places as the file does.
    const auto clip = Clip::Parse("Anim/bad", R"({"length": 2, "curves": [
        {"property": "position.w", "keys": [[0, 1]]},
        {"property": "alpha", "keys": [[1, 1], [0, 0]]},
        {"property": "alpha", "keys": [[0, 1], [2, 0]]}],
        "events": [{"time": 1}]})");
    ASSERT_TRUE(clip) << "what can be read still loads";
    EXPECT_EQ(clip->curves.size(), 1U);
    ExpectError("clip [Anim/worse] : not a JSON object");
    EXPECT_FALSE(Clip::Parse("Anim/worse", "[1, 2"));
}

TEST_F(Clips, PlayAutomaticallySamplesTheObjectAndItsChildren) {
    auto& animation = Bowl(R"({"length": 1, "curves": [
        {"property": "position.x", "keys": [[0, 0], [1, 60]]},
        {"path": "Lid", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"property": "Glass.fill", "keys": [[0, 0], [1, 2]]},
        {"path": "Lid", "property": "active", "interpolation": "constant", "keys": [[0, 1], [0.51, 0]]}]})");
    EXPECT_TRUE(animation.IsPlaying("pour"));
    world().Run(29);
    EXPECT_NEAR(X(), 30, kNear) << "the first frame after loading sampled 1/60 s";
    EXPECT_NEAR(bowl->Find("Lid")->Get<Glass>()->CurrentAlpha(), 0.5F, kNear);
    EXPECT_NEAR(glass->fill, 1, kNear);
    EXPECT_TRUE(bowl->Find("Lid")->activeSelf());
    // Frame 31 is at 0.517 s and passes the key at 0.51. That key lies between two frames, so
    // rounding cannot move the switch to another one.
    world().Step();
    EXPECT_FALSE(bowl->Find("Lid")->activeSelf());
    world().Run(30);
    EXPECT_EQ(X(), 60);
    EXPECT_FALSE(animation.IsPlaying()) << "a clip played once stops at its end";
    world().Run(5);
    EXPECT_EQ(X(), 60) << "and its last values stay";
}

TEST_F(Clips, WrapModesPlaceTheTime) {
    Clip clip;
    clip.length = 2;
    using engine::animation::WrapMode;
    // Loop takes the remainder: 5 in a length of 2 is 1, and 4 is 0, not 2. PingPong runs back on
    // every second pass: 2.5 is 0.5 past the turn, so 2 - 0.5 = 1.5, and 4.5 is 0.5 into the third
    // pass.
    const struct {
        WrapMode wrap;
        double time, local;
    } cases[] = {
        {WrapMode::Once, 3, 2}, {WrapMode::ClampForever, -1, 0}, {WrapMode::Loop, 5, 1},
        {WrapMode::Loop, 4, 0}, {WrapMode::PingPong, 2.5, 1.5},  {WrapMode::PingPong, 4.5, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(clip.LocalTime(c.time, c.wrap), c.local) << engine::EnumName(c.wrap) << " " << c.time;
    }
}

TEST_F(Clips, FrameEventsFireOnceEachAlsoWhenAFrameJumpsOverSeveral) {
    auto& animation = Bowl(R"({"length": 0.5, "wrap": "loop", "events": [
        {"time": 0, "method": "Ring"}, {"time": 0.1, "method": "Note", "argument": 1},
        {"time": 0.11, "method": "Note", "argument": 2.0}, {"time": 0.5, "method": "Note", "argument": 3}]})");
    EXPECT_EQ(glass->rings, 1) << "an event at the start fires with the first frame";
    world().Run(5);
    EXPECT_THAT(glass->notes, ElementsAre(1)) << "6 frames reach exactly 0.1 s";
    // Frame 30 ends at 0.5 s, the end of one loop and the start of the next, so note 3 and the
    // ring at 0 both come in it.
    world().Run(24);
    EXPECT_THAT(glass->notes, ElementsAre(1, 2, 3));
    EXPECT_EQ(glass->rings, 2) << "each loop passes the start again";

    glass->notes.clear();
    animation.State("pour")->speed = 30;  // half a second a frame: a whole loop in one frame
    world().Step();
    EXPECT_THAT(glass->notes, ElementsAre(1, 2, 3));
    EXPECT_EQ(glass->rings, 3);
}

TEST_F(Clips, EachEventFiresOncePerLoopWhateverTheFrameStep) {
    // 120 frames are 2 s, so speed 3.7 plays 7.4 s: 0.2 is passed 8 times, from 0.2 to 7.2, and
    // 0.7 only 7 times, as 7.7 is not reached. Speeds 59 and 61 step just under and just over one
    // loop a frame, and 150 steps 2.5 loops.
    const struct {
        float speed;
        int first, second;  // passes of the events at 0.2 s and 0.7 s in 120 frames
    } cases[] = {{0.5F, 1, 1}, {1, 2, 2}, {3.7F, 8, 7}, {59, 118, 118}, {61, 122, 122}, {150, 300, 300}};
    for (const auto& c : cases) {
        auto& animation = Bowl(R"({"length": 1, "wrap": "loop", "events": [
            {"time": 0.2, "method": "Note", "argument": 1}, {"time": 0.7, "method": "Note", "argument": 2}]})",
                               R"(, "playAutomatically": false)");
        // The clip does not start by itself, so the frame Bowl runs cannot play part of it before
        // the speed is set.
        animation.State("pour")->speed = c.speed;
        animation.Play("pour");
        world().Run(120);
        EXPECT_EQ(std::count(glass->notes.begin(), glass->notes.end(), 1), c.first) << "speed " << c.speed;
        EXPECT_EQ(std::count(glass->notes.begin(), glass->notes.end(), 2), c.second) << "speed " << c.speed;
    }
}

TEST_F(Clips, PingPongPassesEachEventGoingAndComing) {
    Bowl(R"({"length": 1, "wrap": "pingPong", "events": [
        {"time": 0.25, "method": "Note", "argument": 1}, {"time": 1, "method": "Note", "argument": 2}]})");
    // With Bowl's frame this makes 2 s, there and back: 0.25, the turn at 1, and 0.25 again at
    // 1.75 s.
    world().Run(119);
    EXPECT_THAT(glass->notes, ElementsAre(1, 2, 1)) << "the turn at the end counts once";
}

TEST_F(Clips, EventsWithoutAReceiverAreErrorsAndTheClipPlaysOn) {
    auto& animation = Bowl(R"({"length": 1, "events": [{"time": 0.5, "method": "Missing"}]})");
    ExpectError("clip [pour] event [Missing]: no component of [Bowl] has that method");
    world().Run(30);
    EXPECT_TRUE(animation.IsPlaying());
    world().Run(40);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(Clips, PlayKeepsTheTimeStopRewindsAndSpeedZeroHolds) {
    Write("Anim/shake.clip", R"({"length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [1, 10]]}]})");
    auto& animation = Bowl(R"({"length": 3, "curves": [{"property": "position.x", "keys": [[0, 0], [3, 90]]}]})",
                           R"(, "clips": ["Anim/shake"], "playAutomatically": false)");
    EXPECT_FALSE(animation.IsPlaying());
    auto* pour = animation.State("pour");
    ASSERT_TRUE(pour);
    // A third of 3 s is 1 s, where x is 30. Each frame then adds 30 / 60 = 0.5.
    pour->SetNormalizedTime(1.0F / 3);
    animation.Play("pour");
    world().Step();
    EXPECT_NEAR(X(), 30.5F, kNear) << "plays on from the time set";
    animation.Play("pour");
    world().Step();
    EXPECT_NEAR(X(), 31, kNear) << "playing again does not rewind";
    pour->speed = 0;
    world().Run(10);
    EXPECT_NEAR(X(), 31, kNear);
    EXPECT_TRUE(animation.IsPlaying("pour"));

    // Starting another clip stops the first and rewinds it, while playing the same one again kept
    // its time.
    animation.Play("shake");
    EXPECT_FALSE(animation.IsPlaying("pour")) << "one clip at a time";
    EXPECT_EQ(pour->time(), 0);
    world().Run(30);
    EXPECT_NEAR(bowl->transform().localPosition().y, 5, kNear);
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    ExpectError("has no clip [nothing]");
    EXPECT_FALSE(animation.Play("nothing"));
}

TEST_F(Clips, ACrossFadeBlendsIntoTheNextClipAndStopsTheLast) {
    Write("Anim/right.clip", R"({"length": 2, "curves": [{"property": "position.x", "keys": [[0, 100]]}]})");
    auto& animation = Bowl(R"({"length": 2, "wrap": "loop", "curves": [{"property": "position.x", "keys": [[0, 0]]}]})",
                           R"(, "clips": ["Anim/right"])");
    animation.CrossFade("right", 0.5F);
    // Halfway through the fade both clips weigh half: (0 + 100) / 2 = 50. The first clip loops and
    // the second lasts 2 s, so neither ends by itself within the 0.5 s, and the first stops
    // because the fade is done.
    world().Run(15);
    EXPECT_NEAR(X(), 50, 1);
    EXPECT_TRUE(animation.IsPlaying("pour"));
    world().Run(15);
    EXPECT_EQ(X(), 100);
    EXPECT_FALSE(animation.IsPlaying("pour"));
    EXPECT_TRUE(animation.IsPlaying("right"));
}

TEST_F(Clips, InactiveObjectsDoNotAdvance) {
    auto& animation = Bowl(R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0], [1, 60]]}]})");
    bowl->SetActive(false);
    world().Run(100);
    bowl->SetActive(true);
    EXPECT_TRUE(animation.IsPlaying()) << "enabled again, it plays automatically";
    world().Step();
    // One frame before the pause and one after make 2 / 60 s, so x is 2: the time is kept, and the
    // 100 inactive frames do not count.
    EXPECT_NEAR(X(), 2, kNear);
}

// The engine's own pictures, groups and sprites answer clips and fades.
class EngineClips : public WorldTest {
protected:
    EngineClips() {
        engine::ui::RegisterTypes();
        engine::animation::RegisterTypes();
        // Both pictures have the same pixels and differ in name alone, so the test goes by name.
        for (const char* name : {"Pics/a", "Pics/b"}) {
            const auto png = engine::render::EncodePng(engine::render::Image(2, 2, engine::kWhite));
            Write(std::string(name) + ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        }
    }
};

TEST_F(EngineClips, ClipsSwapPicturesFillImagesAndTintSprites) {
    Write("Anim/show.clip", R"({"length": 1, "curves": [
        {"property": "Image.sprite", "keys": [[0, "Pics/a"], [0.5, "Pics/b"]]},
        {"property": "Image.fillAmount", "keys": [[0, 0], [1, 1]]},
        {"property": "color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Sprite", "property": "SpriteRenderer.sprite", "keys": [[0.25, "Pics/b"]]},
        {"path": "Sprite", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})");
    SetScenes({{"Kitchen", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas"}, {"type": "CanvasGroup"}], "children": [
        {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Animation", "clip": "Anim/show"}],
         "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]}]}]})"}});
    scenes().Load("Kitchen");
    // 30 frames reach exactly 0.5 s, so the picture key at 0.5 has to apply in the frame that
    // lands on it.
    world().Run(30);
    auto* fill = scenes().Find("Canvas/Fill");
    const auto* image = fill->Get<engine::ui::Image>();
    const auto* sprite = fill->Find("Sprite")->Get<engine::SpriteRenderer>();
    ASSERT_TRUE(image->sprite && sprite->sprite);
    EXPECT_EQ(image->sprite->name(), "Pics/b");
    EXPECT_EQ(sprite->sprite->name(), "Pics/b");
    EXPECT_NEAR(image->fillAmount, 0.5F, kNear);
    EXPECT_NEAR(image->color.g, 0.5F, kNear);
    EXPECT_NEAR(sprite->color.a, 0.5F, kNear);

    auto* canvas = scenes().Find("Canvas");
    engine::Tween(*canvas).Fade(0).Over(0.5F);
    // One frame more than the 0.5 s of the fade.
    world().Run(31);
    EXPECT_EQ(canvas->Get<engine::ui::CanvasGroup>()->alpha, 0) << "a canvas group fades";
}

}  // namespace
}  // namespace test
