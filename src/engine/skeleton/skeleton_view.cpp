/*
 * Plays skeletons in a scene, as triangles in world space or as quads in a UI mesh. `Build` makes
 * a skeleton and its animation state from the shared data. A per-world `Animator` then calls
 * `Advance` on each registered view in the animation step, which moves the state's time on and
 * poses the skeleton again through `Refresh`. `Record` and `Populate` only read the quads of that
 * last pose. `RegisterTypes` makes both components and the `.skeleton` loader known to the engine.
 */
#include "engine/skeleton/skeleton_view.h"

#include <algorithm>
#include <stdexcept>

#include <glm/ext/vector_int2.hpp>

#include "engine/core/log.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/scene/codec.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::skeleton {
namespace {

// The views of one world, moved on in its animation step.
class Animator {
public:
    explicit Animator(World& world) {
        world.AddSystem(Phase::Animation, [this, &world] {
            // With no views the step ends before `SetDirty`, so idle skeleton support doesn't mark
            // the world as changed.
            if (views_.empty()) return;
            // A handler may enable or disable views, or destroy them, while the others move.
            walk_ = views_;
            for (const auto& [host, view] : walk_) {
                // The copied list may still hold a view whose component was destroyed by an
                // earlier handler in this step; its raw pointer must not be followed then.
                if (host)
                    World::Guard([&, view = view] { view->Advance(world.deltaTime()); }, "a skeleton's animation");
            }
            world.SetDirty();
        });
    }
    void Add(Component& host, SkeletonView& view) {
        // Views are told apart by address, so adding one twice doesn't make it advance twice a
        // step.
        const auto known = [&](const auto& entry) { return entry.second == &view; };
        if (std::none_of(views_.begin(), views_.end(), known)) views_.emplace_back(Ref<Component>(&host), &view);
    }
    void Remove(SkeletonView& view) {
        std::erase_if(views_, [&](const auto& entry) { return entry.second == &view; });
    }

private:
    // Each view leaves when its component is disabled, before it can die; the reference guards the walk.
    std::vector<std::pair<Ref<Component>, SkeletonView*>> views_, walk_;
};

// The attachments of a view as triangles, two for each quad.
void AddQuads(const std::vector<Quad>& quads, const Affine& place, Color tint, std::vector<render::Vertex>& vertices,
              std::vector<std::uint32_t>& indices) {
    for (const Quad& quad : quads) {
        // Indexes count from the start of the shared vertex list. The second quad has first = 4
        // and gives the triangles 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const Color color = quad.color * tint;
        for (int i = 0; i < 4; ++i) vertices.push_back({place.Point(quad.corners[i]), quad.uvs[i], color});
        for (const std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U}) indices.push_back(first + corner);
    }
}

}  // namespace

void SkeletonView::Build() {
    if (!skeletonData) return;
    skeleton_ = std::make_unique<Skeleton>(skeletonData);
    state_ = std::make_unique<AnimationState>(skeletonData);
    // The state must exist by now, since `SetSkin` ends in `Refresh`. An unknown skin name is
    // logged and the animation still starts.
    if (!initialSkin.empty()) SetSkin(initialSkin);
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    Refresh();
}

void SkeletonView::StartAnimating(Component& host) {
    World::Current().Extension<Animator>().Add(host, *this);
}

void SkeletonView::StopAnimating() {
    World::Current().Extension<Animator>().Remove(*this);
}

// The new animation shows from the next `Advance`, as the pose isn't refreshed here. It takes
// track 0, the one `Build` uses, and the current value of `loop`.
void SkeletonView::PlayAnimation(std::string name) {
    if (state_) state_->SetAnimation(0, name, loop);
}

void SkeletonView::SetSkin(std::string name) {
    if (!skeleton_) return;
    auto skin = skeletonData->FindSkin(name);
    if (!skin) {
        log::Error("Skeleton [" + skeletonData->path + "] has no skin [" + name + "]");
        return;
    }
    SetSkin(std::move(skin));
}

