#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "shell/settings/game_extra_settings.h"
#include "shell/utils/screen.h"

namespace ZeluCore {

class ClickBlocker;
class Message;
class ParentalGate;
class Window;
class ZeluNotification;

/// The screens that want the back key before the scene map does. Each handler answers whether it took the key;
/// the answer of the last one counts.
class BackButtonHandlers {
public:
    using Id = std::uint64_t;
    Id Add(std::function<bool()> handler);
    void Remove(Id id);
    bool HasHandlers() const { return !handlers_.empty(); }
    bool operator()() const;

private:
    std::vector<std::pair<Id, std::shared_ptr<std::function<bool()>>>> handlers_;
    Id last_ = 0;
};

/// The pop-up layer: one overlay canvas, kept across scenes, that holds every pop-up window, the two parental
/// gates, the toast, the click blocker and the quit dialog. Windows open by name from templates at
/// "ZeluCore/Windows/" + name + suffix, one of each name at a time, and stack in opening order under the date
/// gate; the math gate lies under the click blocker. The back key closes the top-most pop-up, else goes to the
/// screens that asked for it, else follows the back-scene map. A framework service: the first copy wins.
class WindowManager : public engine::Extends<WindowManager, engine::Component> {
public:
    static void Describe(engine::Type<WindowManager>& type);

    static inline WindowManager* instance = nullptr;
    static inline BackButtonHandlers OnBackButtonAction;

    static constexpr const char* kWindowsPath = "ZeluCore/Windows/";
    static constexpr const char* kDateGateLandscape = "ZeluCore/Windows/ParentalGateDate_Landscape";
    static constexpr const char* kDateGatePortrait = "ZeluCore/Windows/ParentalGateDate_Portrait";
    static constexpr const char* kMathGate = "ZeluCore/Windows/ParentalGateMath/ParentalGateMath_";
    /// The back-scene map's name for the quit dialog.
    static constexpr const char* kAndroidDialog = "AndroidDialog";
    static constexpr float kBackSlideSeconds = 0.5F;

    Name_Back_Scene nameBackScene;
    engine::Ref<ZeluNotification> notification;
    engine::Ref<ClickBlocker> clickBlocker;
    /// Played when a gate or the toast opens, and when a gate hides.
    std::string prentelControlPopUpSoundName;
    std::string prentelControlHideSoundName;

    /// The back key is ignored while this is false.
    bool IsBackButtonEnable = true;

    Window* OpenWindow(const std::string& windowName, const std::string& blueprintSuffix = "");
    Window* OpenWindowFromPath(const std::string& path, bool allowMultipleOfTheSameType = false);
    Window* OpenWindowFromBlueprint(const engine::Template* blueprint, bool allowMultipleOfTheSameType = false);

    /// A gate first; its right answer opens the window.
    void OpenWindowWithPerentalControl(const std::string& windowName, bool useDate = true,
                                       const std::string& context = "");
    void OpenPerentalControlWithAction(std::function<void()> onRightAnswer, std::function<void()> onWrongAnswer = {},
                                       bool useDate = true, const std::string& context = "");

    Message* ShowMessage(const std::string& title, const std::string& text, const std::string& buttonText,
                         std::function<void()> onCtaClick = {}, bool showCloseButton = true,
                         std::function<void()> onButtonClick = {}, bool showLogo = false);
    Message* ShowErrorMessage(const std::string& text, std::function<void()> onCtaClick = {});

    void OpenNotification(const std::string& message);
    void ShowClickBlocker(float visibleAfterDuration = 0);
    void HideClickBlocker();
    void ShowAndroidDialog();

    void PlaySound(const std::string& soundName);
    void PlayHideSound();

    /// The top-most active pop-up: the toast, the date gate, the math gate, then the last window opened.
    engine::Component* GetActiveWindow();
    bool AreThereAnyVisibleWindows() const { return !_openWindows.empty(); }
    void AddNameBackScene(const Name_Back_Scene& map);
    void OnWindowDestroyed(Window& window);

    /// Rebuilds the gates for a new screen type; every opening runs it first.
    void EnsureScreenType();
    void FitCanvasScalerToScreen();
    ParentalGate* GetParentalGateDate();
    ParentalGate* GetParentalGateMath();
    /// The date gate's transform; null before it exists.
    engine::Transform* ParentalControlTransform() const;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnBackButton();
    ParentalGate* CreateGate(const std::string& path);
    /// A message titled with the outcome, with one "OK" button and no close button.
    Message* ShowOutcomeMessage(std::string_view titleKey, const std::string& title, const std::string& text,
                                std::function<void()> onCtaClick);

    std::vector<engine::Ref<Window>> _openWindows;
    engine::Ref<ParentalGate> _parentalGateDate;
    engine::Ref<ParentalGate> _parentalGateMath;
    ScreenType _screenType = ScreenType::Wide;
};

}  // namespace ZeluCore
