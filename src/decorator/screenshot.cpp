/*
 * Captures the room with the interface hidden and sends the picture one of two ways. A Camera
 * click runs the flash, the preview and then the download or trash button; a Home click saves the
 * picture privately and stops there. Both ways share the TakeScreenshot routine, and _isGameOver
 * tells them apart. _texture holds the current capture from the end of the frame until the preview
 * has slid away.
 */
#include "decorator/screenshot.h"

#include <string>

#include "decorator/constants.h"
#include "decorator/toolbar.h"
#include "device/file_manager.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/graphics/screen_capture.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "phone/phone.h"
#include "shell/sound/sound.h"
#include "shell/utils/text.h"

namespace BackgroundMaker {
namespace {

constexpr float kDropSeconds = 0.5F;
constexpr float kBlockerAlpha = 0.5F;

using ZeluCore::sound::Play;

}  // namespace

// The result comes from asking the store whether it holds a picture under the fixed name, not from
// the save call itself.
bool Pictures::SavePrivate(const engine::render::Image& image) {
    auto* files = ZeluCore::FileManager::instance;
    if (!files) {
        engine::log::Error("SaveTexture: Failed! the file store is not running");
        return false;
    }
    // The file store lists the picture and forgets its older copy, so every later load shows this one.
    files->SaveTexture(BackgroundMakerConstants::SCREENSHOT_NAME, &image, true);
    return files->TextureExists(BackgroundMakerConstants::SCREENSHOT_NAME);
}

// Returns null when the store is not running, has no such picture, or hands back an empty pointer.
// Otherwise the result points at the sprite's image while sharing ownership of the whole sprite.
std::shared_ptr<const engine::render::Image> Pictures::LoadPrivate() {
    auto* files = ZeluCore::FileManager::instance;
    std::shared_ptr<const engine::Sprite> picture;
    if (!files || !files->TryLoadTexture(BackgroundMakerConstants::SCREENSHOT_NAME, picture) || !picture) {
        return nullptr;
    }
    // The pixels stay with the file store's copy, which the returned pointer keeps alive.
    return {picture, &picture->image()};
}

void BackgroundMakerScreenshotManager::Describe(engine::Type<BackgroundMakerScreenshotManager>& type) {
    type.Field("_gUICanvas", &Self::_gUICanvas)
        .Field("_whiteCover", &Self::_whiteCover)
        .Field("_clickBlocker", &Self::_clickBlocker)
        .Field("_mask", &Self::_mask)
        .Field("_screenshot", &Self::_screenshot)
        .Field("_downloadButton", &Self::_downloadButton)
        .Field("_trashButton", &Self::_trashButton)
        .Method("DownloadButton", &Self::DownloadButton)
        .Method("TrashButton", &Self::TrashButton)
        .Method("PlayAginButton", &Self::PlayAginButton);
}

void BackgroundMakerScreenshotManager::Init() {
    // The mask's place in the scene is its resting place, and AnimateMaskOut sends it back there.
    // It has to be read before the first preview moves the mask.
    if (_mask) _canvasMaskInitialYPosition = _mask->transform().localPosition().y;
    Listen(AnimatedButtonBase::OnButtonClickAction, [this](ButtonType type) {
        if (type == ButtonType::Home) GameOver();
        if (type == ButtonType::Camera) StartRoutine(TakeScreenshot());
    });
}

void BackgroundMakerScreenshotManager::GameOver() {
    // The flag is set before the routine starts because the routine reads it after its wait.
    // Nothing in this class clears it again.
    _isGameOver = true;
    StartRoutine(TakeScreenshot());
}

engine::Routine BackgroundMakerScreenshotManager::TakeScreenshot() {
    OnTakeScreenshotAction();
    Play("Take Screenshot");
    // The canvas is hidden and the world marked dirty before the wait, so the frame that ends is
    // one without the interface. Capturing earlier would leave the buttons in the picture.
    if (_gUICanvas) _gUICanvas->SetActive(false);
    engine::World::Current().SetDirty();
    co_await engine::EndOfFrame();
    _texture = std::make_shared<const engine::render::Image>(engine::ScreenCapture::Take(engine::World::Current()));
    // On the way out the canvas stays hidden and no preview is shown. An empty capture is not
    // saved, so it cannot replace an earlier picture.
    if (_isGameOver) {
        if (!_texture->Empty()) Pictures::SavePrivate(*_texture);
        co_return;
    }
    if (_gUICanvas) _gUICanvas->SetActive(true);
    if (_screenshot && !_texture->Empty()) {
        _screenshot->SetSprite(engine::Sprite::FromImage("Screenshot", _texture));
    }
    // The buttons and the drop wait for the whole flash, so the preview cannot be answered while
    // the screen is still white.
    co_await FlashWhiteCover();
    if (_downloadButton) _downloadButton->SetInteractable(true);
    if (_trashButton) _trashButton->SetInteractable(true);
    if (_mask) engine::Tween(*_mask).MoveLocalY(0).Over(kDropSeconds).With(engine::Ease::OutBack);
}

// Fades to white in 0.1 s, holds until 0.3 s, then fades back in another 0.1 s, about 0.4 s in
// all. The dark blocker starts to appear as the white begins to clear, so it is already coming in
// behind the flash.
engine::Routine BackgroundMakerScreenshotManager::FlashWhiteCover() {
    if (!_whiteCover) co_return;
    _whiteCover->object().SetActive(true);
    engine::Tween(*_whiteCover).Fade(1).Over(0.1F).With(engine::Ease::Linear);
    co_await engine::Seconds(0.3F);
    FadeClickBlocker(true, 0.5F);
    engine::Tween(*_whiteCover).Fade(0).Over(0.1F).With(engine::Ease::Linear);
    co_await engine::Seconds(0.1F);
    // One more frame passes before the cover is switched off, which leaves the tween room for its
    // last step.
    co_await engine::NextFrame();
    if (_whiteCover) _whiteCover->object().SetActive(false);
}

void BackgroundMakerScreenshotManager::FadeClickBlocker(bool value, float time) {
    if (!_clickBlocker) return;
    // The object must be active before it fades in. When fading out it is switched off only at the
    // end, so it stays visible until its alpha reaches zero.
    if (value) _clickBlocker->object().SetActive(true);
    engine::Ref<engine::ui::Image> blocker = _clickBlocker;
    engine::Tween(*_clickBlocker)
        .Fade(value ? kBlockerAlpha : 0.0F)
        .Over(time)
        .With(engine::Ease::Linear)
        .Then([blocker, value] {
            if (!value && blocker) blocker->object().SetActive(false);
        });
}

// Saves first and closes only on success. If the gallery refuses the picture, the buttons stay
// enabled and the preview stays up, so the player can try again or throw it away.
void BackgroundMakerScreenshotManager::DownloadButton() {
    if (!_texture || _texture->Empty()) return;
    const std::string name = ZeluCore::Utils::GalleryPictureName();
    const auto png = engine::render::EncodePng(*_texture);
    // The view points straight into the PNG buffer without copying it, so png has to outlive this
    // call.
    const auto saved =
        phone::Current().SavePhoto(name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!saved) return;
    Play("ButtonTap");
    if (_downloadButton) _downloadButton->SetInteractable(false);
    if (_trashButton) _trashButton->SetInteractable(false);
    AnimateMaskOut();
}

void BackgroundMakerScreenshotManager::TrashButton() {
    // Both buttons go off before the slide starts, so the picture cannot be downloaded or thrown
    // away a second time on its way out.
    if (_downloadButton) _downloadButton->SetInteractable(false);
    if (_trashButton) _trashButton->SetInteractable(false);
    AnimateMaskOut();
    Play("Trash");
}

void BackgroundMakerScreenshotManager::AnimateMaskOut() {
    if (!_mask) return;
    engine::Tween(*_mask)
        .MoveLocalY(_canvasMaskInitialYPosition)
        .Over(kDropSeconds)
        .With(engine::Ease::InBack)
        .Then([this] {
            _texture.reset();
            if (_screenshot) _screenshot->SetSprite(nullptr);
            FadeClickBlocker(false, 0.5F);
            OnReturnFromScreenshotAction();
        });
}

void BackgroundMakerScreenshotManager::PlayAginButton() {
    Play("ButtonTap");
    engine::World::Current().scenes().Load("Home");
}

}  // namespace BackgroundMaker
