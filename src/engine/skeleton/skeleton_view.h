#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/drawing.h"
#include "engine/scene/component.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine::skeleton {

/// What the two skeleton components share: the data (a `.skeleton` resource), the skin and animation it starts
/// with, a time scale, and the posed skeleton with its animation state. It is posed when its component is created
/// and, while that is enabled in an active object, moved on in every frame's animation step.
class SkeletonView {
public:
    virtual ~SkeletonView() = default;

    std::shared_ptr<const SkeletonData> skeletonData;
    /// Empty: the default skin alone.
    std::string initialSkin;
    /// Played on track 0 from creation, looping when `loop`; empty plays nothing.
    std::string animationName;
    bool loop = true;
    /// Multiplies game time; 0 holds the pose.
    float timeScale = 1;

    /// Null until created with data.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    /// Sets the named animation on track 0 with `loop`.
    void PlayAnimation(std::string name);
    /// The data's skin of that name; an unknown name is an error log and changes nothing.
    void SetSkin(std::string name);
    /// Uses a skin built at run time (a composite of the data's skins, say) and shows it at once: the slots go back
    /// to the setup pose and the animations are applied again.
    void SetSkin(std::shared_ptr<const Skin> skin);

    /// Moves the animations on by `seconds` of game time (times `timeScale`) and poses the skeleton.
    void Advance(float seconds);
    /// Applies the animations and composes the bones without moving time on.
    void Refresh();

protected:
    template <class T>
    static void DescribeView(Type<T>& type) {
        type.Field("skeletonData", &T::skeletonData)
            .Field("initialSkin", &T::initialSkin)
            .Field("animationName", &T::animationName)
            .Field("loop", &T::loop)
            .Field("timeScale", &T::timeScale)
            .Method("PlayAnimation", &T::PlayAnimation)
            .Method("SetSkin", static_cast<void (T::*)(std::string)>(&T::SetSkin));
    }
    /// Makes the skeleton and its state from the fields.
    void Build();
    /// Joins or leaves the world's animation step; `host` is the component this view is part of.
    void StartAnimating(Component& host);
    void StopAnimating();

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

/// A skeleton in the world, drawn among sprites by its sorting layer and order. One skeleton unit (a pixel of its
/// pictures) is 1 / `pixelsPerUnit` world units, as for sprites.
class SkeletonAnimation : public Extends<SkeletonAnimation, Component>, public SkeletonView, public WorldDrawable {
public:
    static void Describe(Type<SkeletonAnimation>& type);

    Color color = kWhite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float pixelsPerUnit = 100;

    std::pair<SortKey, SortKey> SortKeys() const override;
    void Record(DrawList& list) const override;

protected:
    void OnCreated() override { Build(); }
    void OnEnabled() override { StartAnimating(*this); }
    void OnDisabled() override { StopAnimating(); }
};

/// A skeleton in an interface canvas, drawn in hierarchy order like any graphic. Its root lies at the rectangle's
/// pivot, and one skeleton unit is one unit of the rectangle. It lets the pointer through unless told otherwise.
class SkeletonGraphic : public Extends<SkeletonGraphic, ui::Graphic>, public SkeletonView {
public:
    static void Describe(Type<SkeletonGraphic>& type);

    SkeletonGraphic() { raycastTarget = false; }

    void Populate(ui::Mesh& mesh) const override;
    const render::Texture* MainTexture() const override;

protected:
    void OnCreated() override { Build(); }
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Registers SkeletonAnimation and SkeletonGraphic, and the loader of `.skeleton` resources. The interface's
/// classes and the picture loader must be registered first.
void RegisterTypes();

}  // namespace engine::skeleton
