#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/pointer.h"

namespace engine::ui {
class Image;
}

namespace kitchen {

class PaintableTexture;

/// Runs the eating scene: takes the baked pizza from the assembly scene, lets the child bite it for five seconds,
/// captures the screen for the gallery picture, then carries the whole eating set on to the snapshot screen.
class PreSnapshotController : public engine::Extends<PreSnapshotController, engine::Component> {
public:
    static void Describe(engine::Type<PreSnapshotController>& type);

    static constexpr float kEatingSeconds = 5;
    static constexpr float kWipeSeconds = 3;
    static constexpr float kPadScale = 1.15F;
    static constexpr int kBiteClips = 7;

    /// Where the carried pizza goes; its second child (the bite surface) is scaled with it.
    engine::Ref<engine::Object> padParent;
    /// The soft mask placed around the pizza picture at the hand-over.
    std::shared_ptr<const engine::Template> pizzaMask;
    std::shared_ptr<const engine::Template> crumbsParticles;
    engine::Ref<PaintableTexture> bitesPaintableTexture;
    /// What a bite reveals: the tray under the pizza, pixel for pixel the bite surface's size.
    std::shared_ptr<const engine::Sprite> paintPad;
    std::vector<std::shared_ptr<const engine::Sprite>> biteBrashs;

    /// The scene change from the assembly scene ended with the tray carried along (none when entered otherwise).
    void OnEndLoadingScreen(engine::Object* carried);
    void AnimateMasks(float fill);
    /// A press on the bite surface at a screen position (pixels from the bottom left).
    void AddPizzaBite(engine::Vec2 press);

    int textureBiteIndex() const { return textureBiteIndex_; }

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    /// Readies the bite surface over the pizza, where the pizza lies on its tray.
    /// Puts the handed-over tray on the set; false when none came or it holds no pizza.
    bool PlaceTray(engine::Object* carried);
    void PrepareBiteSurface();
    void Bite(engine::Vec2 press);
    void NextBrush();
    void UseBrush(int index);
    engine::Routine RecordFrame();
    void Leave();

    engine::Ref<engine::ui::Image> pizzaCloneImage_;
    engine::Ref<engine::ui::Image> pizzaMaskImage_;
    int textureBiteIndex_ = 0;
    engine::Vec2 pizzaOffset_{};
    /// The tray's own size, which the picture a bite reveals is fitted to; none before the hand-over.
    engine::Vec2 traySize_{};
    bool started_ = false;
    bool awaitingTray_ = false;  // the first frame left the bite surface to the tray's arrival
};

/// Hands presses on the bite surface to the eating controller.
class BiteTrigger : public engine::Extends<BiteTrigger, engine::Component>, public engine::ui::PointerDownHandler {
public:
    static void Describe(engine::Type<BiteTrigger>& type);
    engine::Ref<PreSnapshotController> controller;
    void OnPointerDown(engine::ui::PointerEvent& event) override;
};

}  // namespace kitchen
