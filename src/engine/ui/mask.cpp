#include "engine/ui/mask.h"

namespace engine::ui {

void Mask::Describe(Type<Mask>& type) {
    type.Field("showMaskGraphic", &Self::showMaskGraphic);
}

void RectMask2D::Describe(Type<RectMask2D>&) {}

void SoftMask::Describe(Type<SoftMask>& type) {
    type.Field("sprite", &Self::sprite);
}

void Shadow::Describe(Type<Shadow>& type) {
    type.Field("effectColor", &Self::effectColor)
        .Field("effectDistance", &Self::effectDistance)
        .Field("useGraphicAlpha", &Self::useGraphicAlpha);
}

}  // namespace engine::ui
