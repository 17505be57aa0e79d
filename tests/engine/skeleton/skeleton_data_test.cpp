/*
 * Loads small rigs through the resource system and checks what comes out: names resolved to
 * indices, pictures packed on one atlas page, events, and the quads of the setup pose. The tests
 * get the shared rig data from the fixture's Rig(), which gives null when loading fails, and wrap
 * it in a Skeleton where posing or skins matter. Two tests change the files under root() first, so
 * there the order of writing, unloading, prefetching and deleting decides what a load sees.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/graphics/sprite.h"
#include "engine/skeleton/skeleton.h"
#include "rig_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using engine::Vec2;
using engine::skeleton::Skeleton;
using engine::skeleton::Skin;

using SkeletonData = RigTest;

TEST_F(SkeletonData, LoadsWithItsNamesPicturesAndSetupPose) {
    const auto rig = Rig();
    ASSERT_TRUE(rig);
    // Lookups by name give an index, and -1 for a name the rig does not have. FindAttachment takes
    // the same slot index further down.
    EXPECT_EQ(rig->FindBone("arm"), 1);
    EXPECT_EQ(rig->FindSlot("front"), 1);
    EXPECT_EQ(rig->FindBone("leg"), -1);
    ASSERT_TRUE(rig->FindSkin("green"));
    // Compared by address: the skin found as "default" is the very object defaultSkin() refers to,
    // not a copy.
    EXPECT_EQ(rig->FindSkin("default").get(), &rig->defaultSkin());
    EXPECT_FALSE(rig->FindSkin("purple"));
    EXPECT_FLOAT_EQ(rig->Duration("Turn"), 1);
    EXPECT_FLOAT_EQ(rig->Duration("Wave"), 0.5F) << "the last key, when the file gives no duration";
    ASSERT_TRUE(rig->FindEvent("Step"));
    EXPECT_EQ(rig->FindEvent("Step")->intValue, 3);
    // Both keys are of the same kind of event; the first leaves the integer out and gets the
    // event's 3, the second overrides it with 7.
    const auto& events = rig->FindAnimation("Turn")->events;
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].data.intValue, 3) << "the event's default";
    EXPECT_EQ(events[1].data.intValue, 7) << "the key's own value";
    EXPECT_EQ(events[1].data.stringValue, "tap");

    // Every picture is on the one page, where its region says.
    const auto& atlas = *rig->atlas;
    const auto* blue = atlas.FindRegion("blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->width, 2);
    // The green picture counts too, although only a skin that is not shown in the setup pose uses
    // it.
    EXPECT_EQ(atlas.regions().size(), 3U);
    const auto& page = atlas.page()->image();
    // Index 2 is the blue byte and index 0 the red one. The offset of 1 picks the last column of
    // the two-pixel-wide picture, so the region must cover the picture to its far edge.
    EXPECT_EQ(page.At(blue->x + 1, blue->y + 1)[2], 255);
    EXPECT_EQ(page.At(blue->x + 1, blue->y + 1)[0], 0);

    Skeleton skeleton(rig);
    skeleton.UpdateWorldTransform();
    const auto& quads = skeleton.Quads();
    ASSERT_EQ(quads.size(), 2U) << "both setup attachments show";
    // The red picture is centred on the root. The blue one has its pivot at its bottom left corner, on the arm's
    // joint; the arm's quarter turn swings the picture's right edge up, so that it lies above the joint, to the left.
    EXPECT_EQ(quads[0].corners[0], Vec2(-2, -1));
    // Before the turn the 2 x 2 picture has its corners at (0,0), (2,0), (2,2) and (0,2) from the
    // joint. A quarter turn maps (x,y) to (-y,x), giving (0,0), (0,2), (-2,2) and (-2,0); adding
    // the joint at (10,0) gives these four, in the same order.
    const Vec2 corners[] = {{10, 0}, {10, 2}, {8, 2}, {8, 0}};
    for (int i = 0; i < 4; ++i) {
        // The rotation goes through floating-point sines and cosines, so the corners are compared
        // with a tolerance.
        EXPECT_NEAR(quads[1].corners[i].x, corners[i].x, 1e-4) << i;
        EXPECT_NEAR(quads[1].corners[i].y, corners[i].y, 1e-4) << i;
    }
}

TEST_F(SkeletonData, ACompositeSkinSwapsAttachmentsAndGivesThemBack) {
    const auto rig = Rig();
    ASSERT_TRUE(rig);
    Skeleton skeleton(rig);
    // Kept as a pointer, so that the end of the test can tell that the very same attachment came
    // back.
    const auto* red = skeleton.FindAttachment(0, "body");
    auto composite = std::make_shared<Skin>("Mixed");
    // The composite gets only the green skin's entries. Slot 1 has none there, so its lookup has
    // to go on to the default skin.
    composite->Add(*rig->FindSkin("green"));
    skeleton.SetSkin(composite);
    EXPECT_EQ(skeleton.FindAttachment(0, "body")->region->name, "green");
    EXPECT_EQ(skeleton.FindAttachment(1, "hand")->region->name, "blue") << "the rest from the default skin";
    // The skeleton is not given the skin again: it shares the composite, and its next lookup must
    // already see that the entry is gone and fall back to the default skin.
    composite->Remove(*rig->FindSkin("green"));
    EXPECT_EQ(skeleton.FindAttachment(0, "body"), red);
}

TEST_F(SkeletonData, IsReadAheadOnAWorkerWithItsPicturesPackedThere) {
    const auto batch = engine::Resources::StartPrefetch({"Rig/rig"});
    engine::Resources::Keep(*batch);
    // With the sources deleted after Keep, a later read from disk could not succeed, so the checks
    // below pass only if the rig and its pictures were already in memory.
    std::filesystem::remove(root() / "Rig/rig.skeleton");
    std::filesystem::remove(root() / "Rig/blue.png");
    const auto rig = Rig();
    ASSERT_TRUE(rig) << "the prefetch read it";
    const auto* blue = rig->atlas->FindRegion("blue");
    ASSERT_TRUE(blue);
    EXPECT_EQ(rig->atlas->page()->image().At(blue->x, blue->y)[2], 255);
}

TEST_F(SkeletonData, BrokenFilesAreErrorsNamingTheFileAndThePlace) {
    struct Case {
        // Views onto string literals, which live as long as the program.
        std::string_view text, complaint;
    };
    const Case cases[] = {
        {R"({"bones": [{"name": "root"})", "Rig/broken"},  // cut short
        {R"({"bones": [{"name": "root", "parent": "hip"}]})", "no bone [hip]"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root", "attachment": "cup"}]})",
         "no skin has the attachment [cup]"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root"}],
             "skins": {"default": {"b": {"cup": {}}}}})",
         "no slot [b]"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root", "attachment": "cup"}],
             "skins": {"default": {"a": {"cup": {}}}}})",
         "the picture [Rig/cup] is missing"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root", "attachment": "cup"}],
             "skins": {"default": {"a": {"cup": {"region": "garbled"}}}}})",
         "the picture [Rig/garbled] can't be read"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root"}],
             "skins": {"default": {"a": {"red": {}}}},
             "animations": {"Go": {"slots": {"a": {"attachment": [[0, "blue"]]}}}}})",
         "no skin has the attachment [blue]"},
        {R"({"bones": [{"name": "root"}], "animations": {"Go": {"events": [[0, "Boom"]]}}})", "no event [Boom]"},
        {R"({"bones": [{"name": "root"}], "animations": {"Go": {"bones": {"root": {"rotation": [[0, 0, "wobbly"]]}}}}})",
         "unknown curve [wobbly]"},
        {R"({"bones": [{"name": "root"}], "animations": {"Go": {"bones": {"root": {"rotation": [[1, 0], [0, 5]]}}}}})",
         "comes before"},
        {R"({"bones": [{"name": "root"}], "mixes": [{"from": "Go", "to": "Stop"}]})", "no animation [Go]"},
    };
    // Starts like a PNG, so the file exists but cannot be decoded; that keeps "can't be read"
    // apart from the "is missing" case.
    Write("Rig/garbled.png", "\x89PNG and then nothing like a picture");
    for (const auto& [text, complaint] : cases) {
        SCOPED_TRACE(text);
        Write("Rig/broken.skeleton", text);
        // All cases reuse one path, so what the previous case loaded is dropped before the new
        // text is read.
        engine::Resources::Unload();
        ExpectError("Rig/broken");
        EXPECT_FALSE(Rig("Rig/broken"));
        // Stops here when nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(LoggedErrors().empty());
        EXPECT_THAT(LoggedErrors().back(), ::testing::HasSubstr(std::string(complaint)));
    }
}

}  // namespace
}  // namespace test
