/*
 * Checks small static helpers for pot sounds, pot flags and name formatting, without building a
 * world.
 */
#include <gmock/gmock.h>

#include "kitchen/assembly/toppings.h"
#include "kitchen/ingredients/pot_items.h"

namespace test {
namespace {

using kitchen::PotIngredient;

TEST(PotItems, TheDropSoundStepsUpToThreeAndSaltAwareKindsSkipTheSalt) {
    struct Case {
        int n;
        bool saltAware, saltAdded;
        int step;
    };
    for (const Case& c :
         {Case{0, true, false, 0}, Case{3, true, false, 3}, Case{5, true, false, 3}, Case{1, true, true, 0},
          Case{4, true, true, 3}, Case{5, true, true, 3}, Case{1, false, true, 1}, Case{6, false, false, 3}}) {
        // The step is the count, less one for a salt-aware kind once salt is in, capped at 3. With
        // salt added, a count of 4 gives 3 and a count of 1 gives 0; a kind that is not salt-aware
        // keeps its 1.
        EXPECT_EQ(PotIngredient::DropStep(c.n, c.saltAware, c.saltAdded), c.step)
            << c.n << " " << c.saltAware << " " << c.saltAdded;
    }
    EXPECT_EQ(PotIngredient::WithStep("Pot Drop {0}", 2), "Pot Drop 2");
    EXPECT_EQ(PotIngredient::WithStep("Salt Shake", 2), "Salt Shake");
}

TEST(PotItems, ANewGameStartsWithAnEmptyPot) {
    // The three static flags start set, so a flag that the clearing misses shows up.
    kitchen::SodaTopView::isAdded = kitchen::ButterTopView::isAdded = kitchen::SaltTopView::IsAdded = true;
    kitchen::ClearPotFlags();
    EXPECT_FALSE(kitchen::SodaTopView::isAdded || kitchen::ButterTopView::isAdded || kitchen::SaltTopView::IsAdded);
}

TEST(Toppings, NamesFillTheirPlacesAndTwoDigitPlaces) {
    EXPECT_EQ(kitchen::Format("Themes/{1}/Toppings/{0}", "Main", "3"), "Themes/3/Toppings/Main");
    EXPECT_EQ(kitchen::Format("thumb-{0:D2}", "7"), "thumb-07");
}

}  // namespace
}  // namespace test
