/*
 * Moves between small scenes, written as JSON strings, through the ScreenLoader and checks which
 * scene is active, where the screens stand and which events were raised. The loader is made by the
 * "Start" scene and reached through its static instance, also after that scene is gone. A move is
 * requested first and carried out over the following frames, so the tests run the world before
 * they check. The fixture records the loader's start and end callbacks as strings, which lets a
 * test compare their order and number.
 */
#include <gmock/gmock.h>

#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "shell/scenes/screen_loader.h"
#include "shell_fixture.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::ScreenLoader;
using ZeluCore::ScreenTransition;
using ZeluCore::ScreenTransitionDirection;

// The marker becomes the name of the canvas's one child, so Screen("AScreen") is found at
// "Canvas/AScreen". It is pasted into the JSON unescaped and must be a plain name. The child's
// anchors stretch it over the whole canvas.
std::string Screen(std::string_view marker) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
        "children": [{"name": ")" +
           std::string(marker) + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})";
}

/// A screen drawn through its scene's camera.
std::string CameraScreen(std::string_view marker) {
    // The canvas refers to its camera by name. Two loaded copies of this scene thus hold two
    // cameras with the same name and tag, which the camera test below relies on.
    return R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas",
            "renderMode": "ScreenSpaceCamera", "worldCamera": "Main Camera"}],
        "children": [{"name": ")" +
           std::string(marker) + R"(", "components": [{"type": "RectTransform"}]}]}]})";
}

class SceneLoader : public ShellTest {
protected:
    SceneLoader() {
        const std::string loader =
            R"({"objects": [{"name": "Loader", "components": [{"type": "ZeluCore::ScreenLoader"}]},
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [{"name": "StartScreen", "components": [{"type": "RectTransform"}]}]}]})";
        // The position in this list is the build index: Start is 0, A 1, B 2, C 3. The tests that
        // move by number, and the side a slide comes from, depend on this order.
        SetScenes({{"Start", loader},
                   {"A", Screen("AScreen")},
                   {"B", Screen("BScreen")},
                   {"C", Screen("CScreen")},
                   {"Bare", R"({"objects": []})"},
                   {"Camera", CameraScreen("CameraScreen")}});
        scenes().Load("Start");
        world().Step();
        starts = ScreenLoader::OnStartLoadingScreenCallback.Add([this](engine::Object*) { events.push_back("start"); });
        ends = ScreenLoader::OnEndLoadingScreenCallback.Add([this](engine::Object* carried) {
            // The carried object may be null, which is recorded as "end:none".
            events.push_back(std::string("end:") + (carried ? carried->name() : "none"));
        });
    }
    // The callbacks are static and the handlers capture this fixture, so they must be gone before
    // it is destroyed.
    ~SceneLoader() override {
        ScreenLoader::OnStartLoadingScreenCallback.Remove(starts);
        ScreenLoader::OnEndLoadingScreenCallback.Remove(ends);
    }
    ScreenLoader& loader() { return *ScreenLoader::instance; }
    // The screen must be loaded, as the result of Find is used unchecked. 0 is the resting place,
    // a positive value lies to the right of it.
    float X(std::string_view path) { return scenes().Find(path)->transform().localPosition().x; }

    std::vector<std::string> events;
    engine::Event<engine::Object*>::Id starts = 0, ends = 0;
};

// The request for B comes while the move to A is under way and is dropped, not queued, so there is
// one end event and A stays active.
TEST_F(SceneLoader, APlainMoveEndsOnceAfterTheSceneIsActiveAndDropsALaterRequest) {
    EXPECT_EQ(loader().Progress(), 0);
    engine::Object& pizza = engine::Object::Create("Pizza");
    // Without this the object would go away with the "Start" scene before the loader could hand it
    // over.
    scenes().KeepAcrossLoads(pizza);
    loader().MoveToScene("A", ScreenTransitionDirection::Right, 0, ScreenTransition::None, &pizza);
    loader().MoveToScene("B", ScreenTransitionDirection::Right);
    EXPECT_TRUE(loader().IsLoadingScreen());
    world().Run(3);
    EXPECT_EQ(scenes().active().name(), "A");
    EXPECT_FALSE(loader().IsLoadingScreen());
    // A move without a transition raises no start event; a slide raises both, as the next test
    // shows.
    EXPECT_THAT(events, testing::ElementsAre("end:Pizza"));
    EXPECT_EQ(loader().objectToMove(), nullptr) << "handed over";
    EXPECT_EQ(scenes().Find("Canvas/StartScreen"), nullptr) << "the old screen went";
    EXPECT_EQ(loader().currentCanvas()->sortingOrder, -1) << "lowered by one, with no raise to undo";
}

