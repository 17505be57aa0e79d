#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace ZeluCore {

/// What a child of a flipped layout keeps as it is; all false flips it wholly.
struct FlipParam {
    static void Describe(engine::Type<FlipParam>& type);

    bool dontFlip = false;
    bool dontChangeAnchor = false;
    bool dontChangePivot = false;
    bool dontChangePosition = false;
};

/// Lets one child of a flipped layout opt out of some of the mirroring.
class FlipParams : public engine::Extends<FlipParams, engine::Component> {
public:
    static void Describe(engine::Type<FlipParams>& type);

    FlipParam param;
};

/// Mirrors its object's layout once, when created, for a language written right to left; in any other language
/// it changes nothing. A grid starts from the other side, a row reverses its children, and the children's
/// alignment crosses over (a grid's only with `gridChildAlignment`). Without a layout group each child is mirrored
/// by hand, as its `FlipParams` allow: anchors at one edge move to the other, the pivot and the position cross
/// the middle.
class FlipLayout : public engine::Extends<FlipLayout, engine::Component> {
public:
    static void Describe(engine::Type<FlipLayout>& type);

    bool gridChildAlignment = false;

protected:
    void OnCreated() override;

private:
    void FlipGroup(engine::ui::LayoutGroup& group);
    void FlipChildren();
};

}  // namespace ZeluCore
