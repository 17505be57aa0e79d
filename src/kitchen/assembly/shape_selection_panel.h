#pragma once

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"
#include "kitchen/game/character_kind.h"

namespace kitchen {

/// The choice of the dough's shape, shown at the start of the assembly scene for chefs that have shapes.
class ShapeSelectionPanel : public engine::Extends<ShapeSelectionPanel, engine::Component> {
public:
    static void Describe(engine::Type<ShapeSelectionPanel>& type);

    /// The visible body, which scales in.
    engine::Ref<engine::Object> _panel;

    bool DidChooseShape() const { return didChooseShape_; }
    void Show();
    void OnShapeChosen();

private:
    bool didChooseShape_ = false;
};

/// One shape's button on the panel: a tap makes it the game's shape.
class ShapeSelectionPanelButton : public engine::Extends<ShapeSelectionPanelButton, engine::Component>,
                                  public engine::ui::PointerDownHandler,
                                  public engine::ui::PointerUpHandler,
                                  public engine::ui::PointerClickHandler {
public:
    static void Describe(engine::Type<ShapeSelectionPanelButton>& type);

    ShapeType _shapeType = ShapeType::Circle;

    void OnClick();
    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;

protected:
    void OnCreated() override;

private:
    engine::Ref<ShapeSelectionPanel> _panel;
};

}  // namespace kitchen
