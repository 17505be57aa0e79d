#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RawImage;
class SoftMask;
}  // namespace engine::ui

namespace NewSnapshot {

class SnapshotManager;

/// Makes the snapshot layout of the current screen class under its canvas.
class SnapshotSpawner : public engine::Extends<SnapshotSpawner, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotSpawner>& type);
    engine::Ref<engine::Object> _canvas;
    /// The template of the layout, with "{screen}" for the name of the screen's class.
    std::string layout;

protected:
    void OnCreated() override;
};

/// Plays a screen's entrance and says once when the screen may take input again.
class SnapshotAnimatorBase : public engine::Extends<SnapshotAnimatorBase, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotAnimatorBase>& /*type*/) {}
    virtual void Animate(std::function<void()> onFinish) = 0;
};

/// Fits a layout to the screen's shape; called once before the entrance.
class SnapshotFitToScreenBase : public engine::Extends<SnapshotFitToScreenBase, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotFitToScreenBase>& /*type*/) {}
    virtual void FitToScreen() = 0;
};

/// The picture flies in from the middle, then the buttons pop in one after another.
class SnapshotAnimator : public engine::Extends<SnapshotAnimator, SnapshotAnimatorBase> {
public:
    static void Describe(engine::Type<SnapshotAnimator>& type);

    static constexpr float kPopStep = 0.3F;

    std::vector<engine::Ref<engine::Object>> _playnextButtons;
    engine::Ref<engine::Object> _screenshot;
    engine::Ref<engine::Object> _screenshotButton;
    engine::Ref<engine::Object> _homeButton;
    engine::Ref<engine::Object> _playNextHeadline;
    engine::Ref<engine::Object> _whiteCover;

    void Animate(std::function<void()> onFinish) override;
    /// Shows an object and grows it from nothing after `delay`.
    static void AnimatePop(engine::Object& object, float delay);

private:
    engine::Routine FlashWhiteCover();
};

/// On 16:9-ish wide screens a bit narrower than 16:9 the picture is made smaller, so that it keeps its margins.
class SnapshotFitToScreenLandscape : public engine::Extends<SnapshotFitToScreenLandscape, SnapshotFitToScreenBase> {
public:
    static void Describe(engine::Type<SnapshotFitToScreenLandscape>& type);
    engine::Ref<engine::Object> _screenshot;
    void FitToScreen() override;
};

/// On tall portrait screens the canvas's reference width grows with the screen.
class SnapshotFitToScreenPortrait : public engine::Extends<SnapshotFitToScreenPortrait, SnapshotFitToScreenBase> {
public:
    static void Describe(engine::Type<SnapshotFitToScreenPortrait>& /*type*/) {}
    void FitToScreen() override;
};

/// The end picture: the eaten pizza set, carried over from the eating scene.
class SnapshotScreenshot : public engine::Extends<SnapshotScreenshot, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotScreenshot>& type);
    engine::Ref<engine::Object> _screenshotImage;
    engine::Ref<engine::Object> _screenshotFrame;

    void SetScreenshot();

protected:
    void OnDestroyed() override;
};

/// Runs the snapshot screen's start.
class SnapshotManager : public engine::Extends<SnapshotManager, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotManager>& type);

    engine::Ref<SnapshotScreenshot> _screenshot;
    engine::Ref<SnapshotFitToScreenBase> _fitToScreen;
    engine::Ref<SnapshotAnimatorBase> _animator;
    /// Holds the layout's input off during the entrance.
    engine::Ref<engine::ui::CanvasGroup> _inputGroup;

    void OnHomeButtonClick();

protected:
    void OnStart() override;
};

/// Hides the screen while a framework scene lies over it.
class SnapshotCanvasesToggler : public engine::Extends<SnapshotCanvasesToggler, engine::Component> {
public:
    static void Describe(engine::Type<SnapshotCanvasesToggler>& /*type*/) {}

protected:
    void OnCreated() override;

private:
    void Show(bool shown);

    engine::ui::Canvas* _canvas = nullptr;
    std::vector<engine::Ref<engine::ui::SoftMask>> _maskComponents;
    bool _masksFound = false;
};

/// Saves the captured picture to the photo gallery, then shows a tick in its place.
class SnapshotSaveScreenshotButton : public engine::Extends<SnapshotSaveScreenshotButton, engine::Component>,
                                     public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<SnapshotSaveScreenshotButton>& type);
    engine::Ref<engine::Object> _vIcon;

    void OnClick();
    void OnPointerClick(engine::ui::PointerEvent& event) override;
};

void RegisterTypes();

}  // namespace NewSnapshot
