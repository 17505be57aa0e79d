/*
 * Builds the end card and shows the saved picture of the room on it. The spawner instantiates the
 * layout that matches the screen type; the manager then loads the private picture into
 * GameData::SnapshotScreenshot, has BMSnapshotScreenshot display it, and animates the picture and
 * the home button. That static slot is the link between the two, so it must be filled before
 * SetScreenshot runs. It is emptied when the screenshot component is destroyed.
 */
#include "decorator/snapshot.h"

#include <string>

#include "decorator/screenshot.h"
#include "engine/animation/tween.h"
#include "engine/core/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "kitchen/game/game_data.h"
#include "shell/utils/resources.h"
#include "shell/utils/routines.h"
#include "shell/utils/screen.h"
#include "shell/utils/session.h"

namespace BackgroundMakerSnapshot {
namespace {
constexpr float kEntranceDelay = 0.5F;
constexpr float kEntranceSeconds = 0.5F;
constexpr float kEntranceScale = 1.2F;
}  // namespace

void BMSnapshotSpawner::Describe(engine::Type<BMSnapshotSpawner>& type) {
    type.Field("_canvas", &Self::_canvas);
}

void BMSnapshotSpawner::OnCreated() {
    std::string type;
    // Finds the enum name whose value equals the current screen type. That name becomes the end of
    // the resource path, so renaming a ScreenType entry also changes which layout is looked up.
    for (const auto& [name, value] : EnumNames(ZeluCore::ScreenType{})) {
        if (value == ZeluCore::Utils::GetScreenType()) type = name;
    }
    const auto layout = ZeluCore::Utils::LoadFromResources<engine::Template>("BMSnapshot/BMSnapshot_" + type);
    // Without a layout or a canvas nothing is made.
    if (layout && _canvas) engine::Instantiate(*layout, _canvas.Get());
}

void BMSnapshotScreenshot::Describe(engine::Type<BMSnapshotScreenshot>& type) {
    type.Field("_screenshotImage", &Self::_screenshotImage).Field("_screenshotFrame", &Self::_screenshotFrame);
}

void BMSnapshotScreenshot::SetScreenshot() {
    const auto& picture = kitchen::GameData::SnapshotScreenshot;
    if (!picture) {
        engine::log::Error("GameData.SnapshotScreenshot is null!");
        return;
    }
    if (!_screenshotImage || !_screenshotFrame) return;
    _screenshotImage->SetSprite(engine::Sprite::FromImage("MyPizzeriaScreenshot", picture));
    // The image takes its native size first, and the scale below then fits that to the frame's
    // height. With a frame 600 high and a picture 1200 high, the scale is 600 / 1200 = 0.5. The
    // same factor goes on both axes, which keeps the proportions; the frame's width plays no part.
    _screenshotImage->SetNativeSize();
    const float frame = static_cast<engine::RectTransform&>(_screenshotFrame->transform()).size().y;
    const float scale = frame / static_cast<float>(picture->height);
    _screenshotImage->transform().SetLocalScale({scale, scale, 1});
}

void BMSnapshotScreenshot::OnDestroyed() {
    // The slot lets go; the picture stays kept for the chef selection's card.
    kitchen::GameData::SnapshotScreenshot.reset();
}

void BMSnapshotManager::Describe(engine::Type<BMSnapshotManager>& type) {
    type.Field("_screenshot", &Self::_screenshot)
        .Field("_picture", &Self::_picture)
        .Field("_homeButton", &Self::_homeButton)
        .Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

void BMSnapshotManager::OnStart() {
    ZeluCore::Utils::OnGamePlaySessionEnded();
    // When loading fails the slot keeps what it had. If that is nothing, SetScreenshot logs its
    // own error and leaves the image alone.
    if (auto picture = BackgroundMaker::Pictures::LoadPrivate()) {
        kitchen::GameData::SnapshotScreenshot = std::move(picture);
    } else {
        engine::log::Error("No texture found!");
    }
    if (_screenshot) _screenshot->SetScreenshot();
    // The picture drops in from a little bigger, then the home button pops up.
    if (_picture) {
        // The layout's own scale is read before the picture is enlarged, because it is where the
        // tween must end. A scale of 1 jumps to 1.2, holds for 0.5 s and is back at 1 after 1 s.
        const engine::Vec3 scale = _picture->transform().localScale();
        _picture->transform().SetLocalScale(scale * kEntranceScale);
        engine::Tween(*_picture).Scale(scale).Delay(kEntranceDelay).Over(kEntranceSeconds).With(engine::Ease::OutBack);
    }
    if (_homeButton) {
        _homeButton->transform().SetLocalScale({0, 0, 1});
        engine::Tween(*_homeButton)
            .Scale(1.0F)
            .Delay(kEntranceDelay + kEntranceSeconds)
            .Over(0.4F)
            .With(engine::Ease::OutBack);
    }
}

void BMSnapshotManager::OnHomeButtonClick() {
    engine::World::Current().scenes().Load("Home");
}

}  // namespace BackgroundMakerSnapshot
