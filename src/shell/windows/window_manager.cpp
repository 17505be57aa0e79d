/*
 * Opens pop-ups as children of the manager's own object, where sibling order decides which one
 * covers the others. Every opening ends in the template overload, which refuses a duplicate,
 * places the copy beneath the date gate, announces it and records it in the open list; a destroyed
 * window reports back and leaves that list. The two parental gates are kept between uses and
 * replaced when the screen type changes. The back key is polled on each update and offered to the
 * active pop-up, then to the registered handlers, then to the back-scene map.
 */
#include "shell/windows/window_manager.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "shell/scenes/screen_loader.h"
#include "shell/singleton.h"
#include "shell/utils/log.h"
#include "shell/utils/resources.h"
#include "shell/windows/click_blocker.h"
#include "shell/windows/message.h"
#include "shell/windows/parental_gate.h"
#include "shell/windows/sentence.h"
#include "shell/windows/window.h"
#include "shell/windows/zelu_notification.h"

namespace ZeluCore {

// Ids count up from 1 and are not reused, so an id kept after its handler is gone cannot remove
// another one.
BackButtonHandlers::Id BackButtonHandlers::Add(std::function<bool()> handler) {
    handlers_.emplace_back(++last_, std::make_shared<std::function<bool()>>(std::move(handler)));
    return last_;
}

void BackButtonHandlers::Remove(Id id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

// Runs every handler, even after one has taken the key: answers of true, then false, give false,
// and the caller goes on to the scene map. The copied list shares the callables through their
// pointers, so a handler that removes itself stays alive until it returns; one added meanwhile
// first runs in the next round.
bool BackButtonHandlers::operator()() const {
    const auto handlers = handlers_;  // a handler may add or remove others
    bool consumed = false;
    for (const auto& [id, handler] : handlers) consumed = (*handler)();
    return consumed;
}

void WindowManager::Describe(engine::Type<WindowManager>& type) {
    type.Field("nameBackScene", &Self::nameBackScene)
        .Field("notification", &Self::notification)
        .Field("clickBlocker", &Self::clickBlocker)
        .Field("prentelControlPopUpSoundName", &Self::prentelControlPopUpSoundName)
        .Field("prentelControlHideSoundName", &Self::prentelControlHideSoundName)
        .Method("HideClickBlocker", &Self::HideClickBlocker);
}

void WindowManager::OnCreated() {
    if (!ClaimSingleton(instance, *this)) return;
    // Stored before the date gate is made below, which picks its landscape or portrait template
    // from this value.
    _screenType = Utils::GetScreenType();
    FitCanvasScalerToScreen();
    // A window turned by hand between landscape and portrait keeps what is open readable; the gates follow at
    // their next opening.
    Listen(engine::World::Current().screenResized, [this] { FitCanvasScalerToScreen(); });
    // Made up front, so that the first window already has a gate to be placed beneath.
    GetParentalGateDate();
}

void WindowManager::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

Window* WindowManager::OpenWindow(const std::string& windowName, const std::string& blueprintSuffix) {
    EnsureScreenType();
    // The parts are joined with nothing between them: "Message" with "NoLogo" gives
    // "ZeluCore/Windows/MessageNoLogo".
    return OpenWindowFromPath(kWindowsPath + windowName + blueprintSuffix);
}

Window* WindowManager::OpenWindowFromPath(const std::string& path, bool /*allowMultipleOfTheSameType*/) {
    EnsureScreenType();
    const auto blueprint = engine::Resources::Load<engine::Template>(path);
    // The template's root is checked before a copy is made, so a bad path leaves nothing behind
    // under the canvas.
    if (!blueprint || !blueprint->root().Get<Window>()) {
        Utils::SystemLogError("Window is null for path[" + path + "]");
        return nullptr;
    }
    return OpenWindowFromBlueprint(blueprint.get(), false);
}

Window* WindowManager::OpenWindowFromBlueprint(const engine::Template* blueprint, bool allowMultipleOfTheSameType) {
    EnsureScreenType();
    if (!blueprint) {
        Utils::SystemLogError("blueprint is null!");
        return nullptr;
    }
    const std::string& name = blueprint->root().name();
    if (!allowMultipleOfTheSameType) {
        // Children are compared by the name of the template's root, not by its path. A match
        // returns null without a log, so callers must expect null even when the template exists.
        for (const auto& child : object().children()) {
            if (child->name() == name) return nullptr;
        }
    }
    engine::Object& copy = engine::Instantiate(*blueprint, &object());
    // The copy carries the template's own name, which is what the duplicate check above looks for
    // at the next opening.
    copy.SetName(name);
    // Taking the gate's index pushes the gate up by one: from [gate], window A gives [A, gate],
    // then B gives [A, B, gate].
    if (auto* gate = ParentalControlTransform()) copy.SetSiblingIndex(gate->object().SiblingIndex());
    auto* window = copy.Get<Window>();
    if (!window) {
        Utils::SystemLogError("Window is null for path[" + blueprint->path() + "]");
        engine::Destroy(copy);
        return nullptr;
    }
    // The open event and sound come before the window is listed, so a listener does not yet get it
    // from GetActiveWindow.
    window->OnWindowOpen();
    _openWindows.emplace_back(window);
    return window;
}

void WindowManager::OpenWindowWithPerentalControl(const std::string& windowName, bool useDate,
                                                  const std::string& context) {
    // The name is captured by value, because the right answer can come after this call has
    // returned and its argument is gone.
    OpenPerentalControlWithAction([this, windowName] { OpenWindow(windowName); }, {}, useDate, context);
}

void WindowManager::OpenPerentalControlWithAction(std::function<void()> onRightAnswer,
                                                  std::function<void()> onWrongAnswer, bool useDate,
                                                  const std::string& context) {
    // Has to run before a gate is fetched, since it may destroy both gates.
    EnsureScreenType();
    PlaySound(prentelControlPopUpSoundName);
    ParentalGate* gate = useDate ? GetParentalGateDate() : GetParentalGateMath();
    // The guarded action must not run without a gate, so neither callback is called when none can
    // be made.
    if (!gate) return;
    // The date gate is made with the window layer, before any language is loaded, and stays.
    RefreshSentences(gate->object());
    gate->Init(std::move(onRightAnswer), std::move(onWrongAnswer), context);
}

Message* WindowManager::ShowMessage(const std::string& title, const std::string& text, const std::string& buttonText,
                                    std::function<void()> onCtaClick, bool showCloseButton,
                                    std::function<void()> onButtonClick, bool showLogo) {
    // Also null when a window of that name is already open: the new text and callbacks are then
    // dropped, not queued.
    auto* message = dynamic_cast<Message*>(OpenWindow("Message", showLogo ? "" : "NoLogo"));
    if (!message) {
        Utils::SystemLogError("messageWindow is null!");
        return nullptr;
    }
    message->SetMessage(title, text, buttonText, std::move(onCtaClick), showCloseButton, std::move(onButtonClick));
    return message;
}

Message* WindowManager::ShowErrorMessage(const std::string& text, std::function<void()> onCtaClick) {
    return ShowOutcomeMessage("error", "Error", text, std::move(onCtaClick));
}

Message* WindowManager::ShowOutcomeMessage(std::string_view titleKey, const std::string& title, const std::string& text,
                                           std::function<void()> onCtaClick) {
    Message* message = ShowMessage(title, text, "OK", std::move(onCtaClick), false, {}, false);
    if (!message) return nullptr;
    // The caller's text comes as it is meant to be shown; the window's own words speak the chosen language.
    if (message->title) ShowSentence(*message->title, titleKey, title);
    if (message->buttonText) ShowSentence(*message->buttonText, "ok", "OK");
    return message;
}

void WindowManager::OpenNotification(const std::string& message) {
    PlaySound(prentelControlPopUpSoundName);
    if (!notification) return;
    engine::Object& toast = notification->object();
    // Switching off a toast that still shows makes the next line a fresh activation, so its
    // opening animation and 3 s timer start over for the new message.
    if (toast.activeSelf()) toast.SetActive(false);
    toast.SetActive(true);
    if (notification->massage) notification->massage->SetText(message);
}

void WindowManager::ShowClickBlocker(float visibleAfterDuration) {
    if (clickBlocker) clickBlocker->Show(visibleAfterDuration);
}

void WindowManager::HideClickBlocker() {
    if (clickBlocker) clickBlocker->Hide();
}

void WindowManager::ShowAndroidDialog() {
    OpenWindow(kAndroidDialog);
}

void WindowManager::PlaySound(const std::string& soundName) {
    PlayWindowLayerSound(soundName);
}

void WindowManager::PlayHideSound() {
    PlaySound(prentelControlHideSoundName);
}

engine::Component* WindowManager::GetActiveWindow() {
    if (notification && notification->object().activeSelf()) return notification.Get();
    if (_parentalGateDate && _parentalGateDate->object().activeSelf()) return _parentalGateDate.Get();
    if (_parentalGateMath && _parentalGateMath->object().activeSelf()) return _parentalGateMath.Get();
    // Destroyed windows go first, so the last entry is one that still exists.
    std::erase_if(_openWindows, [](const engine::Ref<Window>& window) { return !window; });
    return _openWindows.empty() ? nullptr : _openWindows.back().Get();
}

void WindowManager::AddNameBackScene(const Name_Back_Scene& map) {
    // A scene already in the map gets the new entry; scenes that the argument does not name keep
    // theirs.
    for (const auto& [scene, config] : map) nameBackScene[scene] = config;
}

void WindowManager::OnWindowDestroyed(Window& window) {
    std::erase_if(_openWindows, [&window](const engine::Ref<Window>& open) { return !open || open == &window; });
}

void WindowManager::EnsureScreenType() {
    const ScreenType now = Utils::GetScreenType();
    // Every opening calls this, so an unchanged type must cost nothing and leave the gates alone.
    // After a change the date gate is remade at once, the math gate when it is next asked for.
    if (now == _screenType) return;
    _screenType = now;
    if (_parentalGateDate) engine::Destroy(_parentalGateDate->object());
    if (_parentalGateMath) engine::Destroy(_parentalGateMath->object());
    // Both references are cleared so that the getters build new gates instead of handing back the
    // ones just destroyed.
    _parentalGateDate = nullptr;
    _parentalGateMath = nullptr;
    FitCanvasScalerToScreen();
    GetParentalGateDate();
}

void WindowManager::FitCanvasScalerToScreen() {
    auto* scaler = object().Get<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const engine::Vec2 screen = engine::World::Current().screenSize();
    // A 1920 by 1080 screen gets the 2048 by 1024 reference; a square one, such as 1000 by 1000,
    // takes the portrait branch.
    if (screen.y < screen.x) {
        scaler->referenceResolution = {2048, 1024};
        scaler->matchWidthOrHeight = 1;
    } else {
        scaler->referenceResolution = {1024, 2048};
        scaler->matchWidthOrHeight = 0;
    }
    scaler->SetEnabled(false);
    scaler->SetEnabled(true);
    if (auto* canvas = object().Get<engine::ui::Canvas>()) canvas->Fit(screen);
}

ParentalGate* WindowManager::CreateGate(const std::string& path) {
    const auto blueprint = Utils::LoadFromResources<engine::Template>(path);
    if (!blueprint) return nullptr;
    engine::Object& copy = engine::Instantiate(*blueprint, &object());
    auto* gate = copy.Get<ParentalGate>();
    // The copy is already under the canvas at this point, so it has to be destroyed before null is
    // returned.
    if (!gate) {
        Utils::SystemLogError("No parental gate in the template for path[" + path + "]");
        engine::Destroy(copy);
    }
    return gate;
}

ParentalGate* WindowManager::GetParentalGateDate() {
    if (_parentalGateDate) return _parentalGateDate.Get();
    const bool landscape = ScreenTypeExtensionMethods::IsLandscape(_screenType);
    ParentalGate* gate = CreateGate(landscape ? kDateGateLandscape : kDateGatePortrait);
    if (!gate) return nullptr;
    gate->object().SetSiblingIndex(0);
    // Hidden until it is needed: an active gate counts as the top pop-up in GetActiveWindow and
    // would receive the back key.
    gate->object().SetActive(false);
    _parentalGateDate = gate;
    return gate;
}

ParentalGate* WindowManager::GetParentalGateMath() {
    if (_parentalGateMath) return _parentalGateMath.Get();
    const bool portrait = ScreenTypeExtensionMethods::IsPortrait(Utils::GetScreenType());
    ParentalGate* gate = CreateGate(std::string(kMathGate) + (portrait ? "Portrait" : "Landscape"));
    if (!gate) return nullptr;
    // Takes the click blocker's index, which moves the blocker up one and keeps it above the gate.
    if (clickBlocker) gate->object().SetSiblingIndex(clickBlocker->object().SiblingIndex());
    _parentalGateMath = gate;
    return gate;
}

engine::Transform* WindowManager::ParentalControlTransform() const {
    return _parentalGateDate ? &_parentalGateDate->transform() : nullptr;
}

void WindowManager::OnUpdate() {
    if (engine::World::Current().input().backPressed()) OnBackButton();
}

void WindowManager::OnBackButton() {
    // A press during loading, or while the key is disabled, is dropped and not kept for later.
    if ((ScreenLoader::instance && ScreenLoader::instance->IsLoadingScreen()) || !IsBackButtonEnable) return;
    if (engine::Component* active = GetActiveWindow()) {
        // Message has to be tested before Window: it is a window too, and the general case would
        // close it.
        if (auto* gate = dynamic_cast<ParentalGate*>(active)) {
            gate->OnBackButton();
        } else if (auto* toast = dynamic_cast<ZeluNotification*>(active)) {
            toast->CloseWindow();
        } else if (dynamic_cast<Message*>(active)) {
            // A message waits for its own buttons.
        } else if (auto* window = dynamic_cast<Window*>(active)) {
            window->CloseWindow();
        } else {
            Utils::SystemLogError("No case found for a window " + std::string(active->ClassName()));
        }
        // An active pop-up uses up the press whatever it did with it, so the handlers and the
        // scene behind never react to the same one.
        return;
    }
    if (OnBackButtonAction.HasHandlers() && OnBackButtonAction()) return;
    const std::string& scene = engine::World::Current().scenes().active().name();
    const auto entry = nameBackScene.find(scene);
    // A scene without an entry ignores the key.
    if (entry == nameBackScene.end()) return;
    const BackSceneLoadConfig& config = entry->second;
    if (config.backScene == kAndroidDialog) {
        ShowAndroidDialog();
    } else if (config.withAnimation && ScreenLoader::instance) {
        ScreenLoader::instance->MoveToScene(config.backScene, ScreenTransitionDirection::Left, kBackSlideSeconds,
                                            ScreenTransition::Slide);
    } else {
        // Also taken when the entry asks for animation but no screen loader exists.
        engine::World::Current().scenes().Load(config.backScene);
    }
}

}  // namespace ZeluCore
