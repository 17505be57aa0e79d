#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "shell/utils/routines.h"

namespace ZeluCore {

enum class ScreenTransition { None = 0, Slide = 1 };
constexpr auto EnumNames(ScreenTransition) {
    return std::to_array<std::pair<std::string_view, ScreenTransition>>(
        {{"None", ScreenTransition::None}, {"Slide", ScreenTransition::Slide}});
}

/// `Right`: the new screen comes in from the right and the old one leaves to the left; `Left` the reverse.
enum class ScreenTransitionDirection { Left = 0, Right = 1 };
constexpr auto EnumNames(ScreenTransitionDirection) {
    return std::to_array<std::pair<std::string_view, ScreenTransitionDirection>>(
        {{"Left", ScreenTransitionDirection::Left}, {"Right", ScreenTransitionDirection::Right}});
}

/// Replaces the scene by another, with no transition or with the old screen sliding out as the new one slides in,
/// and hands one object of the old scene to the new one. It drops every request while one runs, and requests from
/// a scene that has no root "Canvas". Every scene it moves between has a root object "Canvas" with a canvas whose
/// first child is the screen's root rectangle, which is what slides. Its object outlives scene loads, so it also
/// hosts routines that must survive one.
class ScreenLoader : public engine::Extends<ScreenLoader, engine::Component> {
public:
    static inline ScreenLoader* instance = nullptr;
    /// Raised as a slide starts to move, with the carried object (possibly none).
    static inline engine::Event<engine::Object*> OnStartLoadingScreenCallback;
    /// Raised at the end of every transition, with the carried object.
    static inline engine::Event<engine::Object*> OnEndLoadingScreenCallback;

    void MoveToScene(std::string_view sceneName, ScreenTransitionDirection direction, float duration = 0,
                     ScreenTransition screenTransition = ScreenTransition::None,
                     engine::Object* objectToMove = nullptr);
    /// For a slide the direction follows the build indices: `Right` to a greater one, else `Left`.
    void MoveToScene(int sceneIndex, float duration = 0, ScreenTransition screenTransition = ScreenTransition::None,
                     engine::Object* objectToMove = nullptr);

    /// From the accepted request until the transition's end step has run.
    bool IsLoadingScreen() const { return _isLoadingScreen; }
    /// The current load's progress; 0 before the first transition.
    float Progress() const;
    /// The canvas of the active scene's first root named "Canvas", or null.
    static engine::ui::Canvas* getCurrentCanvas();

    engine::ui::Canvas* currentCanvas() const { return _currentCanvas.Get(); }
    engine::Object* objectToMove() const { return _objectToMove.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    using SceneIdentifier = std::variant<std::string, int>;
    void MoveToSceneInternal(SceneIdentifier scene, float duration, ScreenTransition screenTransition,
                             engine::Object* objectToMove,
                             ScreenTransitionDirection direction = ScreenTransitionDirection::Right);
    engine::Routine Plain();
    engine::Routine SlideRoutine(float duration, ScreenTransitionDirection direction);
    void DidEndLoadingScreen();

    bool _isLoadingScreen = false;
    engine::Ref<engine::ui::Canvas> _currentCanvas;
    engine::Ref<engine::ui::Canvas> _nextCanvas;
    engine::Ref<engine::Object> _objectToMove;
    std::shared_ptr<const engine::SceneLoad> _async;
};

namespace Utils {
/// Starts a gameplay scene from a routine on the scene loader: `beforeLoadSceneAction` first, then
/// `overrideLoadSceneAction` in place of the load, or else a plain load of `sceneName` (none: nothing more).
void TryLoadGameplayScene(std::string sceneName = {}, Action beforeLoadSceneAction = {},
                          Action overrideLoadSceneAction = {});
}  // namespace Utils

}  // namespace ZeluCore
