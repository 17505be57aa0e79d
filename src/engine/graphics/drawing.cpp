/*
 * Turns the loaded scenes and the root canvases into a `DrawList`, and draws it when the world is
 * dirty or the list differs from the last one drawn. `Record` gathers cameras, sprites, world
 * drawables and canvases, sorts them and writes one pass per camera, then the overlay canvases.
 * `DrawFrame` runs in the world's draw phase and decides by the list's digest; `Capture` records
 * again and either reads the back buffer or draws afresh. All three refill the same `list_`, so a
 * reference got from `Record` shows new contents after the next of these calls.
 */
#include "engine/graphics/drawing.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/graphics/screen_capture.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

render::Material MaterialOf(bool use_hue, Vec3 hue) {
    return use_hue ? render::Material::Hue(hue.x, hue.y, hue.z) : render::Material{};
}

// Meshes in a graphic's own space, turned into world triangles.
class Converter {
public:
    // The returned span points into `vertices_` and holds until the next call, so it must be used
    // up before converting again. `offset` is added before the transform, so it counts in the
    // mesh's own units. A `tint` replaces the colour but keeps the vertex's alpha as a factor:
    // tint alpha 0.5, vertex alpha 0.8 and `alpha` 0.5 give 0.2.
    std::span<const render::Vertex> Convert(const ui::Mesh& mesh, const Affine& to_world, float alpha, Vec2 offset = {},
                                            const Color* tint = nullptr) {
        vertices_.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const auto& in = mesh.vertices[i];
            Color color = tint ? Color{tint->r, tint->g, tint->b, tint->a * in.color.a} : in.color;
            color.a *= alpha;
            vertices_[i] = {to_world.Point(in.position + offset), in.uv, color};
        }
        return vertices_;
    }

private:
    std::vector<render::Vertex> vertices_;
};

// One thing to sort among the world's drawables. Exactly one of the three pointers is set, and the
// recording loop picks the way to draw by it.
struct Item {
    SortKey group, own;
    std::size_t sequence = 0;
    const SpriteRenderer* sprite = nullptr;
    const WorldDrawable* drawable = nullptr;
    ui::Canvas* canvas = nullptr;
};

// Records the interface trees of canvases, in hierarchy order, with their masks.
class InterfaceRecorder {
public:
    explicit InterfaceRecorder(DrawList& list) : list_(list) {}

    void RecordCanvas(ui::Canvas& canvas) { RecordObject(canvas.object(), 1, std::nullopt); }

private:
    // Records the object before its children, so that children lie on top. `alpha` and `clip` are
    // passed by value: what an object changes reaches its subtree but not its siblings.
    void RecordObject(const Object& object, float alpha, std::optional<Rect> clip) {
        if (!object.activeSelf()) return;
        if (const auto* group = object.Get<ui::CanvasGroup>(); group && group->enabled()) {
            // Under an inherited alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores
            // its parents.
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        }
        // Leaves out the whole subtree, not just this object.
        if (alpha <= 0) return;
        auto* graphic = object.Get<ui::Graphic>();
        // A disabled graphic is neither drawn nor used as a mask shape, but the children are still
        // visited.
        if (graphic && !graphic->enabled()) graphic = nullptr;
        const auto* rect_transform = CachedCast<const RectTransform>(&object.transform());
        const Affine to_world = object.transform().WorldMatrix();

        int pops_clip = 0, pops_mask = 0, pops_soft = 0;
        const auto* rect_mask = object.Get<ui::RectMask2D>();
        if (rect_mask && rect_mask->enabled() && rect_transform) {
            const Rect bounds = to_world.Bounds(rect_transform->rect());
            // Nested clips can only narrow: the rectangle pushed is already cut by those around
            // it, and the same one serves to cull graphics below.
            clip = clip ? Intersect(*clip, bounds) : bounds;
            list_.PushClip(*clip);
            ++pops_clip;
        }
        const auto* mask = object.Get<ui::Mask>();
        bool draw_self = true;
        if (mask && mask->enabled() && graphic) {
            mesh_.Clear();
            graphic->Populate(mesh_);
            // Converted with alpha 1, so that the mask's shape does not fade with the canvas
            // groups above it.
            const auto vertices = converter_.Convert(mesh_, to_world, 1);
            list_.PushMask(graphic->MainTexture(), vertices, mesh_.indices);
            ++pops_mask;
            draw_self = mask->showMaskGraphic;
        }
        // The order matters here: the object's own graphic comes after its clip and mask, which
        // apply to it, but before its soft mask, which covers the children alone.
        if (graphic && draw_self) RecordGraphic(*graphic, to_world, alpha, clip);
        const auto* soft = object.Get<ui::SoftMask>();
        if (soft && soft->enabled() && rect_transform) {
            const Sprite* sprite = soft->sprite.get();
            // Without a sprite of its own the soft mask takes that of an image on the same object;
            // with neither, nothing is pushed.
            if (!sprite) {
                if (const auto* image = object.Get<ui::Image>()) sprite = image->sprite.get();
            }
            if (sprite) {
                list_.PushSoftMask(sprite->texture(), to_world.Bounds(rect_transform->rect()));
                ++pops_soft;
            }
        }
        for (const auto& child : object.children()) RecordObject(*child, alpha, clip);
        // Closed in the reverse order of opening, and only what this object opened, so that the
        // list stays properly nested.
        for (int i = 0; i < pops_soft; ++i) list_.PopSoftMask();
        for (int i = 0; i < pops_mask; ++i) list_.PopMask();
        for (int i = 0; i < pops_clip; ++i) list_.PopClip();
    }

