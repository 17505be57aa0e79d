/*
 * Shows the panel of dough shapes and records the choice. A click on a button plays a sound,
 * stores the button's shape in GameData and then notifies the panel, which sets the flag behind
 * DidChooseShape and hides itself.
 */
#include "kitchen/assembly/shape_selection_panel.h"

#include "engine/animation/tween.h"
#include "kitchen/game/game_data.h"
#include "kitchen/sound.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;

void ShapeSelectionPanel::Describe(engine::Type<ShapeSelectionPanel>& type) {
    type.Field("_panel", &Self::_panel).Method("OnShapeChosen", &Self::OnShapeChosen);
}

void ShapeSelectionPanel::Show() {
    object().SetActive(true);
    if (_panel) Tween(*_panel).Scale(1.0F).From(0.3F).Over(0.5F).With(Ease::OutBack);
}

void ShapeSelectionPanel::OnShapeChosen() {
    // Nothing here clears the flag, so it stays true if the panel is shown again.
    didChooseShape_ = true;
    object().SetActive(false);
}

void ShapeSelectionPanelButton::Describe(engine::Type<ShapeSelectionPanelButton>& type) {
    type.Field("_shapeType", &Self::_shapeType).Method("OnClick", &Self::OnClick);
}

void ShapeSelectionPanelButton::OnCreated() {
    _panel = engine::Ref<ShapeSelectionPanel>(object().GetInParent<ShapeSelectionPanel>());
}

void ShapeSelectionPanelButton::OnClick() {
    // The shape is stored before the panel is told, so whoever sees DidChooseShape turn true
    // already finds the new shape.
    GameData::CurrentShapeType = _shapeType;
    if (_panel) _panel->OnShapeChosen();
}

void ShapeSelectionPanelButton::OnPointerDown(engine::ui::PointerEvent&) {
    Tween(object()).Scale(0.95F).Over(0.1F).With(Ease::OutExpo);
}

void ShapeSelectionPanelButton::OnPointerUp(engine::ui::PointerEvent&) {
    Tween(object()).Scale(1.0F).Over(0.1F).With(Ease::OutExpo);
}

void ShapeSelectionPanelButton::OnPointerClick(engine::ui::PointerEvent&) {
    sound::Play("Ui_Click");
    OnClick();
}

}  // namespace kitchen
