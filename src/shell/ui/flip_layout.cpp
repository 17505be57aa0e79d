/*
 * Mirrors the layout of one object when it is created, if the current language is written right to
 * left. An object with a layout group goes through FlipGroup, which changes the group's settings
 * and the order of a row; any other object goes through FlipChildren, which edits each child's
 * rectangle. Each of these changes is its own inverse, so a second pass over the same object would
 * undo the first.
 */
#include "shell/ui/flip_layout.h"

#include "device/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/layout.h"

namespace ZeluCore {
namespace {

using engine::text::Alignment;
using engine::ui::GridCorner;

GridCorner Mirrored(GridCorner corner) {
    switch (corner) {
        case GridCorner::UpperLeft:
            return GridCorner::UpperRight;
        case GridCorner::UpperRight:
            return GridCorner::UpperLeft;
        case GridCorner::LowerLeft:
            return GridCorner::LowerRight;
        case GridCorner::LowerRight:
            return GridCorner::LowerLeft;
    }
    return corner;
}

/// Left and right cross over in each row; the centre column stays.
Alignment Mirrored(Alignment alignment) {
    constexpr int kColumns = 3;
    const int index = static_cast<int>(alignment);
    const int row = index / kColumns, column = index % kColumns;
    // This relies on the alignments being numbered row by row, three to a row. Index 3 is row 1,
    // column 0 and becomes 1 * 3 + 2 = 5, while index 4 stays 4.
    return static_cast<Alignment>(row * kColumns + (kColumns - 1 - column));
}

bool WrittenRightToLeft() {
    // Without a manager the text counts as left to right. The question is asked once, in
    // OnCreated, so the manager must exist with its language set before the layout is created.
    return LocalizationManager::instance && LocalizationManager::instance->currentLanguage.isRTL;
}

}  // namespace

void FlipParam::Describe(engine::Type<FlipParam>& type) {
    type.Field("dontFlip", &FlipParam::dontFlip)
        .Field("dontChangeAnchor", &FlipParam::dontChangeAnchor)
        .Field("dontChangePivot", &FlipParam::dontChangePivot)
        .Field("dontChangePosition", &FlipParam::dontChangePosition);
}

void FlipParams::Describe(engine::Type<FlipParams>& type) {
    type.Field("param", &Self::param);
}

void FlipLayout::Describe(engine::Type<FlipLayout>& type) {
    type.Field("gridChildAlignment", &Self::gridChildAlignment);
}

void FlipLayout::OnCreated() {
    if (!WrittenRightToLeft()) return;
    if (auto* group = object().Get<engine::ui::LayoutGroup>()) {
        FlipGroup(*group);
    } else {
        FlipChildren();
    }
}

void FlipLayout::FlipGroup(engine::ui::LayoutGroup& group) {
    auto* grid = dynamic_cast<engine::ui::GridLayoutGroup*>(&group);
    if (grid) {
        grid->startCorner = Mirrored(grid->startCorner);
    } else if (dynamic_cast<engine::ui::HorizontalLayoutGroup*>(&group)) {
        const std::size_t count = object().children().size();
        // Each pass moves the child that is now last to the next place from the front: A B C
        // becomes C A B, then C B A, and the final pass leaves it there.
        for (std::size_t place = 0; place < count; ++place) object().children().back()->SetSiblingIndex(place);
    }
    if (!grid || gridChildAlignment) group.childAlignment = Mirrored(group.childAlignment);
}

void FlipLayout::FlipChildren() {
    for (const auto& child : object().children()) {
        const auto* params = child->Get<FlipParams>();
        // A child without FlipParams gets the defaults, which flip everything.
        const FlipParam param = params ? params->param : FlipParam{};
        auto* rect = dynamic_cast<engine::RectTransform*>(&child->transform());
        if (param.dontFlip || !rect) continue;
        const float x = rect->anchoredPosition.x;
        if (!param.dontChangeAnchor) {
            // Only anchors lying wholly on one edge change sides; centred or stretched ones, such
            // as 0 to 1, stay. A child with anchors at 0, pivot 0.2 and x 30 ends with anchors at
            // 1, pivot 0.8 and x -30.
            if (rect->anchorMin.x == 0 && rect->anchorMax.x == 0) {
                rect->anchorMin.x = rect->anchorMax.x = 1;
            } else if (rect->anchorMin.x == 1 && rect->anchorMax.x == 1) {
                rect->anchorMin.x = rect->anchorMax.x = 0;
            }
        }
        if (!param.dontChangePivot) rect->pivot.x = 1 - rect->pivot.x;
        if (!param.dontChangePosition) rect->anchoredPosition.x = -x;
    }
}

}  // namespace ZeluCore
