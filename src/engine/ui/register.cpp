#include "engine/ui/register.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/sorting.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"

namespace engine::ui {

void RegisterTypes() {
    RegisterSpriteLoader();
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
}

}  // namespace engine::ui
