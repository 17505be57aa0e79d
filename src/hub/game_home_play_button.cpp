/*
 * Runs a play button that breathes while idle, squashes under the pointer and reports one click
 * per showing. Show resets the click guard, sets the picture and starts the idle animation; the
 * pointer handlers then switch between the idle and pressed animations. Both animations go through
 * SetAnimation, which swaps the sprite and the scale tween together.
 */
#include "hub/game_home_play_button.h"

#include "engine/animation/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "shell/utils/resources.h"

namespace ZeluCore::AF::ActionBar {
namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec3;

constexpr float kBreath = 1.06F;
constexpr float kBreathSeconds = 0.7F;
// Pressed, the button grows 8% wider and 10% flatter.
constexpr Vec3 kSquash{1.08F, 0.9F, 1};

}  // namespace

void GameHomePlayButton::Describe(engine::Type<GameHomePlayButton>& type) {
    type.Field("image", &Self::image).Field("pressedSprite", &Self::pressedSprite);
}

void GameHomePlayButton::OnCreated() {
    if (auto* button = object().Get<engine::ui::Button>()) Listen(button->onClick.listeners, [this] { OnClick(); });
}

void GameHomePlayButton::OnStart() {
    // Until the hub shows it, the button stands in the home scene by itself.
    Show();
}

void GameHomePlayButton::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void GameHomePlayButton::Show() {
    // Lets the button be clicked again; OnClick ignores further clicks until the next Show.
    didClick_ = false;
    SetImage();
    object().SetActive(true);
    SetAnimation(kIdle);
}

void GameHomePlayButton::Hide() {
    object().SetActive(false);
}

void GameHomePlayButton::SetImage() {
    // Loaded once and kept, as SetAnimation also needs it to put the normal picture back after a
    // press.
    if (!picture_) picture_ = Utils::LoadFromResources<engine::Sprite>(kBuiltInPicture);
    if (auto* picture = image.Get(); picture && picture_) picture->SetSprite(picture_);
}

void GameHomePlayButton::OnPointerDown(engine::ui::PointerEvent&) {
    SetAnimation(kPressed);
}

void GameHomePlayButton::OnPointerUp(engine::ui::PointerEvent&) {
    SetAnimation(kIdle);
}

void GameHomePlayButton::OnClick() {
    if (didClick_) return;
    didClick_ = true;
    OnButtonClick();
}

void GameHomePlayButton::SetAnimation(const std::string& name) {
    animation_ = name;
    // Without an image, the component's own object is scaled instead.
    engine::Object& face = image ? image->object() : object();
    // The old tween must end first, or the breath and the squash would both drive the same scale.
    engine::StopTweens(face);
    if (name == kPressed) {
        // With no pressed sprite set, the normal picture stays and only the squash shows the
        // press.
        if (image && pressedSprite) image->SetSprite(pressedSprite);
        Tween(face).Scale(kSquash).Over(0.08F).With(Ease::OutQuad);
        return;
    }
    if (image && picture_) image->SetSprite(picture_);
    // Back from a press with a springy overshoot, then a slow breath, bigger and smaller.
    Tween(face).Scale(1).Over(0.4F).With(Ease::OutElastic).Then([&face] {
        Tween(face).Scale(kBreath).Over(kBreathSeconds).With(Ease::InOutSine).Loop(-1, engine::LoopMode::Yoyo);
    });
}

void RegisterTypes() {
    engine::Registry::Add<GameHomePlayButton>("ZeluCore::AF::ActionBar::GameHomePlayButton");
}

}  // namespace ZeluCore::AF::ActionBar