    void RecordGraphic(ui::Graphic& graphic, const Affine& to_world, float alpha, const std::optional<Rect>& clip) {
        if (clip && graphic.maskable) {
            const Rect bounds = to_world.Bounds(graphic.rectTransform().rect());
            // Tested on the graphic's rectangle rather than its mesh, before the mesh is built, so
            // that a hidden graphic costs little. Its shadow is left out with it.
            const bool hidden = !bounds.Overlaps(*clip);
            graphic.SetCulled(hidden);
            if (hidden) return;
        } else {
            graphic.SetCulled(false);
        }
        const auto material = MaterialOf(graphic.useHueShift, graphic.hueShift);
        pages_.clear();
        // A label may spread over several textures and so gives a mesh for each; any other graphic
        // makes a single page.
        if (const auto* label = CachedCast<const ui::Label>(&graphic)) {
            label->PopulatePages(pages_);
        } else {
            mesh_.Clear();
            graphic.Populate(mesh_);
            pages_.emplace_back(graphic.MainTexture(), mesh_);
        }
        if (const Color tint = graphic.tint(); tint != kWhite) {
            // Changes the copies in `pages_`, before the shadow is made, so that the tint's alpha
            // fades the shadow too.
            for (auto& page : pages_) {
                for (auto& vertex : page.second.vertices) vertex.color = vertex.color * tint;
            }
        }
        const auto* shadow = graphic.object().Get<ui::Shadow>();
        for (const auto& [texture, mesh] : pages_) {
            if (shadow && shadow->enabled()) {
                Color tint = shadow->effectColor;
                if (shadow->useGraphicAlpha) tint.a *= graphic.color.a;
                // The transform scales the offset again, so the scale is divided out first: a
                // distance of 4 at scale 2 becomes 2 here and 4 in the world.
                const Vec2 offset = shadow->effectDistance / ScaleOf(to_world);
                // The shadow goes in just before its page, to lie beneath it. Both conversions
                // share one buffer, which works because `Draw` copies the vertices.
                list_.Draw(texture, converter_.Convert(mesh, to_world, alpha, offset, &tint), mesh.indices, material);
            }
            list_.Draw(texture, converter_.Convert(mesh, to_world, alpha), mesh.indices, material);
        }
    }

    static Vec2 ScaleOf(const Affine& map) {
        const Vec2 scale{glm::length(map.x), glm::length(map.y)};
        // An axis squeezed to nothing counts as 1, so that callers can divide by the result.
        return {scale.x > 0 ? scale.x : 1, scale.y > 0 ? scale.y : 1};
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        const Vec2 low = glm::max(a.min, b.min);
        // Keeps the size from going negative: spans 0 to 10 and 20 to 30 give low 20 and high 20,
        // an empty rectangle.
        const Vec2 high = glm::max(low, glm::min(a.Max(), b.Max()));
        return Rect::Between(low, high);
    }

    DrawList& list_;
    Converter converter_;
    ui::Mesh mesh_;
    std::vector<std::pair<const render::Texture*, ui::Mesh>> pages_;
};

