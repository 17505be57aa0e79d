#pragma once

#include <glm/ext/vector_int2.hpp>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/text/text_style.h"

namespace engine {
class World;
}

namespace engine::ui {

/// Space kept free inside a layout group's rectangle, in its units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Describe(Type<RectOffset>& type);
};

/// Sizes that a child asks of the layout group above it. A negative value asks nothing, and the child's own
/// picture or text, or its own layout group, answers instead.
class LayoutElement : public Extends<LayoutElement, Component> {
public:
    static void Describe(Type<LayoutElement>& type);

    /// Left out of the group's layout altogether.
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    /// A share of the space left over after the preferred sizes.
    float flexibleWidth = -1, flexibleHeight = -1;
};

/// What a child asks along one axis: at least `min`, ideally `preferred`, and a share `flexible` of the rest.
struct AxisSizes {
    float min = 0, preferred = 0, flexible = 0;
};

/// The base of the groups that place their active children. Children are placed from the top left of the group's
/// rectangle, inside its padding; whatever space is left aligns them by `childAlignment`.
class LayoutGroup : public Extends<LayoutGroup, Component> {
public:
    static void Describe(Type<LayoutGroup>& type);

    RectOffset padding;
    text::Alignment childAlignment = text::Alignment::UpperLeft;

    RectTransform& rectTransform() const { return static_cast<RectTransform&>(transform()); }
    /// What the group needs along an axis (0 across, 1 up) for its children as they are.
    virtual AxisSizes Measure(int axis) const = 0;
    /// Places and sizes the children in the group's current rectangle.
    virtual void Arrange() const = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// The children that take part, in order.
    std::vector<RectTransform*> Children() const;
    /// Puts a child's rectangle at `position` (from the group's top left, y down) with `size`, anchored top left.
    static void Place(RectTransform& child, Vec2 position, Vec2 size);
    /// Where a block of `used` units starts in `available` units along an axis, by the alignment.
    float AlignedStart(int axis, float available, float used) const;
};

/// A row (horizontal) or a column (vertical) of children with `spacing` between them. With a child's size
/// under control the group sets it: the preferred size, then a share of any space left to the flexible ones
/// (every child is flexible when forced to expand).
class LinearLayoutGroup : public Extends<LinearLayoutGroup, LayoutGroup> {
public:
    static void Describe(Type<LinearLayoutGroup>& type);

    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    AxisSizes Measure(int axis) const override;
    void Arrange() const override;

protected:
    /// 0 for a row, 1 for a column.
    virtual int MainAxis() const = 0;

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    AxisSizes ChildSizes(RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public Extends<HorizontalLayoutGroup, LinearLayoutGroup> {
public:
    static void Describe(Type<HorizontalLayoutGroup>& /*type*/) {}

protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public Extends<VerticalLayoutGroup, LinearLayoutGroup> {
public:
    static void Describe(Type<VerticalLayoutGroup>& /*type*/) {}

protected:
    int MainAxis() const override { return 1; }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
constexpr auto EnumNames(GridCorner) {
    return std::to_array<std::pair<std::string_view, GridCorner>>({{"UpperLeft", GridCorner::UpperLeft},
                                                                   {"UpperRight", GridCorner::UpperRight},
                                                                   {"LowerLeft", GridCorner::LowerLeft},
                                                                   {"LowerRight", GridCorner::LowerRight}});
}
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
constexpr auto EnumNames(GridAxis) {
    return std::to_array<std::pair<std::string_view, GridAxis>>(
        {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
}
constexpr auto EnumNames(GridConstraint) {
    return std::to_array<std::pair<std::string_view, GridConstraint>>(
        {{"Flexible", GridConstraint::Flexible},
         {"FixedColumnCount", GridConstraint::FixedColumnCount},
         {"FixedRowCount", GridConstraint::FixedRowCount}});
}

/// Children in cells of one size, filled row by row (or column by column) from the start corner. The number of
/// columns is fixed, or the number of rows, or as many as fit the width.
class GridLayoutGroup : public Extends<GridLayoutGroup, LayoutGroup> {
public:
    static void Describe(Type<GridLayoutGroup>& type);

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    AxisSizes Measure(int axis) const override;
    void Arrange() const override;

private:
    /// Columns and rows for `count` children in the current width.
    glm::ivec2 Grid(int count) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
constexpr auto EnumNames(FitMode) {
    return std::to_array<std::pair<std::string_view, FitMode>>({{"Unconstrained", FitMode::Unconstrained},
                                                                {"MinSize", FitMode::MinSize},
                                                                {"PreferredSize", FitMode::PreferredSize}});
}

/// Sizes its own rectangle to what its layout group, picture or text needs, along the axes it is asked to.
class ContentSizeFitter : public Extends<ContentSizeFitter, Component> {
public:
    static void Describe(Type<ContentSizeFitter>& type);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// What an object asks of a layout along an axis: its layout element, else its layout group, else its
/// picture's or text's natural size, else nothing.
AxisSizes LayoutSizesOf(const Object& object, int axis);

/// Runs the layout in the frame's layout step, parents before children; also at once on request. Fitters and
/// groups add and remove themselves as they are enabled and disabled, so that a screen of many objects pays only
/// for the few that lay out.
class LayoutSystem {
public:
    explicit LayoutSystem(World& world);
    void Run();

    void Add(Component& part);
    void Remove(Component& part);

private:
    /// Where a part stands in the tree, to order the parts by.
    struct Placed {
        std::vector<std::size_t> place;
        Component* part = nullptr;
    };
    /// Places the parts in the tree; those of no loaded scene are left out.
    void Order();

    World& world_;
    std::vector<Component*> parts_;  // not owned: each removes itself when disabled, before it can die
    std::vector<Placed> ordered_;
};

}  // namespace engine::ui
