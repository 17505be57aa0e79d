#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/scroll_rect.h"

namespace ZeluCore {

/// A scroll view inside another that hands the drags across its own direction to the outer one, so that a
/// horizontal strip inside a vertical page scrolls the page on vertical swipes. The first movement of a drag
/// decides, and the whole drag goes one way; equal movements stay with the inner view.
class InnerScrollRect : public engine::Extends<InnerScrollRect, engine::ui::ScrollRect> {
public:
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnEndDrag(engine::ui::PointerEvent& event) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<engine::ui::ScrollRect> _parentScrollRect;
    bool _isAffectingParent = false;
};

}  // namespace ZeluCore
