/*
 * Takes an ingredient from the drag into its container. Pointer handlers move it and show the drop
 * zone; an accepted overlap sets isDoingAnimation and starts Animate, which leads through Open and
 * AddToBowl to CompleteAddToBowl. That last step lifts the lock, raises OnAddIngredient and
 * destroys the object. The lock and the zone scale are static, shared by all ingredients, so an
 * override of CompleteAddToBowl must call the base or input stays blocked.
 */
#include "kitchen/ingredients/ingredient.h"

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "kitchen/sound.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using engine::physics::BoxCollider2D;
using engine::physics::CapsuleCollider2D;

bool Ingredient::isDoingAnimation = false;
int Ingredient::coliderScaleByWrongAnswers = 1;
engine::Event<> Ingredient::OnAddIngredient;

void Ingredient::Describe(engine::Type<Ingredient>& type) {
    // The names are used as strings: the fade in AddToBowl asks for "CompleteAddToBowl", so a
    // rename has to be made in both places. The member pointer still calls a subclass's override,
    // such as Salt's.
    type.Field("silhouette", &Self::silhouette)
        .Field("bowlIngredient", &Self::bowlIngredient)
        .Field("openSound", &Self::openSound)
        .Field("bowlIngredientFadeTo", &Self::bowlIngredientFadeTo)
        .Method("AddToBowl", &Self::AddToBowl)
        .Method("CompleteAddToBowl", &Self::CompleteAddToBowl)
        .Method("Open", &Self::Open);
}

void Ingredient::StartGamePlay() {
    coliderScaleByWrongAnswers = 1;
}

void Ingredient::Init(engine::Object* silhouette_object, engine::Object* bowl_ingredient) {
    silhouette = engine::Ref<engine::Object>(silhouette_object);
    bowlIngredient = engine::Ref<engine::Object>(bowl_ingredient);
}

void Ingredient::OnCreated() {
    image_ = engine::Ref<engine::ui::Image>(object().Get<engine::ui::Image>());
    // The flag is static and survives a scene change, so a snap cut short by one would otherwise
    // leave the new ingredients locked.
    isDoingAnimation = false;
}

void Ingredient::OnStart() {
    // Every press scales from this stored size, so the factor is not applied on top of an earlier
    // one.
    if (silhouette) baseColiderSize_ = ZoneSize();
    baseLocalPosition_ = transform().localPosition();
}

engine::RectTransform& Ingredient::rect() const {
    // The cast is unchecked: an ingredient must sit on an object whose transform is a
    // RectTransform.
    return static_cast<engine::RectTransform&>(transform());
}

// Needs a silhouette, which both callers check or imply; without a box or capsule the size is
// zero.
Vec2 Ingredient::ZoneSize() const {
    if (auto* box = silhouette->Get<BoxCollider2D>()) return box->size();
    if (auto* capsule = silhouette->Get<CapsuleCollider2D>()) return capsule->size();
    return {};
}

void Ingredient::SetZoneSize(Vec2 size) {
    if (auto* box = silhouette->Get<BoxCollider2D>()) {
        box->SetSize(size);
    } else if (auto* capsule = silhouette->Get<CapsuleCollider2D>()) {
        capsule->SetSize(size);
    }
}

void Ingredient::OnPointerDown(engine::ui::PointerEvent&) {
    if (isDoingAnimation || !silhouette) return;
    silhouette->SetActive(true);
    // With a base of 100 by 80 and two misses so far, the scale is 4 and the zone 400 by 320.
    SetZoneSize(baseColiderSize_ * static_cast<float>(coliderScaleByWrongAnswers));
}

void Ingredient::OnBeginDrag(engine::ui::PointerEvent& event) {
    if (isDoingAnimation) return;
    if (silhouette && !silhouette->activeSelf()) silhouette->SetActive(true);
    sound::Play("Pick From Bubble");

    // Hang from the finger where it was grabbed.
    auto& own = rect();
    // The pointer's place is turned into a fraction of the picture and made the pivot: a grab a
    // quarter of the way across gives pivot.x 0.25. Setting the position to the pointer then keeps
    // the grabbed point under the finger.
    const Vec2 local = own.WorldMatrix().Inverse().Point(event.position);
    const Vec2 pivot = own.rect().Normalize(local);
    own.pivot = pivot;
    const Vec2 size = own.size();
    if (auto* collider = object().Get<engine::physics::Collider2D>()) {
        // Keeps the collider centred on the picture although the pivot moved: width 200 and
        // pivot.x 0.25 give an offset of 50.
        collider->SetOffset({size.x * (0.5F - pivot.x), size.y * (0.5F - pivot.y)});
    }
    FollowPointer(event);
}

void Ingredient::OnDrag(engine::ui::PointerEvent& event) {
    if (isDoingAnimation) return;
    FollowPointer(event);
}

