/*
 * Runs the chef carousel screen, from scrolling to a card on entry to loading the scene of the
 * chosen card. The manager publishes itself as a static instance in its creation step, and the
 * cards reach the carousel through it. Each card holds the snap point on its own object and asks
 * the carousel to move there; the manager waits until the carousel has started before it sends the
 * first such request. The pizzeria card also listens for the end of carousel moves and prepares,
 * plays or pauses its video by the final position.
 */
#include "kitchen/select/select_character_manager.h"

#include <cmath>
#include <string>

#include "device/file_manager.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/video/video_player.h"
#include "kitchen/game/game_data.h"
#include "kitchen/game/game_utils.h"
#include "kitchen/select/scroll_extensions.h"
#include "kitchen/sound.h"
#include "shell/lifecycle/global_events.h"
#include "shell/scenes/screen_loader.h"
#include "shell/utils/prefs.h"

namespace kitchen {
namespace {

using SimpleUI::ScrollExtensions::ScrollPoint;

constexpr int kBubbleClips = 3;

// Without a loader this answers false, so waits on it end at once and taps are accepted.
bool IsLoadingScreen() {
    auto* loader = ZeluCore::ScreenLoader::instance;
    return loader && loader->IsLoadingScreen();
}
constexpr int kTenths = 10;

}  // namespace

void SelectCharacterManager::Describe(engine::Type<SelectCharacterManager>& type) {
    type.Field("_scrollFocusController", &Self::_scrollFocusController)
        .Field("_canvas", &Self::_canvas)
        .Method("OnTapHome", &Self::OnTapHome);
}

void SelectCharacterManager::OnCreated() {
    Instance = this;
    GameData::BackgroundRandomChefIndex = GameData::kNoBackgroundChef;
    Listen(ZeluCore::GlobalEvents::OnCoreSceneOpen, [this](const std::string&) { OnCoreAdditiveScene(true); });
    Listen(ZeluCore::GlobalEvents::OnCoreSceneClose, [this](const std::string&) { OnCoreAdditiveScene(false); });
    if (auto* carousel = _scrollFocusController.Get()) {
        // The order found here is the order of the entry rotation: the index saved under kFocusKey
        // points into this list.
        for (auto* button : carousel->object().GetAllInChildren<SelectCharacterButton>())
            _allButtons.emplace_back(button);
        Listen(carousel->OnBeforeSnapToScrollPoint, [this](ScrollPoint& target) { PlaySwipeSound(target); });
    }
}

void SelectCharacterManager::OnDestroyed() {
    // If another manager has already registered itself, the one being destroyed must not clear
    // that registration.
    if (Instance == this) Instance = nullptr;
}

void SelectCharacterManager::OnStart() {
    StartRoutine(FirstFrame());
}

engine::Routine SelectCharacterManager::FirstFrame() {
    auto* carousel = _scrollFocusController.Get();
    if (!carousel) co_return;
    if (IsLoadingScreen()) co_await engine::Until([] { return !IsLoadingScreen(); });
    for (auto* mask : carousel->object().GetAllInChildren<engine::ui::SoftMask>()) _maskComponents.emplace_back(mask);
    // Until this is set, OnCoreAdditiveScene switches only the canvas, because the mask list is
    // not filled yet.
    _masksCollected = true;
    // The carousel must have its current point before a move, or the centred chef would not be the current one.
    if (!carousel->started()) co_await engine::Until([carousel] { return carousel->started(); });

    if (const auto wanted = GameData::NextCharacterToFocusOn) {
        for (const auto& button : _allButtons) {
            if (button && button->MyCharacterKind() == *wanted) {
                button->FocusOnMe();
                break;
            }
        }
        // The request serves one entry and is dropped even if no button matched it. This path also
        // leaves the saved rotation index where it was.
        GameData::NextCharacterToFocusOn.reset();
        co_return;
    }
    ShowEnterSceneTween();
}

void SelectCharacterManager::OnCoreAdditiveScene(bool opened) {
    if (_masksCollected) {
        for (const auto& mask : _maskComponents) {
            if (mask) mask->SetEnabled(!opened);
        }
    }
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(!opened);
}

void SelectCharacterManager::ShowEnterSceneTween() {
    const int count = static_cast<int>(_allButtons.size());
    auto* carousel = _scrollFocusController.Get();
    if (count == 0 || !carousel || !carousel->scrollMover) return;
    auto& prefs = ZeluCore::Utils::Prefs();
    // The remainder keeps the sign of a stored value, so the count is added and the remainder
    // taken again. With 11 buttons, a stored -1 becomes 10 and a stored 12 becomes 1.
    const int i = ((prefs.GetInt(kFocusKey, 0) % count) + count) % count;
    auto& settings = carousel->scrollMover->settings;
    const float remembered = settings.animationLength;
    // Later cards get a shorter animation: with 11 buttons, index 0 gives 1 and index 10 gives
    // about 0.09. Since i stays below count, the length stays above zero.
    settings.animationLength = 1 - static_cast<float>(i) / static_cast<float>(count);
    if (auto* button = _allButtons[static_cast<std::size_t>(i)].Get()) button->FocusOnMe();
    // The mover's settings are shared with its other moves, so the entry length must not outlast
    // this one request.
    settings.animationLength = remembered;
    prefs.SetInt(kFocusKey, (i + 1) % count);
}

void SelectCharacterManager::PlaySwipeSound(ScrollPoint& to) {
    auto* carousel = _scrollFocusController.Get();
    ScrollPoint* from = carousel ? carousel->GetCurrentItem() : nullptr;
    if (!from) return;
    // Sibling order stands for left and right here: going from index 4 to 6 plays the right swipe,
    // from 6 to 4 the left one.
    const bool right = to.object().SiblingIndex() > from->object().SiblingIndex();
    sound::Play(right ? "Swipe Right" : "Swipe Left");
}

void SelectCharacterManager::Select(CharacterKind kind) {
    auto& world = engine::World::Current();
    const std::string bubble = "Ingr Bubble Opt " + std::to_string(world.RandomRange(1, kBubbleClips + 1));
    sound::Play(bubble);
    // The index of the choice itself is stored, so Random is stored as Random. The chef drawn for
    // it further down is used here only to name the voice clip.
    GameData::SetCharacterIndex(static_cast<int>(kind));
    if (kind == CharacterKind::MyPizzeria) {
        world.scenes().Load("BackgroundMaker");
        return;
    }
    const int chef =
        kind == CharacterKind::Random ? Game::Utils::GetRandomCharacterIndex(false) : static_cast<int>(kind);
    // The delay equals the length of the bubble clip, so the chef's clip starts as the bubble ends
    // instead of over it.
    sound::PlayDelayed("Ingr Bubble Chef " + std::to_string(chef), sound::Length(bubble));
    world.scenes().Load("PreparationPhaseOne");
}

void SelectCharacterManager::OnTapHome() {
    engine::World::Current().scenes().Load("Home");
}

void SelectCharacterButton::Describe(engine::Type<SelectCharacterButton>& type) {
    type.Field("_characterKind", &Self::_characterKind).Method("OnClick", &Self::OnClick);
}

void SelectCharacterButton::OnCreated() {
    // Stays null when the object has no such point; FocusOnMe and OnClick then do nothing.
    point_ = object().Get<SimpleUI::ScrollExtensions::DynamicScrollPoint>();
}

void SelectCharacterButton::FocusOnMe() {
    auto* manager = SelectCharacterManager::Instance;
    if (manager && manager->carousel() && point_) manager->carousel()->MoveTo(*point_);
}

void SelectCharacterButton::OnClick() {
    if (IsLoadingScreen()) return;
    auto* manager = SelectCharacterManager::Instance;
    if (!manager || !manager->carousel() || !point_) return;
    // A tap on a card that is not current only brings it into focus; it takes a tap on the current
    // card to select. The sound comes before the move because its direction is worked out from the
    // point that is current now.
    if (manager->carousel()->GetCurrentItem() != point_) {
        manager->PlaySwipeSound(*point_);
        FocusOnMe();
        return;
    }
    if (_characterKind != CharacterKind::None) manager->Select(_characterKind);
}

bool SelectCharacterButton::IsCenteredAt(float position) const {
    // Whole tenths: nine tenths of a float is not 0.9 times one.
    return std::lround(position * kTenths) == static_cast<long>(object().SiblingIndex());
}

void SelectMyPizzeriaButton::Describe(engine::Type<SelectMyPizzeriaButton>& type) {
    type.Field("_videoPlayer", &Self::_videoPlayer)
        .Field("_videoOutput", &Self::_videoOutput)
        .Field("_firstFrame", &Self::_firstFrame)
        .Field("_mask", &Self::_mask)
        .Field("_screenshot", &Self::_screenshot)
        .Field("_maskRectTransform", &Self::_maskRectTransform);
}

void SelectMyPizzeriaButton::OnStart() {
    StartRoutine(FirstFrame());
}

engine::Routine SelectMyPizzeriaButton::FirstFrame() {
    if (auto* mask = _mask.Get()) _maskRectTransform = mask->object().Get<engine::RectTransform>();
    if (auto* player = _videoPlayer.Get()) {
        // The texture is handed to the output when preparation completes. This listener is in
        // place before PlayVideo can call Prepare, as the move listener that starts PlayVideo is
        // added further down.
        Listen(player->prepareCompleted, [this] {
            if (_videoOutput && _videoPlayer) _videoOutput->SetTexture(_videoPlayer->texture());
        });
    }
    if (!SelectCharacterManager::Instance)
        co_await engine::Until([] { return SelectCharacterManager::Instance != nullptr; });
    // The event is static, so a move by any mover arrives here; only its horizontal position is
    // used.
    Listen(SimpleUI::ScrollExtensions::EasedScrollRectMover::OnEndAnimationAction,
           [this](engine::Vec2 position) { OnEndAnimation(position.x); });

    // The decorator's saved picture takes the card's place once there is one; until then the card shows its art.
    std::shared_ptr<const engine::Sprite> picture;
    auto* files = ZeluCore::FileManager::instance;
    _isScreenshot = files && files->TryLoadTexture(kScreenshotName, picture);
    if (auto* image = _screenshot.Get()) {
        if (_isScreenshot) {
            image->SetSprite(picture);
            image->SetNativeSize();
            // Must follow SetNativeSize, which would otherwise overwrite the height. Only the
            // vertical axis is fitted to the window; the width stays native.
            if (auto* window = _maskRectTransform.Get()) image->rectTransform().SetSizeAlong(1, window->size().y);
            image->object().SetActive(true);
        } else {
            engine::Destroy(image->object());
        }
    }
    if (auto* mask = _mask.Get()) mask->SetEnabled(true);
}

void SelectMyPizzeriaButton::OnEndAnimation(float position) {
    if (IsCenteredAt(position)) {
        // A move that ends on this card again must not start a second PlayVideo routine.
        if (_isCentered) return;
        _isCentered = true;
        StartRoutine(PlayVideo());
        return;
    }
    _isCentered = false;
    if (auto* player = _videoPlayer.Get(); player && player->isPrepared()) player->Pause();
}

engine::Routine SelectMyPizzeriaButton::PlayVideo() {
    // The routine ends with this button; the player lies under it, so it lasts at least as long.
    if (!_videoPlayer) co_return;
    // Preparation is needed once; on later visits the prepared player goes straight to Play.
    if (!_videoPlayer->isPrepared()) {
        _videoPlayer->Prepare();
        // The wait also ends if the player disappears, hence the second check before it is used.
        co_await engine::Until([this] { return !_videoPlayer || _videoPlayer->isPrepared(); });
        if (!_videoPlayer) co_return;
    }
    _videoPlayer->Play();
    if (!_firstFrame || !_firstFrame->activeSelf()) co_return;
    // The still stays until the video has moved on from its first picture.
    co_await engine::Until([this] { return !_videoPlayer || _videoPlayer->time() > 0; });
    if (_firstFrame) _firstFrame->SetActive(false);
    // The saved picture is taken away together with the still, so that neither hides the running
    // video.
    if (auto* image = _screenshot.Get(); image && _isScreenshot) image->SetEnabled(false);
}

void SelectMyPizzeriaButton::OnDisabled() {
    // Puts the still back, so the next PlayVideo again waits for the video to move before
    // uncovering it.
    if (auto* cover = _firstFrame.Get()) cover->SetActive(true);
}

}  // namespace kitchen