void RecordSprite(DrawList& list, const SpriteRenderer& renderer, Converter& converter, ui::Mesh& mesh,
                  const std::vector<const SpriteMask*>& masks) {
    const Sprite* sprite = renderer.sprite.get();
    if (!sprite) return;
    const Affine to_world = renderer.transform().WorldMatrix();
    Rect uv = sprite->uv();
    // A flip starts at the far edge with a negative size: 0.25 to 0.5 becomes start 0.5, size
    // -0.25. The second flip builds on the first one's result, so both can apply together.
    if (renderer.flipX) uv = {{uv.Max().x, uv.min.y}, {-uv.size.x, uv.size.y}};
    if (renderer.flipY) uv = {{uv.min.x, uv.Max().y}, {uv.size.x, -uv.size.y}};
    mesh.Clear();
    mesh.AddRect(renderer.LocalBounds(), uv, renderer.color);
    const SpriteMask* mask = nullptr;
    if (renderer.maskInteraction == MaskInteraction::VisibleInsideMask && !masks.empty()) mask = masks.front();
    if (mask && mask->sprite) {
        // `mesh` already holds the sprite's rectangle, so the mask's shape needs a mesh of its
        // own.
        ui::Mesh shape;
        shape.AddRect(mask->LocalBounds(), mask->sprite->uv(), kWhite);
        Converter mask_converter;
        list.PushMask(&mask->sprite->texture(), mask_converter.Convert(shape, mask->transform().WorldMatrix(), 1),
                      shape.indices);
    }
    list.Draw(&sprite->texture(), converter.Convert(mesh, to_world, 1), mesh.indices,
              MaterialOf(renderer.useHueShift, renderer.hueShift));
    // The same condition as for the push, so that the two stay paired and the mask ends with this
    // sprite.
    if (mask && mask->sprite) list.PopMask();
}

}  // namespace

Drawing::Drawing(World& world, render::Renderer& renderer) : world_(world), renderer_(renderer) {
    world_.AddSystem(Phase::Draw, [this] { DrawFrame(); });
    world_.Extension<ScreenCapture>().capture = [this] { return Capture(); };
}

Drawing::~Drawing() {
    // The function set in the constructor holds `this`, so it must go before the object does.
    world_.Extension<ScreenCapture>().capture = nullptr;
}

// Not a pure reading of the world: it also fits the canvases to the screen and updates which
// graphics are culled.
const DrawList& Drawing::Record() {
    list_.Clear();
    const Vec2 screen = world_.screenSize();
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<const SpriteMask*> masks;
    std::vector<ui::Canvas*> overlays;
    // One count runs through all kinds of items and settles equal keys: within a root, sprites
    // come before other drawables, and canvases come after everything from the scenes.
    std::size_t sequence = 0;
    for (Scene* scene : world_.scenes().loaded()) {
        for (const auto& root : scene->roots()) {
            for (auto* camera : root->GetAllInChildren<Camera>()) {
                if (camera->enabled()) cameras.push_back(camera);
            }
            for (auto* sprite : root->GetAllInChildren<SpriteRenderer>()) {
                if (!sprite->enabled()) continue;
                const auto [group, own] = SortKeysOf(sprite->object(), sprite->sortingLayerName, sprite->sortingOrder);
                items.push_back({group, own, sequence++, sprite});
            }
            for (auto* drawable : root->GetAllInChildren<Component>()) {
                // `WorldDrawable` is not itself a component type, so all components are gathered
                // and each is tested for it.
                const auto* world_drawable = CachedCast<const WorldDrawable>(drawable);
                if (!world_drawable || !drawable->enabled()) continue;
                const auto [group, own] = world_drawable->SortKeys();
                items.push_back({group, own, sequence++, nullptr, world_drawable});
            }
            for (auto* mask : root->GetAllInChildren<SpriteMask>()) {
                if (mask->enabled()) masks.push_back(mask);
            }
        }
    }
    for (ui::Canvas* canvas : ui::Canvas::Roots()) {
        canvas->Fit(screen);
        if (canvas->renderMode == ui::RenderMode::ScreenSpaceOverlay) {
            overlays.push_back(canvas);
        } else {
            const SortKey key{SortingLayers::IndexOf(canvas->sortingLayerName), canvas->sortingOrder};
            items.push_back({key, {}, sequence++, nullptr, nullptr, canvas});
        }
    }
    // Lower depths are recorded first and so lie beneath; equal depths keep the order in which
    // they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (!(a.group == b.group)) return a.group < b.group;
        if (!(a.own == b.own)) return a.own < b.own;
        return a.sequence < b.sequence;
    });

    Converter converter;
    ui::Mesh mesh;
    InterfaceRecorder interface(list_);
    for (Camera* camera : cameras) {
        list_.SetView(camera->ViewRect(screen));
        // Sprites and drawables are recorded anew for each camera, a canvas only for the camera it
        // belongs to.
        for (const Item& item : items) {
            if (item.sprite) {
                RecordSprite(list_, *item.sprite, converter, mesh, masks);
            } else if (item.drawable) {
                item.drawable->Record(list_);
            } else if (item.canvas && item.canvas->EffectiveCamera() == camera) {
                interface.RecordCanvas(*item.canvas);
            }
        }
    }
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Overlays use the screen itself as their view, whatever the cameras show, and come last to
    // lie on top.
    list_.SetView({{0, 0}, screen});
    for (ui::Canvas* canvas : overlays) interface.RecordCanvas(*canvas);
    return list_;
}