void Ingredient::FollowPointer(const engine::ui::PointerEvent& event) {
    transform().SetPosition(event.position);
}

void Ingredient::OnEndDrag(engine::ui::PointerEvent&) {
    if (isDoingAnimation) return;
    // A hit would have raised the flag already, so getting here means a miss. The doubled scale
    // takes effect at the next press.
    coliderScaleByWrongAnswers *= 2;
    auto& own = rect();
    const Vec2 size = own.size();
    const Vec3 scale = own.localScale();
    // The pivot is still at the grabbed point, so the target is shifted to match. With width 200,
    // scale 1 and pivot.x 0.25 it lies 50 left of the start, which puts the picture's middle back
    // where it began.
    const Vec3 back =
        baseLocalPosition_ + Vec3((own.pivot.x - 0.5F) * size.x * scale.x, (own.pivot.y - 0.5F) * size.y * scale.y, 0);
    Tween(object()).MoveLocal(back).Over(RETURN_TIME).With(Ease::Linear);
}

void Ingredient::OnPointerUp(engine::ui::PointerEvent&) {
    // After a hit the silhouette stays visible until Open hides it.
    if (isDoingAnimation) return;
    sound::Play("Fit Ingr to Shade");
    if (silhouette) silhouette->SetActive(false);
}

void Ingredient::OnOverlapBegin(engine::physics::Collider2D& other) {
    if (isDoingAnimation || !Accepts(other.object())) return;
    // Raised before the snap starts, so further overlaps and pointer events are ignored from here
    // on.
    isDoingAnimation = true;
    Animate();
}

void Ingredient::Animate() {
    // Integer division: 8 becomes 2, but 2 becomes 0 and is lifted to 1 below. A scale of 0 would
    // stay 0 however often it was doubled, leaving no drop zone.
    coliderScaleByWrongAnswers /= 4;
    if (coliderScaleByWrongAnswers <= 0) coliderScaleByWrongAnswers = 1;

    // Back to hanging from the middle, then from where the silhouette hangs.
    auto& own = rect();
    const Vec2 size = own.size();
    // With width 200, scale 1 and pivot.x 0.25 this adds 50, moving the position to the picture's
    // middle. Taking over the outline's pivot next makes both line up once their positions match.
    own.anchoredPosition += Vec2((0.5F - own.pivot.x) * size.x, (0.5F - own.pivot.y) * size.y);
    if (auto* outline = dynamic_cast<engine::RectTransform*>(&silhouette->transform())) own.pivot = outline->pivot;

    Tween(object())
        .Rotate(silhouette->transform().localEulerAngles())
        .AtSpeed(SNAP_SPEED / own.localScale().x)
        .With(Ease::Linear);
    // This move alone leads on to Open; the rotation runs beside it with no follow-up. At 1000
    // units a second, a distance of 500 takes half a second.
    Tween(object()).Move(silhouette->transform().position()).AtSpeed(SNAP_SPEED).With(Ease::Linear).Then([this] {
        Open();
    });
}

void Ingredient::Open() {
    PlayOpenSound();
    if (silhouette) silhouette->SetActive(false);
    // The opening clip calls AddToBowl as the contents land. Without one nothing would ever release the other
    // ingredients, so the contents land at once.
    if (auto* opening = object().Get<engine::Animation>(); opening && opening->clip) {
        opening->Play();
    } else {
        AddToBowl();
    }
}

void Ingredient::PlayOpenSound() {
    sound::Play(openSound);
}

void Ingredient::AddToBowl() {
    // With no picture to fade in, nothing would call the completion later, so it happens now.
    if (!bowlIngredient) {
        CompleteAddToBowl();
        return;
    }
    bowlIngredient->SetActive(true);
    Tween(*bowlIngredient).Fade(bowlIngredientFadeTo).Over(0.2F).With(Ease::Linear).Then(*this, "CompleteAddToBowl");
}

void Ingredient::CompleteAddToBowl() {
    // Cleared before the event, so handlers already find input released; the object is destroyed
    // last, after they have run.
    isDoingAnimation = false;
    CallOnAddIngredient();
    engine::Destroy(object());
}

void Ingredient::CallOnAddIngredient() {
    if (OnAddIngredient.HasHandlers()) OnAddIngredient();
}

float Ingredient::OpeningProgress() const {
    auto* opening = object().Get<engine::Animation>();
    // Without a clip, or without a state for it, the opening counts as finished.
    if (!opening || !opening->clip) return 1;
    auto* state = opening->State(opening->clip->name);
    return state ? state->normalizedTime() : 1;
}

void Ingredient::ShowOwnFrame(const std::shared_ptr<const engine::Sprite>& sprite, bool native_size) {
    // Does nothing on an object without an Image.
    if (!image_) return;
    image_->SetSprite(sprite);
    if (native_size) image_->SetNativeSize();
}

}  // namespace kitchen
