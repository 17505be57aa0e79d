#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "kitchen/game/character_kind.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Canvas;
class Image;
class RawImage;
class SoftMask;
}  // namespace engine::ui
namespace engine::video {
class VideoPlayer;
}
namespace SimpleUI::ScrollExtensions {
class DynamicScrollPoint;
class ScrollFocusController;
class ScrollPoint;
}  // namespace SimpleUI::ScrollExtensions

namespace kitchen {

class SelectCharacterButton;

/// The chef selection screen: the nine chefs, the random chef and the pizzeria decorator in one snap carousel.
/// On entry it scrolls to the choice that was asked for, else to the next one of a rotation kept on the device.
class SelectCharacterManager : public engine::Extends<SelectCharacterManager, engine::Component> {
public:
    static void Describe(engine::Type<SelectCharacterManager>& type);
    static inline SelectCharacterManager* Instance = nullptr;

    /// The index of the button that the next plain entry scrolls to.
    static constexpr const char* kFocusKey = "SelectSceneButtonIndexToFocusOn";

    engine::Ref<SimpleUI::ScrollExtensions::ScrollFocusController> _scrollFocusController;
    engine::Ref<engine::ui::Canvas> _canvas;

    SimpleUI::ScrollExtensions::ScrollFocusController* carousel() const { return _scrollFocusController.Get(); }
    const std::vector<engine::Ref<SelectCharacterButton>>& buttons() const { return _allButtons; }

    /// Starts the game with this choice, or opens the decorator.
    void Select(CharacterKind kind);
    void OnTapHome();
    /// Swipe sound of a move between two points; silent while the carousel has no current point.
    void PlaySwipeSound(SimpleUI::ScrollExtensions::ScrollPoint& to);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine FirstFrame();
    /// A framework scene (the library, the feed) opened over the screen, or closed again.
    void OnCoreAdditiveScene(bool opened);
    void ShowEnterSceneTween();

    std::vector<engine::Ref<SelectCharacterButton>> _allButtons;
    std::vector<engine::Ref<engine::ui::SoftMask>> _maskComponents;
    bool _masksCollected = false;
};

/// One choice of the carousel; its Button calls `OnClick`.
class SelectCharacterButton : public engine::Extends<SelectCharacterButton, engine::Component> {
public:
    static void Describe(engine::Type<SelectCharacterButton>& type);

    CharacterKind _characterKind = CharacterKind::None;

    CharacterKind MyCharacterKind() const { return _characterKind; }
    SimpleUI::ScrollExtensions::DynamicScrollPoint* MyDynamicScrollPoint() const { return point_; }
    void FocusOnMe();
    void OnClick();
    /// Whether a carousel move that ends at `position` centres this button: eleven buttons stand a tenth apart.
    bool IsCenteredAt(float position) const;

protected:
    void OnCreated() override;

private:
    SimpleUI::ScrollExtensions::DynamicScrollPoint* point_ = nullptr;
};

/// The decorator's button: shows the child's last decorated pizzeria when there is one, and plays its preview video
/// while the carousel rests on it.
class SelectMyPizzeriaButton : public engine::Extends<SelectMyPizzeriaButton, SelectCharacterButton> {
public:
    static void Describe(engine::Type<SelectMyPizzeriaButton>& type);
    /// The saved picture of the decorator, kept on the device under this name.
    static constexpr const char* kScreenshotName = "MyPizzeriaScreenshot";

    engine::Ref<engine::video::VideoPlayer> _videoPlayer;
    engine::Ref<engine::ui::RawImage> _videoOutput;
    /// Covers the video until it has drawn a picture of its own.
    engine::Ref<engine::Object> _firstFrame;
    /// The card's window onto the picture and the video; on once the picture is in place.
    engine::Ref<engine::ui::SoftMask> _mask;
    engine::Ref<engine::ui::Image> _screenshot;
    /// The window the picture is seen through; the picture takes its height.
    engine::Ref<engine::RectTransform> _maskRectTransform;
    bool isScreenshot() const { return _isScreenshot; }
    bool isCentered() const { return _isCentered; }

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    engine::Routine FirstFrame();
    engine::Routine PlayVideo();
    void OnEndAnimation(float position);

    bool _isCentered = false;
    bool _isScreenshot = false;
};

}  // namespace kitchen
