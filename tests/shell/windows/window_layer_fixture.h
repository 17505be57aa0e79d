/*
 * Builds the world that the window tests share: small templates written to the resource folder,
 * two scenes and one instantiated window manager. RecordingGate and PlainWindow stand in for real
 * gates and windows, so a test can read the calls a gate received and close a window without
 * waiting. The types are registered and the templates written before anything is loaded, since
 * instantiating the layer looks both up by name. Tests then drive the layer through manager and
 * PressBack and read the result from Stack and the journal.
 */
#pragma once

#include <string>
#include <vector>

#include "../shell_fixture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/register.h"
#include "shell/windows/parental_gate.h"
#include "shell/windows/register.h"
#include "shell/windows/window.h"
#include "shell/windows/window_manager.h"

namespace test {

/// A gate that records how the manager drives it.
class RecordingGate : public engine::Extends<RecordingGate, ZeluCore::ParentalGate> {
public:
    // Shared by all gates, so the order of calls across several gates can be checked. Entries look
    // like "ParentalGateMath_Landscape:init:Store".
    static inline std::vector<std::string> journal;
    // Keeps the first callback and drops the second, so a test can play the right answer but has
    // no handle on the other outcome.
    void Init(std::function<void()> onRight, std::function<void()>, const std::string& context) override {
        journal.push_back(name() + ":init:" + context);
        onRightAnswer = std::move(onRight);
        object().SetActive(true);
    }
    void OnBackButton() override {
        journal.push_back(name() + ":back");
        object().SetActive(false);
    }
    // Call this to act as a user who answered correctly; it is empty until Init has run.
    std::function<void()> onRightAnswer;
};

/// A window that closes at once, as every concrete window does after the base's close.
class PlainWindow : public engine::Extends<PlainWindow, ZeluCore::Window> {
public:
    void CloseWindow() override {
        Window::CloseWindow();
        CloseWindowEnd();
    }
};

/// A world with the window layer made from small templates: the manager with its toast and click blocker,
/// recording gates, two plain windows and the message.
class WindowLayerTest : public ShellTest {
protected:
    WindowLayerTest() {
        engine::ui::RegisterTypes();
        ZeluCore::RegisterWindowTypes();
        engine::Registry::Add<RecordingGate>("RecordingGate");
        engine::Registry::Add<PlainWindow>("PlainWindow");
        // The journal is static and outlives a test, so entries of an earlier one would otherwise
        // show up here.
        RecordingGate::journal.clear();
        for (const char* gate :
             {"ParentalGateDate_Landscape", "ParentalGateDate_Portrait", "ParentalGateMath/ParentalGateMath_Landscape",
              "ParentalGateMath/ParentalGateMath_Portrait"}) {
            // Drops the folder: "ParentalGateMath/ParentalGateMath_Portrait" gives
            // "ParentalGateMath_Portrait". Without a slash find returns npos, adding 1 wraps to 0,
            // and the whole text is kept.
            const std::string name = std::string(gate).substr(std::string(gate).find('/') + 1);
            Write(
                std::string("ZeluCore/Windows/") + gate + ".template",
                R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "RecordingGate"}]})");
        }
        for (const char* window : {"First", "Second"}) {
            Write(
                std::string("ZeluCore/Windows/") + window + ".template",
                std::string(R"({"name": ")") + window +
                    R"(", "components": [{"type": "RectTransform"}, {"type": "PlainWindow", "closeWindowSoundName": "__NO_SOUND__"}]})");
        }
        // One body serves both message templates, and the names in the component's fields must
        // match the children's names.
        const char* message = R"({"name": "Message", "components": [{"type": "RectTransform"},
            {"type": "ZeluCore::Message", "title": "Title", "text": "Text", "buttonText": "Button", "_closeButton": "Close"}],
            "children": [{"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                         {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                         {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Label"}]},
                         {"name": "Close", "components": [{"type": "RectTransform"}]}]})";
        Write("ZeluCore/Windows/Message.template", message);
        Write("ZeluCore/Windows/MessageNoLogo.template", message);
        // The back scene map sends Select to Home, which the back key tests rely on. Toast and
        // Blocker start inactive.
        Write("Layer.template", R"({"name": "WindowManager", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize"},
            {"type": "ZeluCore::WindowManager", "notification": "Toast", "clickBlocker": "Blocker",
             "nameBackScene": {"Home": {"backScene": "AndroidDialog"}, "Select": {"backScene": "Home"}}}],
            "children": [
              {"name": "Toast", "active": false, "components": [{"type": "RectTransform"},
                {"type": "ZeluCore::ZeluNotification", "window": "Toast/Body", "massage": "Toast/Body/Text"}],
               "children": [{"name": "Body", "components": [{"type": "RectTransform"}],
                             "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]},
              {"name": "Blocker", "active": false, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                {"type": "ZeluCore::ClickBlocker", "_canvasGroup": "Blocker"}]}]})");
        SetScenes({{"Home", R"({"objects": []})"}, {"Select", R"({"objects": []})"}});
        // Starting in Select gives the back key a scene to return to.
        scenes().Load("Select");
        world().Step();
        const auto layer = engine::Resources::Load<engine::Template>("Layer");
        manager = engine::Instantiate(*layer).Get<ZeluCore::WindowManager>();
    }

    /// The names of the layer's children, back to front.
    std::vector<std::string> Stack() const {
        // Inactive children are listed too, so a name in the stack does not mean that it is
        // visible.
        std::vector<std::string> names;
        for (const auto& child : manager->object().children()) names.push_back(child->name());
        return names;
    }
    void PressBack() {
        // The event is only queued here; the frame that follows handles it. A scene change that it
        // starts may need one more step, which the tests add themselves.
        world().input().Push({.kind = engine::platform::EventKind::Back});
        world().Step();
    }

    ZeluCore::WindowManager* manager = nullptr;
};

}  // namespace test
