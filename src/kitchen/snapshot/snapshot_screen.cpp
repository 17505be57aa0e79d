/*
 * Builds the snapshot screen, runs its entrance and lets the player save the captured picture.
 * `SnapshotSpawner` makes the layout; `SnapshotManager::OnStart` then fits it, moves the pizza set
 * in, blocks input and starts the animator, whose finish callback opens input again. Two things
 * come from earlier play through `GameData`: `PizzaPad`, which is taken over once, and
 * `SnapshotScreenshot`, which the save button reads and which is released when the
 * `SnapshotScreenshot` component is destroyed. Fitting has to come before animating, because the
 * entrance takes the picture's current scale as its end value.
 */
#include "kitchen/snapshot/snapshot_screen.h"

#include <string>

#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "kitchen/game/game_data.h"
#include "kitchen/snapshot/play_next.h"
#include "kitchen/sound.h"
#include "phone/phone.h"
#include "shell/lifecycle/global_events.h"
#include "shell/utils/routines.h"
#include "shell/utils/screen.h"
#include "shell/utils/text.h"

namespace NewSnapshot {
namespace {

using engine::Vec3;
using kitchen::GameData;
namespace Utils = ZeluCore::Utils;

// The picture waits 0.5 s and moves for 0.5 s, so it lands 1 s after the entrance starts. It
// begins at 1.2 times its own scale and shrinks to it.
constexpr float kPictureDelay = 0.5F;
constexpr float kPictureSeconds = 0.5F;
constexpr float kPictureGrowth = 1.2F;
constexpr float kFlashSeconds = 0.5F;
constexpr float kFlashHold = 0.1F;
constexpr Vec3 kSetPosition{0, -60, 0};
constexpr float kSetScale = 0.8F;

}  // namespace

void SnapshotSpawner::Describe(engine::Type<SnapshotSpawner>& type) {
    type.Field("_canvas", &Self::_canvas).Field("layout", &Self::layout);
}

void SnapshotSpawner::OnCreated() {
    // The member `layout` has to be read here, since the local of the same name on the next line
    // hides it.
    const std::string path = Utils::ForScreen(layout);
    const auto layout = engine::Resources::Load<engine::Template>(path);
    if (!layout) {
        engine::log::Error("LoadFromResources: no layout at path[" + path + "]");
        return;
    }
    // With no `_canvas` set, the layout goes under the spawner's own object.
    engine::Instantiate(*layout, _canvas.Get() ? _canvas.Get() : &object());
}

void SnapshotManager::Describe(engine::Type<SnapshotManager>& type) {
    type.Field("_screenshot", &Self::_screenshot)
        .Field("_fitToScreen", &Self::_fitToScreen)
        .Field("_animator", &Self::_animator)
        .Field("_inputGroup", &Self::_inputGroup)
        .Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

// The three helpers are optional. Fitting comes first, so that the animator reads the fitted scale
// and not the one from the template.
void SnapshotManager::OnStart() {
    if (_fitToScreen) _fitToScreen->FitToScreen();
    if (_screenshot) _screenshot->SetScreenshot();
    auto* group = _inputGroup.Get();
    // Taps are held off without greying the buttons out.
    if (group) group->blocksRaycasts = false;
    // The callback holds its own `Ref` and tests it, because it runs after the entrance, when the
    // group may already be gone.
    engine::Ref<engine::ui::CanvasGroup> input = group;
    const auto allowInput = [input] {
        if (input) input->blocksRaycasts = true;
    };
    if (_animator) {
        _animator->Animate(allowInput);
    } else {
        // Without an animator nobody would call back, and the layout would stay blocked.
        allowInput();
    }
}

void SnapshotManager::OnHomeButtonClick() {
    engine::World::Current().scenes().Load("Home");
}

void SnapshotAnimator::Describe(engine::Type<SnapshotAnimator>& type) {
    type.Field("_playnextButtons", &Self::_playnextButtons)
        .Field("_screenshot", &Self::_screenshot)
        .Field("_screenshotButton", &Self::_screenshotButton)
        .Field("_homeButton", &Self::_homeButton)
        .Field("_playNextHeadline", &Self::_playNextHeadline)
        .Field("_whiteCover", &Self::_whiteCover);
}

// `From()` makes zero the start of the tween, so the object ends at whatever scale it had when
// this was called.
void SnapshotAnimator::AnimatePop(engine::Object& object, float delay) {
    object.SetActive(true);
    engine::Tween(object).Scale(Vec3(0, 0, 0)).From().Delay(delay);
}

// Hides the buttons and the headline, flashes the cover and flies the picture in; the pops are
// chained to the picture's landing. `onFinish` runs after the last pop, or at once when there is
// no picture to wait for.
void SnapshotAnimator::Animate(std::function<void()> onFinish) {
    for (const auto& button : _playnextButtons) {
        if (button) button->SetActive(false);
    }
    for (auto* hidden : {_screenshotButton.Get(), _homeButton.Get(), _playNextHeadline.Get()}) {
        if (hidden) hidden->SetActive(false);
    }
    StartRoutine(FlashWhiteCover());
    if (!_screenshot) {
        if (onFinish) onFinish();
        return;
    }
    engine::Object& picture = *_screenshot;
    // Read before the tween is made, as the start value is a multiple of it.
    const Vec3 scale = picture.transform().localScale();
    engine::Tween(picture)
        .Scale(scale * kPictureGrowth)
        .From()
        .Delay(kPictureDelay)
        .Over(kPictureSeconds)
        .With(engine::Ease::InOutSine);
    // Runs beside the scale tween with the same delay, length and easing, so both end together and
    // one `Then` is enough for the two. The start is the parent's origin and the end is the
    // picture's place in the layout.
    engine::Tween(picture)
        .MoveLocal(Vec3(0, 0, 0))
        .From()
        .Delay(kPictureDelay)
        .Over(kPictureSeconds)
        .With(engine::Ease::InOutSine)
        .Then([this, onFinish = std::move(onFinish)] {
            if (_playNextHeadline) AnimatePop(*_playNextHeadline, 0);
            // With three play-next buttons the pops start at 0.3, 0.6 and 0.9 s after the landing,
            // the screenshot button at 1.2 and the home button at 1.5; `onFinish` follows at 1.8.
            float d = kPopStep;
            for (const auto& button : _playnextButtons) {
                if (button) AnimatePop(*button, d);
                // Advances for an empty reference too, so a missing button leaves a gap in the
                // rhythm and the later ones keep their times.
                d += kPopStep;
            }
            if (_screenshotButton) AnimatePop(*_screenshotButton, d);
            if (_homeButton) AnimatePop(*_homeButton, d + kPopStep);
            Utils::SetTimer(*this, d + 2 * kPopStep, onFinish);
        });
}

// The hold decides how long the white is seen: the cover goes off after 0.1 s and one more frame,
// when the 0.5 s linear fade has run about a fifth of its way.
engine::Routine SnapshotAnimator::FlashWhiteCover() {
    if (!_whiteCover) co_return;
    if (auto* image = _whiteCover->Get<engine::ui::Image>()) image->SetColor(engine::kWhite);
    _whiteCover->SetActive(true);
    engine::Tween(*_whiteCover).Fade(0).Over(kFlashSeconds).With(engine::Ease::Linear);
    co_await engine::Seconds(kFlashHold);
    co_await engine::NextFrame();
    // Tested again because the cover may have been destroyed while the routine was waiting.
    if (_whiteCover) _whiteCover->SetActive(false);
}

void SnapshotFitToScreenLandscape::Describe(engine::Type<SnapshotFitToScreenLandscape>& type) {
    type.Field("_screenshot", &Self::_screenshot);
}

void SnapshotFitToScreenLandscape::FitToScreen() {
    if (Utils::GetScreenType() != ZeluCore::ScreenType::Wide || !_screenshot) return;
    constexpr float kSixteenByNine = 16.0F / 9;
    const float aspect = Utils::GetScreenAspectRatio();
    if (aspect >= kSixteenByNine - 0.01F) return;
    auto& transform = _screenshot->transform();
    transform.SetLocalScale(transform.localScale() * (aspect / kSixteenByNine * 0.95F));
}

void SnapshotFitToScreenPortrait::FitToScreen() {
    const auto type = Utils::GetScreenType();
    const float aspect = Utils::GetScreenAspectRatio();
    // Zero stands for "leave the canvas alone". Each limit lies 0.01 above the aspect it is
    // divided by, so screens close to that shape are not touched. A `Tall` screen of 0.6 gives 0.6
    // / 0.5625, about 1.067, and with the 1.03 below a reference width about 1.1 times as large.
    float factor = 0;
    if (type == ZeluCore::ScreenType::Tall && aspect > 0.5725F) factor = aspect / 0.5625F;
    if (type == ZeluCore::ScreenType::VeryTall && aspect > 0.47205356F) factor = aspect / 0.46205357F;
    if (factor == 0) return;
    if (auto* scaler = object().GetInParent<engine::ui::CanvasScaler>()) {
        scaler->referenceResolution.x *= factor * 1.03F;
        scaler->SetEnabled(false);
        scaler->SetEnabled(true);
    }
}

void SnapshotScreenshot::Describe(engine::Type<SnapshotScreenshot>& type) {
    type.Field("_screenshotImage", &Self::_screenshotImage).Field("_screenshotFrame", &Self::_screenshotFrame);
}

void SnapshotScreenshot::SetScreenshot() {
    engine::Object* set = GameData::PizzaPad.Get();
    // Cleared before the checks, so the set is handed over once: a second call finds null and does
    // nothing, even if the first had no image to put it beside.
    GameData::PizzaPad = nullptr;
    if (!set || !_screenshotImage || !_screenshotImage->parent()) return;
    // The parent comes first, because the sibling index, position and scale that follow all count
    // within the new parent.
    set->SetParent(_screenshotImage->parent());
    set->SetSiblingIndex(_screenshotImage->SiblingIndex() + 1);
    set->transform().SetLocalPosition(kSetPosition);
    set->transform().SetLocalScale(Vec3(kSetScale, kSetScale, kSetScale));
    set->SetActive(true);
}

// Drops the captured picture with the screen; from then on the save button has nothing to save.
void SnapshotScreenshot::OnDestroyed() {
    GameData::SnapshotScreenshot.reset();
}

void SnapshotCanvasesToggler::OnCreated() {
    _canvas = object().GetInParent<engine::ui::Canvas>();
    Listen(ZeluCore::GlobalEvents::OnCoreSceneOpen, [this](const std::string&) { Show(false); });
    Listen(ZeluCore::GlobalEvents::OnCoreSceneClose, [this](const std::string&) { Show(true); });
}

// Masks are switched along with the canvas. They are looked up at the first call, not at creation,
// and the list is then kept, so a mask added later is not switched.
void SnapshotCanvasesToggler::Show(bool shown) {
    if (!_masksFound && _canvas) {
        for (auto* mask : _canvas->object().GetAllInChildren<engine::ui::SoftMask>())
            _maskComponents.emplace_back(mask);
        // A flag of its own, since an empty list may also mean that the canvas has no masks, and
        // the search should not be repeated then.
        _masksFound = true;
    }
    // Masks destroyed since the search are skipped through their `Ref`.
    for (const auto& mask : _maskComponents) {
        if (mask) mask->SetEnabled(shown);
    }
    if (_canvas) _canvas->SetEnabled(shown);
}

void SnapshotSaveScreenshotButton::Describe(engine::Type<SnapshotSaveScreenshotButton>& type) {
    type.Field("_vIcon", &Self::_vIcon).Method("OnClick", &Self::OnClick);
}

void SnapshotSaveScreenshotButton::OnPointerClick(engine::ui::PointerEvent& /*event*/) {
    OnClick();
}

// Tells of success only after the photo is stored. If saving fails, the button stays as it was and
// can be pressed again.
void SnapshotSaveScreenshotButton::OnClick() {
    const auto& picture = GameData::SnapshotScreenshot;
    if (!picture || picture->Empty()) {
        engine::log::Error("GameData.SnapshotScreenshot is null!");
        return;
    }
    const auto png = engine::render::EncodePng(*picture);
    const std::string name = ZeluCore::Utils::GalleryPictureName();
    const auto saved = phone::Current().SavePhoto(name, std::string(png.begin(), png.end()));
    if (!saved) return;
    kitchen::sound::Play("Photo Saved");
    if (_vIcon && object().parent()) {
        // Position is noted before the change of parent and set again after it, so the tick does
        // not move. It has to leave the button, because a child would vanish when the button is
        // switched off below.
        const engine::Vec2 at = _vIcon->transform().position();
        _vIcon->SetParent(object().parent());
        _vIcon->transform().SetPosition(at);
        _vIcon->SetActive(true);
    }
    object().SetActive(false);
}

// Both abstract bases are added before the classes that extend them. `SnapshotPlayNextButton`,
// declared in `play_next.h`, is registered here as well.
void RegisterTypes() {
    engine::Registry::Add<SnapshotAnimatorBase>("SnapshotAnimatorBase");
    engine::Registry::Add<SnapshotFitToScreenBase>("SnapshotFitToScreenBase");
    engine::Registry::Add<SnapshotSpawner>("SnapshotSpawner");
    engine::Registry::Add<SnapshotManager>("SnapshotManager");
    engine::Registry::Add<SnapshotAnimator>("SnapshotAnimator");
    engine::Registry::Add<SnapshotFitToScreenLandscape>("SnapshotFitToScreenLandscape");
    engine::Registry::Add<SnapshotFitToScreenPortrait>("SnapshotFitToScreenPortrait");
    engine::Registry::Add<SnapshotScreenshot>("SnapshotScreenshot");
    engine::Registry::Add<SnapshotCanvasesToggler>("SnapshotCanvasesToggler");
    engine::Registry::Add<SnapshotSaveScreenshotButton>("SnapshotSaveScreenshotButton");
    engine::Registry::Add<SnapshotPlayNextButton>("SnapshotPlayNextButton");
}

}  // namespace NewSnapshot
