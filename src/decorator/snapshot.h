#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}

namespace BackgroundMakerSnapshot {

/// Makes the end card's layout for the screen's class.
class BMSnapshotSpawner : public engine::Extends<BMSnapshotSpawner, engine::Component> {
public:
    static void Describe(engine::Type<BMSnapshotSpawner>& type);

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::Object> _canvas;
};

/// The picture of the room, fitted to its frame's height. It borrows the picture and lets go of it when the card
/// ends; the picture itself stays kept.
class BMSnapshotScreenshot : public engine::Extends<BMSnapshotScreenshot, engine::Component> {
public:
    static void Describe(engine::Type<BMSnapshotScreenshot>& type);
    void SetScreenshot();

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::ui::Image> _screenshotImage;
    engine::Ref<engine::Object> _screenshotFrame;
};

/// The end card: the picture of the room comes in, then Home leads back to the home screen.
class BMSnapshotManager : public engine::Extends<BMSnapshotManager, engine::Component> {
public:
    static void Describe(engine::Type<BMSnapshotManager>& type);
    void OnHomeButtonClick();

protected:
    void OnStart() override;

private:
    engine::Ref<BMSnapshotScreenshot> _screenshot;
    engine::Ref<engine::Object> _picture;
    engine::Ref<engine::Object> _homeButton;
};

}  // namespace BackgroundMakerSnapshot