void SkeletonView::SetSkin(std::shared_ptr<const Skin> skin) {
    if (!skeleton_) return;
    skeleton_->SetSkin(std::move(skin));
    // Slots go back to their setup attachments after the skin is changed; `Refresh` then lays the
    // running animation over them at its present time.
    skeleton_->SetSlotsToSetupPose();
    Refresh();
}

void SkeletonView::Advance(float seconds) {
    if (!state_) return;
    // With a `timeScale` of 0.5, a step of 0.02 seconds moves the animation by 0.01.
    state_->Update(seconds * timeScale);
    Refresh();
}

void SkeletonView::Refresh() {
    if (!state_) return;
    state_->Apply(*skeleton_);
    // World transforms derive from the bone values that `Apply` has just written, so this has to
    // come second.
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::Describe(Type<SkeletonAnimation>& type) {
    DescribeView(type);
    type.Field("color", &Self::color)
        .Field("sortingLayerName", &Self::sortingLayerName)
        .Field("sortingOrder", &Self::sortingOrder)
        .Field("pixelsPerUnit", &Self::pixelsPerUnit);
}

std::pair<SortKey, SortKey> SkeletonAnimation::SortKeys() const {
    return SortKeysOf(object(), sortingLayerName, sortingOrder);
}

void SkeletonAnimation::Record(DrawList& list) const {
    if (!skeleton() || pixelsPerUnit <= 0) return;
    const float unit = 1 / pixelsPerUnit;
    // Skeleton units are pixels: at 100 pixels per unit the scale is 0.01, and a point at x = 250
    // lies 2.5 units from the object before its own transform applies.
    const Affine place = transform().WorldMatrix() * Affine::From({}, 0, {unit, unit});
    std::vector<render::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    AddQuads(skeleton()->Quads(), place, color, vertices, indices);
    // One texture serves the whole draw because the atlas has all its pictures on a single page.
    if (!indices.empty()) list.Draw(&skeletonData->atlas->page()->texture(), vertices, indices);
}

void SkeletonGraphic::Describe(Type<SkeletonGraphic>& type) {
    DescribeView(type);
}

void SkeletonGraphic::Populate(ui::Mesh& mesh) const {
    if (!skeleton()) return;
    for (const Quad& quad : skeleton()->Quads()) {
        const Color tint = quad.color * color;
        ui::UIVertex corners[4];
        // Corners go in unscaled, so one skeleton pixel is one unit of the mesh.
        for (int i = 0; i < 4; ++i) corners[i] = {quad.corners[i], quad.uvs[i], tint};
        mesh.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    }
}

const render::Texture* SkeletonGraphic::MainTexture() const {
    return skeletonData ? &skeletonData->atlas->page()->texture() : nullptr;
}

void SkeletonGraphic::OnEnabled() {
    Super::OnEnabled();
    StartAnimating(*this);
}

void SkeletonGraphic::OnDisabled() {
    // Leaves the animator before the base class disables the component, the reverse of the order
    // in `OnEnabled`.
    StopAnimating();
    Super::OnDisabled();
}

void RegisterTypes() {
    Registry::Add<SkeletonAnimation>("SkeletonAnimation");
    Registry::Add<SkeletonGraphic>("SkeletonGraphic");
    // A skeleton's pictures go onto its atlas page and nowhere else: they are decoded whole from their files, past
    // the cache, so that a skeleton can be read on any thread, on a worker ahead of the scene that shows it.
    const auto load = [](std::string_view path, const Bytes& bytes) {
        const auto pictures = [](const std::string& picture) -> std::shared_ptr<const render::Image> {
            const auto file = Resources::ReadFile(picture + ".png");
            // A missing file gives null, which the reader reports as a missing picture; a file
            // that won't decode throws instead, to carry the decoder's reason.
            if (!file) return nullptr;
            std::string error;
            glm::ivec2 size{};
            auto pixels = std::make_shared<render::Image>(render::DecodeImage(*file, 1, size, error));
            if (pixels->Empty()) throw std::runtime_error("the picture [" + picture + "] can't be read: " + error);
            return pixels;
        };
        return std::shared_ptr<SkeletonData>(ReadSkeletonData(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), pictures));
    };
    Resources::AddLoader<SkeletonData>(".skeleton", load, true);
}

}  // namespace engine::skeleton
