/*
 * Loads a small scene with one play button and checks its picture, its click event and its press
 * animation. The fixture writes the picture and the scene, loads it and counts the clicks reported
 * by the static OnButtonClick event. The tests drive the button by calling the engine button's
 * Press or the pointer handlers directly, and step the world where a scale has to change over
 * frames.
 */
#include <gmock/gmock.h>

#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"
#include "engine/ui/selectable.h"
#include "hub/game_home_play_button.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::AF::ActionBar::GameHomePlayButton;

class PlayButton : public WorldTest {
protected:
    // The order matters: the types must be registered before the scene that names them loads, and
    // the picture must be on disk before the button looks for it.
    PlayButton() {
        engine::ui::RegisterTypes();
        ZeluCore::AF::ActionBar::RegisterTypes();
        // The built-in picture, as the bake makes it: a 2 x 2 picture will do.
        const auto png = engine::render::EncodePng(engine::render::Image(2, 2, engine::kWhite));
        Write("ZeluHome/GameHomePlayButton.png", std::string(png.begin(), png.end()));
        SetScenes({{"Home", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}], "children": [{"name": "Play", "components": [{"type": "RectTransform"},
            {"type": "Button", "transition": "None"},
            {"type": "ZeluCore::AF::ActionBar::GameHomePlayButton", "image": "Canvas/Play/Face"}],
            "children": [{"name": "Face", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})"}});
        scenes().Load("Home");
        world().Step();
        clicks = GameHomePlayButton::OnButtonClick.Add([this] { ++clicked; });
    }
    // The event is static and outlives the fixture, while the handler holds this; left in place,
    // it would be called on a destroyed object.
    ~PlayButton() override { GameHomePlayButton::OnButtonClick.Remove(clicks); }

    GameHomePlayButton& button() { return *scenes().FindObjectOfType<GameHomePlayButton>(); }
    engine::ui::Button& engineButton() { return *button().object().Get<engine::ui::Button>(); }

    int clicked = 0;
    engine::Event<>::Id clicks = 0;
};

TEST_F(PlayButton, ShowsItsBuiltInPictureAndIdles) {
    EXPECT_EQ(button().animation(), GameHomePlayButton::kIdle);
    const auto* face = scenes().Find("Canvas/Play/Face")->Get<engine::ui::Image>();
    // The scene gives Face an Image without a sprite, so a sprite here was put in by the button.
    // Its 2 x 2 size matches the PNG from the constructor.
    ASSERT_TRUE(face->sprite);
    EXPECT_EQ(face->sprite->size(), engine::Vec2(2, 2));
}

TEST_F(PlayButton, CountsOneClickPerShowing) {
    // Both references are taken while the button is showing, so nothing has to be looked up after
    // Hide makes the object inactive.
    GameHomePlayButton& play = button();
    engine::ui::Button& tap = engineButton();
    tap.Press();
    tap.Press();
    EXPECT_EQ(clicked, 1);
    play.Hide();
    EXPECT_FALSE(play.object().activeSelf());
    play.SetVisible(true);
    tap.Press();
    EXPECT_EQ(clicked, 2) << "showing again re-arms the click";
}

TEST_F(PlayButton, SquashesWhilePressedAndBreathesWhenLetGo) {
    engine::ui::PointerEvent event;
    button().OnPointerDown(event);
    // The state changes within the call, with no frame in between; the scale follows over the next
    // frames.
    EXPECT_EQ(button().animation(), GameHomePlayButton::kPressed);
    world().Run(10);
    const auto squashed = scenes().Find("Canvas/Play/Face")->transform().localScale();
    // Squashing lowers the height and widens the face at the same time, hence the opposite checks
    // on y and x.
    EXPECT_LT(squashed.y, 1);
    EXPECT_GT(squashed.x, 1);
    button().OnPointerUp(event);
    EXPECT_EQ(button().animation(), GameHomePlayButton::kIdle);
    world().Run(60);
    EXPECT_GT(scenes().Find("Canvas/Play/Face")->transform().localScale().y, 1) << "breathing in";
}

}  // namespace
}  // namespace test
