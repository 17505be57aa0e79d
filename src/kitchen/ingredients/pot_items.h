#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "kitchen/ingredients/bowl_items.h"

// The pot's ingredients, one class per kind: dragged from the shelf onto their silhouette by the pot, they
// drop in with a numbered sound, start the frying, and leave their picture in the pot. Soda and butter cover
// what lies under them, which is then drawn half seen.
namespace kitchen {

/// What every pot ingredient does; the kinds differ by the settings their constructors make.
class PotIngredient : public engine::Extends<PotIngredient, Ingredient> {
public:
    /// What, lying in the pot, leaves a later ingredient half seen.
    enum class CoveredBy { Nothing, Soda, Butter };

    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void PlayOpenSound() override;

    /// The drop sound's step for the n-th ingredient in the pot, 0 to 3. Salt leaves no picture, so the kinds
    /// that know of it count one fewer once it is in.
    static int DropStep(int n, bool saltAware, bool saltAdded);
    /// Lets a sound name carry its step: "Drop {0}" with 2 gives "Drop 2".
    static std::string WithStep(const std::string& name, int step);

    /// Raised when an ingredient's drop should start the pot's frying loop, which the scene starts a moment
    /// later and ends with the cooking.
    static engine::Event<> OnStartFrying;

protected:
    bool saltAware_ = true;
    CoveredBy coveredBy_ = CoveredBy::Soda;
    /// Played with the drop: the pour of a liquid, say.
    std::string extraClip_;
};

/// A tag as a template argument.
template <std::size_t N>
struct Tag {
    constexpr Tag(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N]{};
};

/// A pot ingredient that goes into the silhouette tagged `Name`.
template <class Derived, Tag Name, class Base = PotIngredient>
class PotItem : public engine::Extends<Derived, Base> {
protected:
    bool Accepts(const engine::Object& other) const override { return other.CompareTag(Name.view()); }
};

// The kinds that simply fall in, half seen under soda.
class BananaTopView : public PotItem<BananaTopView, "Banana"> {};
class BeetTopView : public PotItem<BeetTopView, "Beet"> {};
class CabbageTopView : public PotItem<CabbageTopView, "Cabbage"> {};
class ChiliTopView : public PotItem<ChiliTopView, "Chili"> {};
class GarlicTopView : public PotItem<GarlicTopView, "Garlic"> {};
class HoneyTopView : public PotItem<HoneyTopView, "Honey"> {};
class MarshmallowTopView : public PotItem<MarshmallowTopView, "Marshmallow"> {};
class OnionTopView : public PotItem<OnionTopView, "Onion"> {};
class PumpkinTopView : public PotItem<PumpkinTopView, "Pumpkin"> {};
class PurpleYamTopView : public PotItem<PurpleYamTopView, "PurpleYam"> {};
class SpinachTopView : public PotItem<SpinachTopView, "Spinach"> {};
class StrawberryTopView : public PotItem<StrawberryTopView, "Strawberry"> {};
class TomatoTopView : public PotItem<TomatoTopView, "Tomato"> {};
class WhiteChocolateTopView : public PotItem<WhiteChocolateTopView, "WhiteChocolate"> {};
class YamTopView : public PotItem<YamTopView, "Yam"> {};

/// A liquid that pours from its bottle and settles in the pot: the arriving picture, then the lying one, copied
/// under everything else. Its opening clip completes it.
class SettlingLiquid : public engine::Extends<SettlingLiquid, PotIngredient> {
public:
    static void Describe(engine::Type<SettlingLiquid>& type);

    SpriteList frames;
    /// 0: arriving in the pot; 1: lying in it.
    SpriteList potFrames;
    engine::Ref<engine::Object> bowlIngredientClone;

    void SetFrame(int index);
    void AddToBowl() override;
    void FadeClone();
    void DisableBowlIngredient();

protected:
    /// Soda covers what is in the pot when it settles; milk sinks in among it.
    bool covers_ = false;
};

class SodaTopView : public PotItem<SodaTopView, "Soda", SettlingLiquid> {
public:
    /// Soda lies in the pot.
    static bool isAdded;
    SodaTopView();

protected:
    void OnStart() override;
};

class MilkTopView : public PotItem<MilkTopView, "Milk", SettlingLiquid> {
public:
    MilkTopView();
};

/// Water and cream pour in and rest a moment before they count as added.
class PouredIn : public engine::Extends<PouredIn, PotIngredient> {
public:
    static void Describe(engine::Type<PouredIn>& type);
    SpriteList frames;
    void SetFrame(int index);
    void CompleteAddToBowl() override;
};

class WaterTopView : public PotItem<WaterTopView, "Water", PouredIn> {
public:
    WaterTopView();
};
class CreamTopView : public PotItem<CreamTopView, "Cream", PouredIn> {
public:
    CreamTopView();
};

/// Sugar pours in like flour and lies half seen under butter; its opening clip completes it.
class SugarTopView : public PotItem<SugarTopView, "Sugar"> {
public:
    static void Describe(engine::Type<SugarTopView>& type);
    SugarTopView();
    SpriteList frames;
    void SetFrame(int index);
    void AddToBowl() override;
};

/// Butter melts in the pot frame by frame and covers the sugar; its opening clip completes it.
class ButterTopView : public PotItem<ButterTopView, "Butter"> {
public:
    static void Describe(engine::Type<ButterTopView>& type);
    /// Butter lies in the pot.
    static bool isAdded;
    ButterTopView();
    SpriteList frames, potFrames;
    void SetFrame(int index);
    void SetPotFrame(int index);
    void AddToBowl() override;

protected:
    void OnCreated() override;
};

/// Chocolate melts in the pot; its opening clip completes it.
class ChocolateTopView : public PotItem<ChocolateTopView, "Chocolate"> {
public:
    static void Describe(engine::Type<ChocolateTopView>& type);
    ChocolateTopView();
    SpriteList potFrames;
    void SetPotFrame(int index);
    void AddToBowl() override;
};

/// Salt is shaken in and leaves no picture in the pot.
class SaltTopView : public PotItem<SaltTopView, "Salt"> {
public:
    static void Describe(engine::Type<SaltTopView>& type);
    /// Salt was added to the pot.
    static bool IsAdded;
    SpriteList frames;
    void SetFrame(int index);
    void PlaySound();
    void PlayOpenSound() override;
    void AddToBowl() override;

protected:
    void OnCreated() override;
};

/// Every pot flag back to an empty pot, as a new game starts.
void ClearPotFlags();

}  // namespace kitchen
