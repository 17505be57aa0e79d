#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace BackgroundMaker {

enum class ButtonType;

/// Photographs the room without the interface. Camera: a white flash, then the picture drops in as a framed
/// preview to keep in the gallery or throw away. Home: the picture is kept privately for the end card and the
/// chef selection's pizzeria card.
class BackgroundMakerScreenshotManager : public engine::Extends<BackgroundMakerScreenshotManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerScreenshotManager>& type);

    inline static engine::Event<> OnTakeScreenshotAction;
    inline static engine::Event<> OnReturnFromScreenshotAction;

    void Init();
    void DownloadButton();
    void TrashButton();
    void PlayAginButton();
    const std::shared_ptr<const engine::render::Image>& Texture() const { return _texture; }

private:
    engine::Routine TakeScreenshot();
    engine::Routine FlashWhiteCover();
    void GameOver();
    void AnimateMaskOut();
    void FadeClickBlocker(bool value, float time);

    engine::Ref<engine::Object> _gUICanvas;
    engine::Ref<engine::ui::Image> _whiteCover;
    engine::Ref<engine::ui::Image> _clickBlocker;
    engine::Ref<engine::Object> _mask;
    engine::Ref<engine::ui::Image> _screenshot;
    engine::Ref<engine::ui::Button> _downloadButton;
    engine::Ref<engine::ui::Button> _trashButton;
    float _canvasMaskInitialYPosition = 0;
    std::shared_ptr<const engine::render::Image> _texture;
    bool _isGameOver = false;
};

/// Where the picture of the room is kept: the file store's private pictures, as PNG.
namespace Pictures {
bool SavePrivate(const engine::render::Image& image);
std::shared_ptr<const engine::render::Image> LoadPrivate();
}  // namespace Pictures

}  // namespace BackgroundMaker
