#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer.h"
#include "kitchen/utensils/dough.h"

namespace kitchen {

/// The cheese grater: held, it follows the finger; rubbed over the dough it wears the cheese block down, throws
/// crumbs, and every thirtieth drag adds a layer of cheese to the dough.
class Grater : public engine::Extends<Grater, engine::Component>,
               public engine::ui::PointerDownHandler,
               public engine::ui::PointerUpHandler,
               public engine::ui::DragHandler,
               public engine::physics::TriggerListener {
public:
    static void Describe(engine::Type<Grater>& type);

    static constexpr int kDragsPerLayer = 30;

    engine::Ref<engine::Object> cheeseTransform;
    engine::Ref<engine::Object> graterTransform;
    /// The falling crumbs, made under the grater now and then.
    std::shared_ptr<const engine::Template> cheeseParticles;
    bool interactable = true;

    float DrugSpeed() const { return drugSpeed_; }
    void SetDough(Dough* dough);
    void SetInteractable(bool on);
    /// Places the grater's picture and its cheese block as the chef's pictures want.
    void AdjustTransformsToCurrentTheme();

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnOverlapStay(engine::physics::Collider2D& other) override;
    void OnOverlapEnd(engine::physics::Collider2D& other) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetCheeseSpeed(float speed);
    void ThrowCrumbs();

    engine::Ref<Dough> dough_;
    std::shared_ptr<const engine::Sprite> particleSprite_;
    engine::Vec3 lastLocalPosition_{};
    engine::Vec2 finger_{};
    float timeCount_ = 0;
    float drugSpeed_ = 0;
    float yOffset_ = 0;
    int onDragCallsCount_ = 0;
    bool pressed_ = false;
    bool isInsideCol_ = false;
    bool canPlaySound_ = true;
};

}  // namespace kitchen
