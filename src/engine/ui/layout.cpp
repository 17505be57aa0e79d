/*
 * Sizes and places interface rectangles, working from parents down to children. `LayoutSystem`
 * holds the enabled fitters and groups; in the layout phase it fits the root canvases, sorts the
 * parts by their place in the tree and runs each in turn. What an object wants is found the other
 * way, from the bottom up: `LayoutSizesOf` measures a group, which measures its children. Groups
 * write their results through `Place`, and groups and fitters mark the world dirty only when
 * something changed, so a settled layout stays quiet.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Fractions of the free space before the block: left, centre, right across; upper, middle, lower down.
float AlignmentFraction(text::Alignment alignment, int axis) {
    // Reads the enum's number as three times the row plus the column: 5 is column 2 and row 1,
    // which gives 1 across and 0.5 down.
    const int index = static_cast<int>(alignment);
    const int column = index % 3, row = index / 3;
    return (axis == 0 ? column : row) * 0.5F;
}

float PaddingAlong(const RectOffset& padding, int axis) {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

}  // namespace

void RectOffset::Describe(Type<RectOffset>& type) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Field("ignoreLayout", &Self::ignoreLayout)
        .Field("minWidth", &Self::minWidth)
        .Field("minHeight", &Self::minHeight)
        .Field("preferredWidth", &Self::preferredWidth)
        .Field("preferredHeight", &Self::preferredHeight)
        .Field("flexibleWidth", &Self::flexibleWidth)
        .Field("flexibleHeight", &Self::flexibleHeight);
}

// Gathers what an object wants along one axis. An enabled group answers first and a graphic only
// in its absence, so a background image on a group's object does not count; a layout element then
// overrides single values.
AxisSizes LayoutSizesOf(const Object& object, int axis) {
    AxisSizes sizes;
    if (const auto* group = object.Get<LayoutGroup>(); group && group->enabled()) {
        sizes = group->Measure(axis);
    } else if (const auto* graphic = object.Get<Graphic>(); graphic && graphic->enabled()) {
        const float natural = graphic->PreferredSize()[axis];
        // A negative size means the graphic has no natural one, and the default stays.
        if (natural >= 0) sizes.preferred = natural;
    }
    if (const auto* element = object.Get<LayoutElement>(); element && element->enabled()) {
        const float min = axis == 0 ? element->minWidth : element->minHeight;
        const float preferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
        const float flexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
        // Negative values in the element mean unset, so each number can be overridden alone while
        // the others keep what the group or graphic gave.
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Keeps preferred from falling below min, which the sharing out in `Arrange` relies on: a
    // label preferring 30 with a minimum of 50 ends with 50 for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("padding", &Self::padding).Field("childAlignment", &Self::childAlignment);
}

void LayoutGroup::OnEnabled() {
    World::Current().Extension<LayoutSystem>().Add(*this);
}

void LayoutGroup::OnDisabled() {
    World::Current().Extension<LayoutSystem>().Remove(*this);
}

// Lists the children that take part, in sibling order. Measuring and arranging both start from
// this list, so they agree on who takes up room.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    for (const auto& child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* rect = dynamic_cast<RectTransform*>(&child->transform());
        if (!rect) continue;
        // The element must be enabled for its flag to count; a disabled one leaves the child in
        // the layout.
        if (const auto* element = child->Get<LayoutElement>(); element && element->enabled() && element->ignoreLayout) {
            continue;
        }
        children.push_back(rect);
    }
    return children;
}

// Takes a position measured from the parent's upper left corner with y down, and turns it into an
// anchored position with y up. A 100 by 40 child at (10, 20) with a central pivot gets (60, -40).
void LayoutGroup::Place(RectTransform& child, Vec2 position, Vec2 size) {
    const Vec2 anchor{0, 1};
    const Vec2 anchored{position.x + size.x * child.pivot.x, -(position.y + size.y * (1 - child.pivot.y))};
    // Layout runs again and again, and without this check every run would mark the world dirty
    // even when nothing moved.
    if (child.anchorMin == anchor && child.anchorMax == anchor && child.sizeDelta == size &&
        child.anchoredPosition == anchored) {
        return;
    }
    // With both anchors on one point, `sizeDelta` is the size itself rather than a difference from
    // the parent's.
    child.anchorMin = child.anchorMax = anchor;
    child.sizeDelta = size;
    child.anchoredPosition = anchored;
    World::Current().SetDirty();
}

float LayoutGroup::AlignedStart(int axis, float available, float used) const {
    // Goes negative when the content is too big: 140 used of 100, centred, starts at -20 and
    // spills over equally on both sides.
    return (available - used) * AlignmentFraction(childAlignment, axis);
}

void LinearLayoutGroup::Describe(Type<LinearLayoutGroup>& type) {
    type.Field("spacing", &Self::spacing)
        .Field("childControlWidth", &Self::childControlWidth)
        .Field("childControlHeight", &Self::childControlHeight)
        .Field("childForceExpandWidth", &Self::childForceExpandWidth)
        .Field("childForceExpandHeight", &Self::childForceExpandHeight)
        .Field("reverseArrangement", &Self::reverseArrangement);
}

AxisSizes LinearLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    // The group may not resize this child along the axis, so its present size serves as both
    // minimum and preferred size.
    if (!Controls(axis)) {
        const float size = child.size()[axis];
        return {size, size, Expands(axis) ? 1.0F : 0.0F};
    }
    AxisSizes sizes = LayoutSizesOf(child.object(), axis);
    // Forced expansion gives a weight of at least 1, and a larger weight set by a layout element
    // is kept.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0F);
    return sizes;
}

// Adds the children up along the main axis and takes the largest across it. Three children
// preferring 50, with spacing 10 and padding of 5 at each end, prefer 150 + 20 + 10 = 180. The
// flexible weight is passed up too, so a group with expanding children can itself be stretched by
// its parent.
AxisSizes LinearLayoutGroup::Measure(int axis) const {
    AxisSizes total;
    const auto children = Children();
    const bool along = axis == MainAxis();
    for (RectTransform* child : children) {
        const AxisSizes sizes = ChildSizes(*child, axis);
        if (along) {
            total.min += sizes.min;
            total.preferred += sizes.preferred;
            total.flexible += sizes.flexible;
        } else {
            total.min = std::max(total.min, sizes.min);
            total.preferred = std::max(total.preferred, sizes.preferred);
            total.flexible = std::max(total.flexible, sizes.flexible);
        }
    }
    // The count is unsigned, so without the check for empty, subtracting 1 would wrap round to a
    // huge number of gaps.
    const float gaps = along && !children.empty() ? spacing * static_cast<float>(children.size() - 1) : 0;
    total.min += gaps + PaddingAlong(padding, axis);
    total.preferred += gaps + PaddingAlong(padding, axis);
    return total;
}

// Works out all the lengths along the main axis first, since each depends on the totals, then
// walks the children once to find their breadth and place them.
void LinearLayoutGroup::Arrange() const {
    auto children = Children();
    if (children.empty()) return;
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const int main = MainAxis(), cross = 1 - main;
    const Vec2 size = rectTransform().size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};

    std::vector<AxisSizes> along;
    float min_total = 0, preferred_total = 0, flexible_total = 0;
    for (RectTransform* child : children) {
        along.push_back(ChildSizes(*child, main));
        min_total += along.back().min;
        preferred_total += along.back().preferred;
        flexible_total += along.back().flexible;
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Gaps are taken off first, as they neither stretch nor shrink.
    const float available = inner[main] - gaps;
    std::vector<float> lengths;
    for (const AxisSizes& sizes : along) {
        float length = sizes.preferred;
        if (Controls(main)) {
            if (available >= preferred_total) {
                // Spare room is shared by weight: preferred 100 and 50 with weights 1 and 3 in 230
                // leave 80 over, giving 120 and 110.
                if (flexible_total > 0) length += (available - preferred_total) * sizes.flexible / flexible_total;
            } else if (preferred_total > min_total) {
                // Too little room moves all children the same fraction of the way from preferred
                // to minimum: minimums 20 and 40, preferred 100 and 60, in 110 give t = 0.5 and
                // lengths 60 and 50. Below the total minimum t stays 0 and the children overflow.
                const float t = std::clamp((available - min_total) / (preferred_total - min_total), 0.0F, 1.0F);
                length = sizes.min + (sizes.preferred - sizes.min) * t;
            } else {
                // Minimum and preferred totals are equal here, so the fraction above would divide
                // by zero.
                length = sizes.min;
            }
        }
        lengths.push_back(length);
    }
    float used = gaps;
    for (float length : lengths) used += length;
    // Flexible children that the group controls take up the spare room themselves, so the block
    // starts at the near edge; otherwise the alignment places it.
    float at = (Controls(main) && flexible_total > 0) ? 0 : AlignedStart(main, inner[main], used);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        const AxisSizes across = ChildSizes(child, cross);
        float breadth = child.size()[cross];
        if (Controls(cross)) {
            // The upper bound is never below the lower, as `std::clamp` requires. With 200 across,
            // a minimum of 20 and a preferred size of 80, a rigid child gets 80 and a flexible one
            // 200; with only 10 across, both get 20.
            breadth = std::clamp(
                inner[cross], across.min,
                across.flexible > 0 ? std::max(inner[cross], across.min) : std::max(across.preferred, across.min));
        }
        Vec2 position{}, placed{};
        position[main] = at;
        position[cross] = AlignedStart(cross, inner[cross], breadth);
        placed[main] = lengths[i];
        placed[cross] = breadth;
        // Positions up to here are counted inside the padding, which is added only now.
        Place(child, {position.x + padding.left, position.y + padding.top}, placed);
        at += lengths[i] + spacing;
    }
}

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type) {
    type.Field("cellSize", &Self::cellSize)
        .Field("spacing", &Self::spacing)
        .Field("startCorner", &Self::startCorner)
        .Field("startAxis", &Self::startAxis)
        .Field("constraint", &Self::constraint)
        .Field("constraintCount", &Self::constraintCount);
}

// Returns columns and rows for a number of children. A constraint count below 1 is treated as 1,
// which keeps the divisions valid.
glm::ivec2 GridLayoutGroup::Grid(int count) const {
    const int fixed = std::max(1, constraintCount);
    // Rounds up, so a part-filled row counts: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    const auto rows_for = [count](int columns) { return std::max(1, (count + columns - 1) / columns); };
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return {fixed, rows_for(fixed)};
        case GridConstraint::FixedRowCount: {
            const int columns = std::max(1, (count + fixed - 1) / fixed);
            return {columns, fixed};
        }
        case GridConstraint::Flexible:
            break;
    }
    const float width = rectTransform().size().x - padding.left - padding.right;
    // Columns need one gap fewer than their number, so one spacing is added to the width before
    // dividing: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra
    // keeps rounding from costing a column on an exact fit.
    const int columns =
        std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001F) / (cellSize.x + spacing.x))));
    // Columns beyond the number of children are dropped, so that a short single row is aligned by
    // the cells it really has.
    return {std::min(columns, std::max(1, count)), rows_for(columns)};
}

AxisSizes GridLayoutGroup::Measure(int axis) const {
    const int count = static_cast<int>(Children().size());
    int cells = 0;
    if (axis == 0) {
        // A flexible grid's columns depend on its width, which is what is being asked for here, so
        // a nearly square grid is assumed: 7 children give 3 columns.
        cells = constraint == GridConstraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(count))) : Grid(count).x;
    } else {
        // For a flexible grid the row count comes from the current width, so the width has to be
        // settled before the height is measured.
        cells = Grid(count).y;
    }
    const float length = static_cast<float>(cells) * cellSize[axis] +
                         static_cast<float>(std::max(0, cells - 1)) * spacing[axis] + PaddingAlong(padding, axis);
    // A flexible grid can wrap down to a single column, so one cell and the padding are its
    // smallest width.
    const float min =
        axis == 0 && constraint == GridConstraint::Flexible ? cellSize.x + PaddingAlong(padding, 0) : length;
    return {min, length, 0};
}

void GridLayoutGroup::Arrange() const {
    const auto children = Children();
    if (children.empty()) return;
    const glm::ivec2 grid = Grid(static_cast<int>(children.size()));
    const Vec2 size = rectTransform().size();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const Vec2 used{grid.x * cellSize.x + (grid.x - 1) * spacing.x, grid.y * cellSize.y + (grid.y - 1) * spacing.y};
    const Vec2 start{AlignedStart(0, inner.x, used.x) + padding.left, AlignedStart(1, inner.y, used.y) + padding.top};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // In a grid of 3 columns and 2 rows, child 4 lands in column 1, row 1 when filling across,
        // and in column 2, row 0 when filling down.
        int column = startAxis == GridAxis::Horizontal ? index % grid.x : index / grid.y;
        int row = startAxis == GridAxis::Horizontal ? index / grid.x : index % grid.y;
        // Other corners only mirror the column or row; positions are still counted from the upper
        // left, as `Place` expects.
        if (startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight)
            column = grid.x - 1 - column;
        if (startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight) row = grid.y - 1 - row;
        Place(*children[i], start + Vec2(column, row) * (cellSize + spacing), cellSize);
    }
}

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    type.Field("horizontalFit", &Self::horizontalFit).Field("verticalFit", &Self::verticalFit);
}

void ContentSizeFitter::OnEnabled() {
    World::Current().Extension<LayoutSystem>().Add(*this);
}

void ContentSizeFitter::OnDisabled() {
    World::Current().Extension<LayoutSystem>().Remove(*this);
}

void ContentSizeFitter::Fit() const {
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    if (!rect) return;
    // Width goes first: a flexible grid on the same object counts its rows from the width just
    // set.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        const AxisSizes sizes = LayoutSizesOf(object(), axis);
        const float length = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
        // The tolerance keeps rounding in the size from marking the world dirty on every run.
        if (std::abs(rect->size()[axis] - length) < 1e-4F) continue;
        rect->SetSizeAlong(axis, length);
        World::Current().SetDirty();
    }
}

LayoutSystem::LayoutSystem(World& world) : world_(world) {
    // The world calls back through this pointer, so the system must stay at one address for as
    // long as the world runs its phases.
    world_.AddSystem(Phase::Layout, [this] { Run(); });
}

// Holds plain pointers without owning them, so a part has to be removed before it is destroyed;
// groups and fitters do this when disabled. Adding one twice has no effect.
void LayoutSystem::Add(Component& part) {
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.push_back(&part);
}

void LayoutSystem::Remove(Component& part) {
    std::erase(parts_, &part);
}

// Built afresh on each run, since objects may have been moved to other parents, reordered or had
// their scene unloaded in between.
void LayoutSystem::Order() {
    // A place is the scene's among the loaded ones, then each object's among its siblings on the way down, each
    // counted from 2, and last 0 for a fitter or 1 for a group: an object's fitter comes before its group, and
    // both before anything below it.
    const std::vector<Scene*> scenes = world_.scenes().loaded();
    ordered_.clear();
    for (Component* part : parts_) {
        const Object* at = &part->object();
        // The place is collected from the part upwards and reversed at the end: a group at sibling
        // index 1, under a root at index 0 in the first scene, collects 1, 3, 2, 0 and becomes 0,
        // 2, 3, 1.
        Placed placed{.place = {dynamic_cast<LayoutGroup*>(part) ? 1U : 0U}, .part = part};
        while (const Object* up = at->parent()) {
            placed.place.push_back(at->SiblingIndex() + 2);
            at = up;
        }
        const auto scene = std::find(scenes.begin(), scenes.end(), at->scene());
        // Without a loaded scene there is no place to sort by, so the part sits out this run.
        if (scene == scenes.end()) continue;
        placed.place.push_back(at->SiblingIndex() + 2);
        placed.place.push_back(static_cast<std::size_t>(scene - scenes.begin()));
        std::reverse(placed.place.begin(), placed.place.end());
        ordered_.push_back(std::move(placed));
    }
    // Vectors compare number by number from the front, so parts of one scene stay together and a
    // parent's parts come before those of its children.
    std::sort(ordered_.begin(), ordered_.end(), [](const Placed& a, const Placed& b) { return a.place < b.place; });
}

void LayoutSystem::Run() {
    if (world_.resting()) return;
    // Root canvases take the screen's size first, so that everything laid out inside them has its final room.
    for (Canvas* canvas : Canvas::Roots()) canvas->Fit(world_.screenSize());
    Order();
    // Going from the top down lets a nested group arrange its children in the size its parent has
    // just given it, within the same run.
    for (const Placed& placed : ordered_) {
        // An object lays out by its first fitter and its first group, as long as that one is enabled.
        const Object& object = placed.part->object();
        if (const auto* fitter = dynamic_cast<const ContentSizeFitter*>(placed.part)) {
            if (object.Get<ContentSizeFitter>() == fitter) fitter->Fit();
        } else if (const auto* group = dynamic_cast<const LayoutGroup*>(placed.part)) {
            if (object.Get<LayoutGroup>() == group) group->Arrange();
        }
    }
}

}  // namespace engine::ui