Color Drawing::Background() const {
    // The first camera to draw clears the screen.
    const Camera* first = nullptr;
    for (Scene* scene : world_.scenes().loaded()) {
        for (const auto& root : scene->roots()) {
            for (auto* camera : root->GetAllInChildren<Camera>()) {
                // The strict comparison keeps the first of equal depths, which agrees with the
                // stable sort in `Record`.
                if (camera->enabled() && (!first || camera->depth < first->depth)) first = camera;
            }
        }
    }
    return first ? first->backgroundColor : kBlack;
}

void Drawing::SetEnabled(bool enabled) {
    if (enabled && !enabled_) world_.SetDirty();  // what was left out meanwhile is drawn at once
    enabled_ = enabled;
}

void Drawing::DrawFrame() {
    // Reset before any return, so that a skipped frame is reported as not drawn.
    drew_ = false;
    if (!enabled_ || world_.resting()) return backdrop_.Release();
    const bool dirty = world_.TakeDirty();
    Record();
    const std::uint64_t digest = list_.Digest();
    // The first frame is drawn whatever its digest, since `last_digest_` describes no frame yet.
    drew_ = dirty || digest != last_digest_ || frames_drawn_ == 0;
    // A frame like the last is not drawn again; the kept back goes only once the world rests, as one that moves on
    // the next frame would otherwise be drawn anew.
    if (!drew_) return;
    world_.KeepAwake();  // what moved may go on moving
    last_digest_ = digest;
    const Vec2 screen = world_.screenSize();
    backdrop_.Draw(list_, renderer_, viewport_.value_or(glm::ivec2(screen)), Background());
    // Lets `Capture` tell whether the back buffer holds the current frame.
    drawn_frame_ = world_.frame();
    ++frames_drawn_;
}

render::Image Drawing::Capture() {
    // Refills `list_` but leaves `last_digest_` alone, so the next frame is still compared with
    // the last one drawn.
    Record();
    const glm::ivec2 screen(world_.screenSize());
    // This frame's picture, when it was drawn at the screen's own size and nothing changed since, is still in the
    // back buffer, which is only swapped after the frame: it is read from there.
    if (drawn_frame_ == world_.frame() && !world_.isDirty() && list_.Digest() == last_digest_ &&
        (!viewport_ || *viewport_ == screen)) {
        return renderer_.ReadPixels();
    }
    // Otherwise drawn afresh, so that the picture does not depend on what swapping left in the back buffer.
    const Color clear = Background();
    // Declared out here so that an off-screen target outlives the drawing and the reading of its
    // pixels.
    render::RenderTarget target;
    if (viewport_ && *viewport_ != screen) {
        // The window has another size: draw the screen's own pixels off screen.
        target = render::RenderTarget::Create(screen);
        renderer_.BeginFrame(target, clear);
    } else {
        renderer_.BeginFrame(screen, clear);
    }
    list_.Send(renderer_);
    auto image = renderer_.ReadPixels();
    renderer_.EndFrame();
    if (viewport_) world_.SetDirty();  // the next frame draws the window again
    return image;
}

}  // namespace engine
