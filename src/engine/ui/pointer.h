#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sorting.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::ui {

class Graphic;

/// What a pointer handler is told. Positions are screen pixels from the bottom left, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{};
    /// The movement since the last event of this finger.
    Vec2 delta{};
    Vec2 pressPosition{};
    /// The object under the finger now, and the world point hit there.
    Ref<Object> current;
    Vec2 worldPosition{};
    Ref<Object> pointerPress;
    Ref<Object> pointerDrag;
    bool dragging = false;
    /// The camera of the canvas or world object that was hit; null for an overlay canvas.
    Camera* camera = nullptr;
    /// Set by a handler to say it took the event (a scroll view inside a scroll view, say).
    bool used = false;
};

// Components take pointer events by deriving from these as well as from their component base.
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEvent& event) = 0;
};

/// One thing under a point, front first.
struct Hit {
    Ref<Object> object;
    Vec2 worldPosition{};
    Camera* camera = nullptr;
};

/// A source of hits among the world's objects (the trigger colliders, say), for a point in the world of a camera.
/// Each hit carries its sorting keys so that it can be ordered among camera canvases.
struct WorldHit {
    Ref<Object> object;
    SortKey group, own;
    Vec2 worldPosition{};
};
using WorldRaycaster = std::function<std::vector<WorldHit>(Vec2 world_point, const Camera& camera)>;

/// Turns the frame's pointer events into handler calls. The mouse is finger 0. Per finger and frame there is at
/// most one drag event, and only on movement; on release the order is up, click, drop, end of drag, and a
/// finger that dragged does not click. The pressed object keeps its drag while hidden or scaled to nothing.
/// Events climb from the object hit to the first ancestor that handles them.
class EventSystem {
public:
    /// Pixels a finger must travel before a drag begins.
    static constexpr float kDragThreshold = 10;

    /// Made for a world through `Of`, which adds the input step.
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    /// The world's event system, made on first use.
    static EventSystem& Of(World& world);
    /// The event system of the running world, or null before one is made.
    static EventSystem* Current();

    /// Everything under a screen point, front first: overlay canvases, then camera canvases and world objects by
    /// their sorting, front to back.
    std::vector<Hit> RaycastAll(Vec2 screen) const;
    /// Whether a finger is down now.
    bool IsPointerDown(int finger) const;
    /// The fingers that are down.
    int PointerCount() const;
    /// Takes the frame's events; the world calls this in its input step.
    void Process();

private:
    struct Finger {
        bool down = false;
        bool eligible_for_click = false;
        PointerEvent data;
        Ref<Object> hovered;
        std::optional<Vec2> pending_move;
    };

    void Down(Finger& finger, Vec2 position);
    void Move(Finger& finger, Vec2 position);
    void Up(Finger& finger);
    void Hover(Finger& finger, Object* now);
    void Aim(PointerEvent& data, Vec2 position) const;

    World& world_;
    std::map<int, Finger> fingers_;
    std::vector<WorldRaycaster> world_raycasters_;
};

/// The first object from `object` up whose active components handle `H`, or null.
template <class H>
Object* HandlerOf(Object* object) {
    for (Object* at = object; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            if (dynamic_cast<H*>(component.get()) && component->IsActiveAndEnabled()) return at;
        }
    }
    return nullptr;
}

/// Calls `call` on every active handler of `H` on `object`; returns whether there was one. A handler that fails is
/// logged, and the others are still called.
template <class H, class F>
bool Send(Object* object, F&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<H*>(component.get()) && component->IsActiveAndEnabled())
            handlers.emplace_back(component.get());
    }
    for (const auto& handler : handlers) {
        if (auto* alive = dynamic_cast<H*>(handler.Get())) World::Guard([&] { call(*alive); }, "a pointer handler");
    }
    return !handlers.empty();
}

/// A screen point in a rectangle's own space, or nothing when the rectangle is flattened to nothing.
std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 screen);

}  // namespace engine::ui
