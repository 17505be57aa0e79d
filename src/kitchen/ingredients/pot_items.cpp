/*
 * Carries each pot ingredient from the drag to its picture lying in the pot. Starting a drag fixes
 * how opaque the picture will be, the drop plays a numbered sound, and AddToBowl shows the
 * picture. Three static flags record whether soda, butter and salt are in, and they link otherwise
 * separate ingredients: soda and butter dim what is there already, while later arrivals read the
 * flag and dim themselves. Animation steps are reached through the methods that the Describe
 * functions list by name.
 */
#include "kitchen/ingredients/pot_items.h"

#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "kitchen/assembly/preparation_phase_two_controller.h"
#include "kitchen/sound.h"
#include "shell/utils/routines.h"

namespace kitchen {

using engine::Ease;
using engine::Tween;

bool SodaTopView::isAdded = false;
bool ButterTopView::isAdded = false;
bool SaltTopView::IsAdded = false;
engine::Event<> PotIngredient::OnStartFrying;

// The flags are static and outlive the ingredients that set them, so a new flag of this kind has
// to be cleared here too.
void ClearPotFlags() {
    SodaTopView::isAdded = false;
    ButterTopView::isAdded = false;
    SaltTopView::IsAdded = false;
}

namespace {

engine::ui::Image* ImageOf(const engine::Ref<engine::Object>& object) {
    return object ? object->Get<engine::ui::Image>() : nullptr;
}

void ShowFrame(engine::ui::Image* image, const SpriteList& frames, int index, bool native_size) {
    if (!image) return;
    image->SetSprite(FrameAt(frames, index));
    if (native_size) image->SetNativeSize();
}

// Lies in the pot from now on, drawn over what is already there.
void BringToFront(engine::Object& picture) {
    // The picture is itself one of the children, so the last index is the count less one. A
    // picture without a parent stays as it is.
    if (auto* parent = picture.parent()) picture.SetSiblingIndex(parent->children().size() - 1);
}

}  // namespace

// With salt in, n = 2 gives 1, n = 4 gives 3 and n = 5 is held at 3. Without salt, or for a kind
// that ignores it, 2 gives 2 and 5 gives 3.
int PotIngredient::DropStep(int n, bool saltAware, bool saltAdded) {
    if (saltAware && saltAdded) return n > 4 ? 3 : n - 1;
    return std::min(n, 3);
}

// Only the first "{0}" is replaced; a name without one comes back unchanged.
std::string PotIngredient::WithStep(const std::string& name, int step) {
    std::string made = name;
    const auto at = made.find("{0}");
    if (at != std::string::npos) made.replace(at, 3, std::to_string(step));
    return made;
}

// Opacity is decided here, before AddToBowl fades the picture in. A tomato dragged once soda has
// settled gets 0.5, and one dragged before gets 1. Kinds covered by nothing keep the value they
// had.
void PotIngredient::OnBeginDrag(engine::ui::PointerEvent& event) {
    Ingredient::OnBeginDrag(event);
    if (coveredBy_ == CoveredBy::Soda) bowlIngredientFadeTo = SodaTopView::isAdded ? 0.5F : 1;
    if (coveredBy_ == CoveredBy::Butter) bowlIngredientFadeTo = ButterTopView::isAdded ? 0.5F : 1;
    BringToFront(object());
}

void PotIngredient::PlayOpenSound() {
    const int step = DropStep(PreparationPhaseTwoController::IngredientsAddCount, saltAware_, SaltTopView::IsAdded);
    sound::Play(WithStep(openSound, step), 1, 1, sound::kVoices);
    // Step 0 asks for the frying loop in any case; later drops ask only when it is not playing.
    if (step == 0 || !sound::IsPlaying(sound::kRunning)) OnStartFrying();
    if (!extraClip_.empty()) sound::Play(extraClip_);
}

void SettlingLiquid::Describe(engine::Type<SettlingLiquid>& type) {
    type.Field("frames", &Self::frames)
        .Field("potFrames", &Self::potFrames)
        .Method("SetFrame", &Self::SetFrame)
        .Method("FadeClone", &Self::FadeClone)
        .Method("DisableBowlIngredient", &Self::DisableBowlIngredient);
}

void SettlingLiquid::SetFrame(int index) {
    ShowFrame(image(), frames, index, true);
}

// First of three steps: the arriving picture fades in, FadeClone lays the settled copy, and
// DisableBowlIngredient hides the arriving one. The strings given to Then match the Method entries
// in Describe and must change with them.
void SettlingLiquid::AddToBowl() {
    if (!bowlIngredient) return;
    if (!covers_) BringToFront(*bowlIngredient);
    bowlIngredient->SetActive(true);
    ShowFrame(ImageOf(bowlIngredient), potFrames, 0, false);
    Tween(*bowlIngredient).Fade(1).Over(0.2F).With(Ease::Linear).Then(*this, "FadeClone");
}

void SettlingLiquid::FadeClone() {
    if (!bowlIngredient) return;
    engine::Object* pot = bowlIngredient->parent();
    engine::Object& settled = engine::Instantiate(*bowlIngredient, pot);
    // Index 0 puts the copy beneath everything else in the pot. The original is hidden only after
    // the copy has faded in, so the liquid does not vanish in between.
    settled.SetSiblingIndex(0);
    bowlIngredientClone = engine::Ref<engine::Object>(&settled);
    ShowFrame(settled.Get<engine::ui::Image>(), potFrames, 1, false);
    Tween(settled).Fade(1).From(0.0F).Over(0.2F).With(Ease::Linear).Then(*this, "DisableBowlIngredient");
    if (!covers_ || !pot) return;
    // Reached by soda alone, since no other kind sets covers_. From here on, new drags see the
    // flag, and the loop dims what already lies in the pot.
    SodaTopView::isAdded = true;
    for (const auto& child : pot->children()) {
        // Both pictures of the soda itself are left out. Inactive children are not in the pot yet;
        // they take their opacity when they are added.
        if (child.get() == &settled || child.get() == bowlIngredient.Get() || !child->activeSelf()) continue;
        Tween(*child).Fade(0.5F).Over(0.2F).With(Ease::Linear);
    }
}

void SettlingLiquid::DisableBowlIngredient() {
    if (bowlIngredient) bowlIngredient->SetActive(false);
}

SodaTopView::SodaTopView() {
    covers_ = true;
    coveredBy_ = CoveredBy::Nothing;
    extraClip_ = "Pour Liquid";
}

void SodaTopView::OnStart() {
    PotIngredient::OnStart();
    isAdded = false;
}

MilkTopView::MilkTopView() {
    saltAware_ = false;
    coveredBy_ = CoveredBy::Nothing;
    extraClip_ = "Pour Liquid";
}

void PouredIn::Describe(engine::Type<PouredIn>& type) {
    type.Field("frames", &Self::frames).Method("SetFrame", &Self::SetFrame);
}

void PouredIn::SetFrame(int index) {
    ShowFrame(image(), frames, index, true);
}

// Waits half a second before completing. The qualified call matters: a plain CompleteAddToBowl()
// would dispatch back to this override and set timer after timer.
void PouredIn::CompleteAddToBowl() {
    ZeluCore::Utils::SetTimer(*this, 0.5F, [this] { PotIngredient::CompleteAddToBowl(); });
}

WaterTopView::WaterTopView() {
    coveredBy_ = CoveredBy::Nothing;
    extraClip_ = "Pour Liquid";
}

CreamTopView::CreamTopView() {
    coveredBy_ = CoveredBy::Nothing;
    extraClip_ = "Pour Liquid";
}

void SugarTopView::Describe(engine::Type<SugarTopView>& type) {
    type.Field("frames", &Self::frames).Method("SetFrame", &Self::SetFrame);
}

// Butter, not soda, dims sugar, so OnBeginDrag consults ButterTopView::isAdded for it.
SugarTopView::SugarTopView() {
    saltAware_ = false;
    coveredBy_ = CoveredBy::Butter;
    extraClip_ = "Pour Flour";
}

void SugarTopView::SetFrame(int index) {
    ShowFrame(image(), frames, index, true);
}

void SugarTopView::AddToBowl() {
    if (!bowlIngredient) return;
    BringToFront(*bowlIngredient);
    bowlIngredient->SetActive(true);
    Tween(*bowlIngredient).Fade(bowlIngredientFadeTo).Over(0.2F).With(Ease::Linear);
}

void ButterTopView::Describe(engine::Type<ButterTopView>& type) {
    type.Field("frames", &Self::frames)
        .Field("potFrames", &Self::potFrames)
        .Method("SetFrame", &Self::SetFrame)
        .Method("SetPotFrame", &Self::SetPotFrame);
}

ButterTopView::ButterTopView() {
    saltAware_ = false;
    coveredBy_ = CoveredBy::Nothing;
}

void ButterTopView::OnCreated() {
    PotIngredient::OnCreated();
    isAdded = false;
}

void ButterTopView::SetFrame(int index) {
    ShowFrame(image(), frames, index, false);
}

void ButterTopView::SetPotFrame(int index) {
    ShowFrame(ImageOf(bowlIngredient), potFrames, index, false);
}

// Butter appears at once in full white, without a fade. Sugar already lying there is dimmed here
// by its object name, which must stay "sugar-in-pot"; sugar added later dims itself through
// bowlIngredientFadeTo. Either order ends at 0.5.
void ButterTopView::AddToBowl() {
    if (!bowlIngredient) return;
    BringToFront(*bowlIngredient);
    bowlIngredient->SetActive(true);
    if (auto* picture = ImageOf(bowlIngredient)) picture->SetColor(engine::kWhite);
    isAdded = true;
    if (auto* pot = bowlIngredient->parent()) {
        for (const auto& child : pot->children()) {
            if (child->activeSelf() && child->name() == "sugar-in-pot") {
                Tween(*child).Fade(0.5F).Over(0.2F).With(Ease::Linear);
            }
        }
    }
}

void ChocolateTopView::Describe(engine::Type<ChocolateTopView>& type) {
    type.Field("potFrames", &Self::potFrames).Method("SetPotFrame", &Self::SetPotFrame);
}

ChocolateTopView::ChocolateTopView() {
    saltAware_ = false;
    coveredBy_ = CoveredBy::Nothing;
}

void ChocolateTopView::SetPotFrame(int index) {
    ShowFrame(ImageOf(bowlIngredient), potFrames, index, false);
}

void ChocolateTopView::AddToBowl() {
    if (!bowlIngredient) return;
    BringToFront(*bowlIngredient);
    bowlIngredient->SetActive(true);
    // Hides only the dragged object's image; the object itself is not deactivated here.
    if (auto* own = image()) own->SetEnabled(false);
    Tween(*bowlIngredient).Fade(bowlIngredientFadeTo).Over(0.2F).With(Ease::Linear);
}

void SaltTopView::Describe(engine::Type<SaltTopView>& type) {
    type.Field("frames", &Self::frames).Method("SetFrame", &Self::SetFrame).Method("PlaySound", &Self::PlaySound);
}

void SaltTopView::OnCreated() {
    PotIngredient::OnCreated();
    IsAdded = false;
}

void SaltTopView::SetFrame(int index) {
    ShowFrame(image(), frames, index, true);
}

void SaltTopView::PlaySound() {
    sound::Play(openSound);
}

// Salt does not fry: it plays its own sound alone.
void SaltTopView::PlayOpenSound() {
    sound::Play(openSound);
}

// The flag goes up before completion, so whatever completion sets off already counts the salt.
// Later salt-aware drops then sound one step lower.
void SaltTopView::AddToBowl() {
    IsAdded = true;
    CompleteAddToBowl();
}

}  // namespace kitchen
