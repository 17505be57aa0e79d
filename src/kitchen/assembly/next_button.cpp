/*
 * Keeps the button's whole condition in one state string, which triggers change and which decides
 * the sprite, the animation and whether a press counts. A trigger sets the state at once and lets
 * the tween follow, so input obeys the new state while the button is still growing or shrinking. A
 * click that is accepted goes out through onClick.
 */
#include "kitchen/assembly/next_button.h"

#include "engine/animation/tween.h"
#include "kitchen/sound.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;

void NextButton::Describe(engine::Type<NextButton>& type) {
    type.Field("skipSprite", &Self::skipSprite)
        .Field("skipPressedSprite", &Self::skipPressedSprite)
        .Field("nextSprite", &Self::nextSprite)
        .Field("nextPressedSprite", &Self::nextPressedSprite)
        .Field("bakeSprite", &Self::bakeSprite)
        .Field("bakePressedSprite", &Self::bakePressedSprite)
        .Field("onClick", &Self::onClick)
        .Method("SetTrigger", &Self::SetTrigger);
}

void NextButton::OnCreated() {
    image_ = engine::Ref<engine::ui::Image>(object().GetInChildren<engine::ui::Image>(true));
    ShowFace(false);
}

void NextButton::SetTrigger(const std::string& trigger) {
    if (trigger == "Disappear") {
        // A repeated "Disappear" changes nothing and doesn't restart the shrinking.
        if (state_ == kHidden) return;
        state_ = kHidden;
        Tween(object()).Scale(0.0F).Over(0.3F).With(Ease::InBack);
    } else if (trigger == "SkipAppear") {
        Appear("skip");
    } else if (trigger == "NextAppear") {
        Appear("next");
    } else if (trigger == "BakeAppear") {
        Appear("bake");
    }
}

void NextButton::Appear(const std::string& state) {
    // Read before state_ is overwritten: a hidden button grows back to full size, while one
    // already shown only gives a short punch to mark its new face.
    const bool was_hidden = state_ == kHidden;
    state_ = state;
    ShowFace(false);
    if (was_hidden) {
        Tween(object()).Scale(1.0F).Over(0.5F).With(Ease::OutBack);
    } else {
        Tween(object()).PunchScale({0.15F, 0.15F, 0}, 6, 0.5F).Over(0.4F);
    }
}

void NextButton::ShowFace(bool pressed) {
    if (!image_) return;
    std::shared_ptr<const engine::Sprite> face;
    if (state_ == "next") {
        face = pressed ? nextPressedSprite : nextSprite;
    } else if (state_ == "bake") {
        face = pressed ? bakePressedSprite : bakeSprite;
    } else {
        face = pressed ? skipPressedSprite : skipSprite;
    }
    // A face with no sprite set leaves the current picture in place.
    if (face) image_->SetSprite(face);
}

void NextButton::OnPointerDown(engine::ui::PointerEvent&) {
    if (state_ == kHidden) return;
    ShowFace(true);
}

void NextButton::OnPointerUp(engine::ui::PointerEvent&) {
    ShowFace(false);
}

void NextButton::OnPointerClick(engine::ui::PointerEvent&) {
    // The state is already hidden during the 0.3 s of shrinking, so a quick second tap doesn't
    // invoke onClick again.
    if (state_ == kHidden) return;
    sound::Play("Ui_Click");
    onClick.Invoke();
}

}  // namespace kitchen
