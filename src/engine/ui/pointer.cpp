#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine::ui {
namespace {

EventSystem* current = nullptr;

bool IsTouchable(const Graphic& graphic) {
    return graphic.raycastTarget && graphic.IsActiveAndEnabled() && GroupStateOf(graphic.object()).blocksRaycasts;
}

bool Contains(const RectTransform& rect, Vec2 world_point, Vec2* local = nullptr) {
    const Affine to_world = rect.WorldMatrix();
    if (to_world.Determinant() == 0) return false;
    const Vec2 point = to_world.Inverse().Point(world_point);
    if (local) *local = point;
    const Rect bounds = rect.rect();
    return point.x >= bounds.min.x && point.y >= bounds.min.y && point.x <= bounds.Max().x && point.y <= bounds.Max().y;
}

// Masks above a graphic, up to its canvas, hide what lies outside them from the pointer too.
bool InsideMasks(const Object& object, Vec2 world_point) {
    for (const Object* at = &object; at; at = at->parent()) {
        const auto* rect = dynamic_cast<const RectTransform*>(&at->transform());
        if (!rect) continue;
        const auto* clip = at->Get<RectMask2D>();
        const auto* mask = at->Get<Mask>();
        const bool clips = (clip && clip->enabled()) || (mask && mask->enabled());
        if (clips && !Contains(*rect, world_point)) return false;
        if (const auto* canvas = at->Get<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return true;
}

// Every touchable graphic of a canvas under a point, front first: later siblings and children draw on top.
void CollectCanvasHits(const Object& object, Vec2 world_point, Camera* camera, std::vector<Hit>& hits) {
    if (!object.activeSelf()) return;
    const auto& children = object.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        CollectCanvasHits(**child, world_point, camera, hits);
    }
    const auto* graphic = object.Get<Graphic>();
    if (!graphic || !IsTouchable(*graphic)) return;
    Vec2 local;
    if (!Contains(graphic->rectTransform(), world_point, &local) || !graphic->HitsLocalPoint(local)) return;
    if (!InsideMasks(object, world_point)) return;
    hits.push_back({Ref<Object>(const_cast<Object*>(&object)), world_point, camera});
}

std::pair<SortKey, SortKey> KeysOfWorldObject(const Object& object) {
    if (const auto* sprite = object.Get<SpriteRenderer>()) {
        return SortKeysOf(object, sprite->sortingLayerName, sprite->sortingOrder);
    }
    return SortKeysOf(object, "Default", 0);
}

std::vector<WorldHit> ColliderHits(Vec2 world_point, const Camera& /*camera*/) {
    std::vector<WorldHit> hits;
    for (physics::Collider2D* collider : physics::OverlapPointAll(world_point)) {
        const auto [group, own] = KeysOfWorldObject(collider->object());
        hits.push_back({Ref<Object>(&collider->object()), group, own, world_point});
    }
    return hits;
}

std::vector<Camera*> CamerasByDepth(World& world) {
    std::vector<Camera*> cameras;
    for (Scene* scene : world.scenes().loaded()) {
        for (const auto& root : scene->roots()) {
            for (auto* camera : root->GetAllInChildren<Camera>()) {
                if (camera->enabled()) cameras.push_back(camera);
            }
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Vec2 FromTopLeft(Vec2 position, Vec2 screen) {
    return {position.x, screen.y - position.y};
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    current = this;
    world_raycasters_.emplace_back(ColliderHits);
    world_.AddSystem(Phase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() {
    return current;
}

EventSystem& EventSystem::Of(World& world) {
    return world.Extension<EventSystem>();
}

std::vector<Hit> EventSystem::RaycastAll(Vec2 screen) const {
    const Vec2 screen_size = world_.screenSize();
    std::vector<Hit> hits;

    std::vector<Canvas*> overlays;
    std::vector<Canvas*> camera_canvases;
    for (Canvas* canvas : Canvas::Roots()) {
        canvas->Fit(screen_size);
        (canvas->renderMode == RenderMode::ScreenSpaceOverlay ? overlays : camera_canvases).push_back(canvas);
    }
    // Overlays draw last, in their sorting order and, among equals, in the order they were enabled: walk that
    // order backwards to go front first.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const std::vector<Canvas*> ordered(overlays.rbegin(), overlays.rend());
    for (Canvas* canvas : ordered) CollectCanvasHits(canvas->object(), canvas->ScreenToWorld(screen), nullptr, hits);

    // Cameras with a higher depth draw later, so they are in front.
    auto cameras = CamerasByDepth(world_);
    for (auto at = cameras.rbegin(); at != cameras.rend(); ++at) {
        Camera* camera = *at;
        const Vec2 world_point = camera->ScreenToWorld(screen, screen_size);
        struct Entry {
            SortKey group, own;
            std::size_t sequence;
            std::vector<Hit> hits;
        };
        std::vector<Entry> entries;
        std::size_t sequence = 0;
        for (Canvas* canvas : camera_canvases) {
            if (canvas->EffectiveCamera() != camera) continue;
            Entry entry{{SortingLayers::IndexOf(canvas->sortingLayerName), canvas->sortingOrder}, {}, sequence++, {}};
            CollectCanvasHits(canvas->object(), canvas->ScreenToWorld(screen), camera, entry.hits);
            if (!entry.hits.empty()) entries.push_back(std::move(entry));
        }
        for (const auto& raycaster : world_raycasters_) {
            for (WorldHit& hit : raycaster(world_point, *camera)) {
                entries.push_back({hit.group, hit.own, sequence++, {{hit.object, hit.worldPosition, camera}}});
            }
        }
        // Drawn later is in front: sort back to front as the drawing does, then take them in reverse.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (!(a.group == b.group)) return a.group < b.group;
            if (!(a.own == b.own)) return a.own < b.own;
            return a.sequence < b.sequence;
        });
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            hits.insert(hits.end(), entry->hits.begin(), entry->hits.end());
        }
    }
    return hits;
}

bool EventSystem::IsPointerDown(int finger) const {
    const auto found = fingers_.find(finger);
    return found != fingers_.end() && found->second.down;
}

int EventSystem::PointerCount() const {
    return static_cast<int>(
        std::count_if(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.down; }));
}

void EventSystem::Process() {
    const Vec2 screen = world_.screenSize();
    for (const platform::Event& event : world_.input().events()) {
        using platform::EventKind;
        if (event.kind != EventKind::PointerDown && event.kind != EventKind::PointerMove &&
            event.kind != EventKind::PointerUp) {
            continue;
        }
        Finger& finger = fingers_[event.finger];
        finger.data.pointerId = event.finger;
        const Vec2 position = FromTopLeft(event.position, screen);
        switch (event.kind) {
            case EventKind::PointerDown:
                if (finger.down) Up(finger);  // a lost release: end the old touch first
                Down(finger, position);
                break;
            case EventKind::PointerMove:
                // Moves are gathered: one drag event per finger and frame, at the last position.
                if (finger.down) finger.pending_move = position;
                break;
            case EventKind::PointerUp:
                if (!finger.down) break;
                // Where the finger lifted is its last move.
                finger.pending_move.reset();
                Move(finger, position);
                Up(finger);
                break;
            default:
                break;
        }
    }
    for (auto& [id, finger] : fingers_) {
        if (finger.pending_move) Move(finger, *std::exchange(finger.pending_move, std::nullopt));
    }
    std::erase_if(fingers_, [](const auto& entry) { return !entry.second.down; });
    if (!fingers_.empty()) world_.KeepAwake();  // a held finger may steer what moves
}

void EventSystem::Aim(PointerEvent& data, Vec2 position) const {
    const auto hits = RaycastAll(position);
    data.position = position;
    if (hits.empty()) {
        data.current = {};
        data.worldPosition = position;
        data.camera = nullptr;
    } else {
        data.current = hits.front().object;
        data.worldPosition = hits.front().worldPosition;
        data.camera = hits.front().camera;
    }
}

void EventSystem::Down(Finger& finger, Vec2 position) {
    PointerEvent& data = finger.data;
    data = PointerEvent{};
    data.pointerId = finger.data.pointerId;
    finger.down = true;
    Aim(data, position);
    data.pressPosition = position;
    Object* hit = data.current.Get();
    Hover(finger, hit);

    Object* pressed = HandlerOf<PointerDownHandler>(hit);
    if (pressed) {
        Send<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        pressed = HandlerOf<PointerClickHandler>(hit);
    }
    data.pointerPress = Ref<Object>(pressed);
    finger.eligible_for_click = true;

    Object* drag = HandlerOf<DragHandler>(hit);
    data.pointerDrag = Ref<Object>(drag);
    if (drag) Send<InitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(Finger& finger, Vec2 position) {
    PointerEvent& data = finger.data;
    data.delta = position - data.position;
    if (data.delta == Vec2{}) return;
    Aim(data, position);
    Object* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        if (glm::length(position - data.pressPosition) < kDragThreshold) return;
        data.dragging = true;
        finger.eligible_for_click = false;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // The handler may have handed the drag on, or ended it.
        drag = data.pointerDrag.Get();
        if (!drag) return;
    }
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(Finger& finger) {
    PointerEvent& data = finger.data;
    finger.down = false;
    Aim(data, data.position);
    Object* hit = data.current.Get();
    if (Object* pressed = data.pointerPress.Get()) {
        Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        if (finger.eligible_for_click && HandlerOf<PointerClickHandler>(hit) == data.pointerPress.Get()) {
            Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (data.dragging) {
        if (Object* target = HandlerOf<DropHandler>(hit)) {
            Send<DropHandler>(target, [&](DropHandler& h) { h.OnDrop(data); });
        }
        if (Object* drag = data.pointerDrag.Get()) {
            Send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    data.dragging = false;
    data.pointerPress = {};
    data.pointerDrag = {};
    Hover(finger, nullptr);
}

void EventSystem::Hover(Finger& finger, Object* now) {
    Object* before = finger.hovered.Get();
    if (before == now) return;
    // Exit and enter go to every handler between the object left and the object entered.
    std::vector<Object*> old_chain, new_chain;
    for (Object* at = before; at; at = at->parent()) old_chain.push_back(at);
    for (Object* at = now; at; at = at->parent()) new_chain.push_back(at);
    const auto shared = [](const std::vector<Object*>& chain, Object* object) {
        return std::find(chain.begin(), chain.end(), object) != chain.end();
    };
    finger.hovered = Ref<Object>(now);
    for (Object* at : old_chain) {
        if (shared(new_chain, at)) break;
        Send<PointerExitHandler>(at, [&](PointerExitHandler& h) { h.OnPointerExit(finger.data); });
    }
    for (auto at = new_chain.rbegin(); at != new_chain.rend(); ++at) {
        if (shared(old_chain, *at)) continue;
        Send<PointerEnterHandler>(*at, [&](PointerEnterHandler& h) { h.OnPointerEnter(finger.data); });
    }
}

std::optional<Vec2> ScreenToLocal(const RectTransform& rect, Vec2 screen) {
    const Affine to_world = rect.WorldMatrix();
    if (to_world.Determinant() == 0) return std::nullopt;
    Vec2 world_point = screen;
    for (const Object* at = &rect.object(); at; at = at->parent()) {
        if (const auto* canvas = at->Get<Canvas>(); canvas && canvas->isRootCanvas()) {
            world_point = canvas->ScreenToWorld(screen);
            break;
        }
    }
    return to_world.Inverse().Point(world_point);
}

}  // namespace engine::ui