TEST_F(SceneLoader, ASlideFollowsTheBuildIndicesAndLastsItsDuration) {
    loader().MoveToScene(2, 0, ScreenTransition::None);  // to B
    world().Run(3);
    loader().MoveToScene(3, 0.5F, ScreenTransition::Slide);  // to C, whatever the direction
    world().Run(2);
    ASSERT_EQ(scenes().active().name(), "C");
    EXPECT_GT(X("Canvas/CScreen"), 0) << "comes in from the right";
    EXPECT_LT(X("Canvas/BScreen"), 0) << "the old one leaves to the left";
    // B's canvas was left at -1 by its own plain move, so 0 is enough to lie above it.
    EXPECT_EQ(scenes().Find("Canvas/CScreen")->parent()->Get<engine::ui::Canvas>()->sortingOrder, 0)
        << "above the old one";
    // At 60 frames a second the slide of 0.5 s takes 30 frames. After 2 + 26 = 28 it must still be
    // running, and after 34 it must be over.
    world().Run(26);
    EXPECT_TRUE(loader().IsLoadingScreen());
    world().Run(6);
    EXPECT_FALSE(loader().IsLoadingScreen());
    EXPECT_FLOAT_EQ(X("Canvas/CScreen"), 0);
    EXPECT_EQ(scenes().Find("Canvas/BScreen"), nullptr);
    EXPECT_THAT(events, testing::ElementsAre("end:none", "start", "end:none"));

    // From index 3 to 2 the step is downwards, which mirrors the sides.
    loader().MoveToScene(2, 0.5F, ScreenTransition::Slide, nullptr);  // back to B
    world().Run(2);
    EXPECT_LT(X("Canvas/BScreen"), 0) << "to a lower index it comes in from the left";
}

// A child presses home while the new screen is still sliding in: that scene goes before the slide ends, and the
// loader must still take the next move.
TEST_F(SceneLoader, ASlideCutShortByADirectLoadStillEnds) {
    loader().MoveToScene(3, 0.5F, ScreenTransition::Slide);
    world().Run(5);
    ASSERT_EQ(scenes().active().name(), "C");
    // Goes past the loader and removes both screens after 5 of the slide's 30 frames.
    scenes().Load("A");
    world().Run(3);
    ASSERT_EQ(scenes().active().name(), "A");
    // If this flag stayed set, the move to B below would be dropped like a request made during a
    // load.
    EXPECT_FALSE(loader().IsLoadingScreen());
    loader().MoveToScene("B", ScreenTransitionDirection::Right);
    world().Run(3);
    EXPECT_EQ(scenes().active().name(), "B");
}

TEST_F(SceneLoader, ACameraCanvasIsLentTheNewScenesCameraWhileItSlidesOut) {
    loader().MoveToScene("Camera", ScreenTransitionDirection::Right);
    world().Run(3);
    // Moves from the scene to a second copy of itself, so two canvases that draw through a camera
    // are loaded during the slide.
    loader().MoveToScene("Camera", ScreenTransitionDirection::Left, 0.5F, ScreenTransition::Slide);
    world().Run(2);
    // Gathers the canvases from the roots of the loaded scenes. A search by path would not do,
    // since both copies have the same names.
    const auto canvases = [&] {
        std::vector<engine::ui::Canvas*> found;
        for (const engine::Scene* scene : scenes().loaded()) {
            for (const auto& root : scene->roots()) {
                if (auto* canvas = root->Get<engine::ui::Canvas>()) found.push_back(canvas);
            }
        }
        return found;
    }();
    ASSERT_EQ(canvases.size(), 2U) << "the old screen stays while the new one slides in";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const auto* canvas : canvases) EXPECT_EQ(canvas->worldCamera.Get(), camera);
}

// The request is refused before anything starts: no event is raised and the loader stays free.
TEST_F(SceneLoader, ASceneWithoutACanvasCannotBeLeft) {
    scenes().Load("Bare");
    world().Step();
    loader().MoveToScene("A", ScreenTransitionDirection::Right);
    world().Run(3);
    EXPECT_EQ(scenes().active().name(), "Bare");
    EXPECT_FALSE(loader().IsLoadingScreen());
    EXPECT_TRUE(events.empty());
}

// The first hook runs before the load and the second replaces it, so with both given the app stays
// in "Start". Without hooks the scene is really loaded.
TEST_F(SceneLoader, GameplayScenesStartFromTheLoaderWithTheirHooks) {
    std::vector<std::string> steps;
    ZeluCore::Utils::TryLoadGameplayScene(
        "A", [&] { steps.push_back("before"); }, [&] { steps.push_back("instead"); });
    world().Run(2);
    EXPECT_THAT(steps, testing::ElementsAre("before", "instead"));
    EXPECT_EQ(scenes().active().name(), "Start");
    ZeluCore::Utils::TryLoadGameplayScene("B");
    world().Run(2);
    EXPECT_EQ(scenes().active().name(), "B");
}

}  // namespace
}  // namespace test
