/*
 * Sends each drag either to this scroll view or to the nearest one above it. OnBeginDrag makes the
 * choice and keeps it in a flag that OnDrag and OnEndDrag follow, and the end of the drag clears
 * it.
 */
#include "shell/ui/inner_scroll_rect.h"

#include <cmath>

#include "engine/scene/object.h"

namespace ZeluCore {

void InnerScrollRect::OnCreated() {
    ScrollRect::OnCreated();
    // The search starts at the parent so that the view cannot find itself.
    if (engine::Object* parent = object().parent()) _parentScrollRect = parent->GetInParent<engine::ui::ScrollRect>();
}

void InnerScrollRect::OnBeginDrag(engine::ui::PointerEvent& event) {
    const float across = std::abs(event.delta.x);
    const float along = std::abs(event.delta.y);
    // In a horizontal view a first movement of (3, 8) goes to the outer view.
    _isAffectingParent = _parentScrollRect && (horizontal ? along > across : across > along);
    if (_isAffectingParent) {
        _parentScrollRect->OnBeginDrag(event);
    } else {
        ScrollRect::OnBeginDrag(event);
    }
}

void InnerScrollRect::OnDrag(engine::ui::PointerEvent& event) {
    if (_isAffectingParent && _parentScrollRect) {
        _parentScrollRect->OnDrag(event);
    } else {
        ScrollRect::OnDrag(event);
    }
}

void InnerScrollRect::OnEndDrag(engine::ui::PointerEvent& event) {
    if (_isAffectingParent && _parentScrollRect) {
        _parentScrollRect->OnEndDrag(event);
    } else {
        ScrollRect::OnEndDrag(event);
    }
    _isAffectingParent = false;
}

}  // namespace ZeluCore
