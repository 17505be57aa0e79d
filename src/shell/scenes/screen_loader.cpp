/*
 * Moves between scenes by keeping the old canvas alive during an asynchronous load, then replacing
 * it with the new scene's canvas. MoveToSceneInternal accepts a request, starts the load and hands
 * over to Plain or SlideRoutine; both finish in DidEndLoadingScreen, which destroys the old canvas
 * and makes the next one current. TryLoadGameplayScene takes a separate path: it uses the loader
 * only as host for a routine and does not itself set the busy flag.
 */
#include "shell/scenes/screen_loader.h"

#include <memory>

#include "engine/animation/tween.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "shell/singleton.h"

namespace ZeluCore {
namespace {

constexpr const char* kCanvasName = "Canvas";

engine::SceneManager& Scenes() {
    return engine::World::Current().scenes();
}

/// The screen's root rectangle: the canvas's first child.
engine::RectTransform* ScreenOf(engine::ui::Canvas& canvas) {
    // Null means there is nothing to slide: SlideRoutine leaves such an old screen where it is,
    // and ends early if it is the new one.
    engine::Object* first = canvas.object().Child(0);
    return first ? dynamic_cast<engine::RectTransform*>(&first->transform()) : nullptr;
}

}  // namespace

void ScreenLoader::OnCreated() {
    ClaimSingleton(instance, *this);
}

void ScreenLoader::OnDestroyed() {
    ReleaseSingleton(instance, *this);
}

engine::ui::Canvas* ScreenLoader::getCurrentCanvas() {
    for (const auto& root : Scenes().active().roots()) {
        // The first root with this name settles the search; later ones are not tried, even if it
        // carries no canvas.
        if (root->name() == kCanvasName) return root->Get<engine::ui::Canvas>();
    }
    return nullptr;
}

float ScreenLoader::Progress() const {
    return _async ? _async->progress() : 0;
}

void ScreenLoader::MoveToScene(std::string_view sceneName, ScreenTransitionDirection direction, float duration,
                               ScreenTransition screenTransition, engine::Object* objectToMove) {
    MoveToSceneInternal(std::string(sceneName), duration, screenTransition, objectToMove, direction);
}

void ScreenLoader::MoveToScene(int sceneIndex, float duration, ScreenTransition screenTransition,
                               engine::Object* objectToMove) {
    MoveToSceneInternal(sceneIndex, duration, screenTransition, objectToMove);
}

void ScreenLoader::MoveToSceneInternal(SceneIdentifier scene, float duration, ScreenTransition screenTransition,
                                       engine::Object* objectToMove, ScreenTransitionDirection direction) {
    if (_isLoadingScreen) return;
    // Looked up only when the reference is empty, as on the first move. After a transition it
    // already holds the new scene's canvas.
    if (!_currentCanvas) _currentCanvas = getCurrentCanvas();
    if (!_currentCanvas) return;
    // The old screen stays drawn while the new scene loads.
    if (!_currentCanvas->object().parent()) Scenes().KeepAcrossLoads(_currentCanvas->object());
    _isLoadingScreen = true;
    const int activeIndex = Scenes().active().buildIndex();
    if (const int* index = std::get_if<int>(&scene)) {
        _async = Scenes().LoadAsync(*index);
        // An index overrides the direction passed in. From build index 2, a move to 5 goes Right,
        // while a move to 1, or to 2 itself, goes Left.
        direction = *index > activeIndex ? ScreenTransitionDirection::Right : ScreenTransitionDirection::Left;
    } else {
        _async = Scenes().LoadAsync(std::get<std::string>(scene));
    }
    _objectToMove = objectToMove;
    if (screenTransition == ScreenTransition::Slide) {
        StartRoutine(SlideRoutine(duration, direction));
    } else {
        StartRoutine(Plain());
    }
}

engine::Routine ScreenLoader::Plain() {
    // The condition holds its own share of the load, so it does not depend on what `_async` points
    // to later.
    const auto loaded = [load = _async] { return load->isDone(); };
    co_await engine::Until(loaded);
    _nextCanvas = getCurrentCanvas();
    DidEndLoadingScreen();
    // Cleared after the end step, so a MoveToScene called from the end callback still finds the
    // loader busy and is dropped.
    _isLoadingScreen = false;
}

engine::Routine ScreenLoader::SlideRoutine(float duration, ScreenTransitionDirection direction) {
    // This plain reference serves only up to the wait, since the canvas may be destroyed during
    // it. What is needed later is copied out first, and the code then goes through
    // `_currentCanvas`, which can be tested.
    engine::ui::Canvas& oldCanvas = *_currentCanvas;
    const engine::Ref<engine::Object> oldScreen = ScreenOf(oldCanvas) ? &ScreenOf(oldCanvas)->object() : nullptr;
    const engine::ui::RenderMode renderMode = oldCanvas.renderMode;
    const auto loaded = [load = _async] { return load->isDone(); };
    co_await engine::Until(loaded);

    // The old scene's camera is gone with it.
    if (renderMode != engine::ui::RenderMode::ScreenSpaceOverlay && _currentCanvas) {
        _currentCanvas->worldCamera = engine::Camera::main();
    }
    _nextCanvas = getCurrentCanvas();
    engine::RectTransform* newScreen = _nextCanvas ? ScreenOf(*_nextCanvas) : nullptr;
    // Even with nothing to slide, the move completes through the end step and frees the loader;
    // the start event is not raised.
    if (!newScreen || !_currentCanvas) {
        DidEndLoadingScreen();
        _isLoadingScreen = false;
        co_return;
    }
    // The new canvas lies one step above the old one during the slide, and the end step takes that
    // back: with an old order of 3 it slides at 4 and ends at 3.
    _nextCanvas->sortingOrder = _currentCanvas->sortingOrder + 1;
    const float sign = direction == ScreenTransitionDirection::Right ? 1.0F : -1.0F;
    // Going Right with both screens 1080 wide, the new one starts at x = 1080 and moves to 0 while
    // the old one moves to -1080. Left mirrors the signs.
    newScreen->SetLocalPosition(engine::Vec3(sign * newScreen->size().x, 0, 0));
    if (OnStartLoadingScreenCallback.HasHandlers()) OnStartLoadingScreenCallback(_objectToMove.Get());
    if (oldScreen) {
        const auto* old = dynamic_cast<const engine::RectTransform*>(&oldScreen->transform());
        const float oldWidth = old ? old->size().x : 0;
        engine::Tween(*oldScreen).MoveLocalX(-sign * oldWidth).Over(duration);
    }
    // The slide ends when the new screen arrives, or when it is gone first (a direct load took its scene away,
    // and a dead object's tween never completes): either way the loader takes the next move.
    const auto arrived = std::make_shared<bool>(false);
    // The flag is shared with the callback, which can therefore still write to it if the tween
    // outlasts this routine.
    engine::Tween(newScreen->object()).MoveLocalX(0).Over(duration).Then([arrived] { *arrived = true; });
    const engine::Ref<engine::Object> screen = &newScreen->object();
    const auto over = [arrived = arrived.get(), screen] { return *arrived || !screen; };
    co_await engine::Until(over);
    DidEndLoadingScreen();
    _isLoadingScreen = false;
}

void ScreenLoader::DidEndLoadingScreen() {
    if (_currentCanvas) engine::Destroy(_currentCanvas->object());
    // Empty when the new scene has no canvas; the next request then searches again.
    _currentCanvas = _nextCanvas;
    if (_currentCanvas) _currentCanvas->sortingOrder -= 1;
    if (OnEndLoadingScreenCallback.HasHandlers()) {
        OnEndLoadingScreenCallback(_objectToMove.Get());
        // Without a handler the reference is kept, so objectToMove() can still give the object
        // until the next move replaces it.
        _objectToMove = nullptr;
    }
}

namespace Utils {
namespace {

// The parameters are taken by value so that the routine's frame owns them after the caller has
// returned.
engine::Routine GameplaySceneStart(std::string sceneName, Action before, Action override) {
    if (before) before();
    if (override) {
        override();
        co_return;
    }
    if (!sceneName.empty()) Scenes().Load(sceneName);
    co_return;
}

}  // namespace

void TryLoadGameplayScene(std::string sceneName, Action beforeLoadSceneAction, Action overrideLoadSceneAction) {
    // Without a loader nothing runs, not even `beforeLoadSceneAction`.
    if (!ScreenLoader::instance) return;
    ScreenLoader::instance->StartRoutine(
        GameplaySceneStart(std::move(sceneName), std::move(beforeLoadSceneAction), std::move(overrideLoadSceneAction)));
}

}  // namespace Utils
}  // namespace ZeluCore
