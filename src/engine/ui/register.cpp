/*
 * Fills the registry for drawing and interface classes: the two picture loaders go in first, then
 * each component class under a string key.
 */
#include "engine/ui/register.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite_atlas.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

void RegisterTypes() {
    RegisterSpriteLoader();
    RegisterSpriteAtlasLoader();
    // The key is a plain string that the compiler can't check against the type beside it. Renaming
    // a class therefore leaves its key as it was until someone edits it here.
    Registry::Add<Camera>("Camera");
    Registry::Add<SortingGroup>("SortingGroup");
    Registry::Add<SpriteRenderer>("SpriteRenderer");
    Registry::Add<SpriteMask>("SpriteMask");
    Registry::Add<Canvas>("Canvas");
    Registry::Add<CanvasScaler>("CanvasScaler");
    Registry::Add<CanvasGroup>("CanvasGroup");
    Registry::Add<Graphic>("Graphic");
    Registry::Add<Image>("Image");
    Registry::Add<RawImage>("RawImage");
    Registry::Add<Label>("Label");
    Registry::Add<Mask>("Mask");
    Registry::Add<RectMask2D>("RectMask2D");
    Registry::Add<SoftMask>("SoftMask");
    Registry::Add<Shadow>("Shadow");
    // Button and Toggle extend Selectable, yet each has an entry of its own. ColorBlock and
    // SpriteState have none here: they are plain values held in Selectable's fields, not
    // components.
    Registry::Add<Selectable>("Selectable");
    Registry::Add<Button>("Button");
    Registry::Add<Toggle>("Toggle");
    Registry::Add<ToggleGroup>("ToggleGroup");
    Registry::Add<ScrollRect>("ScrollRect");
    Registry::Add<LayoutElement>("LayoutElement");
    Registry::Add<LayoutGroup>("LayoutGroup");
    Registry::Add<LinearLayoutGroup>("LinearLayoutGroup");
    Registry::Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Registry::Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    Registry::Add<GridLayoutGroup>("GridLayoutGroup");
    Registry::Add<ContentSizeFitter>("ContentSizeFitter");
}

}  // namespace engine::ui
