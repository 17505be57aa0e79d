// Small things on tables: they stack when dropped on one, and an item's large item is always the one it sits on.
#include "decorator/item.h"
#include "decorator/items_manager.h"
#include "decorator/thumbs.h"
#include "decorator_fixture.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/transform.h"

namespace test {
namespace {

using BackgroundMaker::BackgroundMakerItem;
using BackgroundMaker::CategoryType;

// Items are put on the table by position alone; each test then drops them where it wants a stack,
// and checks the link and the object tree together.
class StackingJourney : public DecoratorJourney {
protected:
    // No drag or drop event is sent here, only a position set. The category and id must name an
    // existing model, because the pointer is dereferenced at once.
    BackgroundMakerItem& Place(CategoryType category, int id, engine::Vec2 at) {
        const auto* model = Manager().ThumbsManager()->GetItemModel(category, id);
        auto* item = Manager().ItemsManager()->CreateItem(*model);
        item->transform().SetPosition(at);
        return *item;
    }
    /// Its large item agrees with where it sits.
    static void ExpectConsistent(BackgroundMakerItem& item) {
        const BackgroundMakerItem* large = item.Properties().LargeItem.Get();
        const engine::Object* parent = item.object().parent();
        // A stacked item hangs under the sprite's object of its table, not under the table's own
        // object; a free one hangs under the object that carries the items manager. A link changed
        // without its parent, or the reverse, fails here.
        if (large) {
            EXPECT_EQ(parent, &large->Sprite().object());
        } else {
            EXPECT_NE(parent->Get<BackgroundMaker::BackgroundMakerItemsManager>(), nullptr);
        }
    }
};

TEST_F(StackingJourney, AnItemAlreadyOnATableStacksOnItWhenDropped) {
    auto& table = Place(CategoryType::Furniture, 400, {-3, -2});
    auto& cup = Place(CategoryType::SmallObjects, 701, {-3, -1.4F});
    Run("step 3");
    DropInPlace(cup);
    EXPECT_EQ(cup.Properties().LargeItem.Get(), &table);
    ExpectConsistent(cup);
    // Dropped off every table, it stands alone at the size it had.
    const float size = cup.Sprite().WorldBounds().size.x;
    auto grab = EventAt(cup.transform().position());
    cup.OnBeginDrag(grab);
    auto away = EventAt({4, 1});
    cup.OnDrag(away);
    Run("step 20");
    cup.OnEndDrag(away);
    Run("step 3");
    EXPECT_FALSE(cup.Properties().LargeItem);
    ExpectConsistent(cup);
    // World width is compared because the parent differs between the two readings, so local scales
    // need not match.
    EXPECT_NEAR(cup.Sprite().WorldBounds().size.x, size, 1e-3);
}

TEST_F(StackingJourney, BroughtForwardWithNothingBehindItStaysOnItsTable) {
    auto& table = Place(CategoryType::Furniture, 400, {-3, -2});
    auto& cup = Place(CategoryType::SmallObjects, 701, {-3.4F, -1.4F});
    auto& cake = Place(CategoryType::SmallObjects, 706, {-2.6F, -1.4F});
    Run("step 3");
    DropInPlace(cup);
    Run("step 3");
    DropInPlace(cake);
    ASSERT_EQ(cake.Properties().LargeItem.Get(), &table);
    // The cup was dropped first and so sorts below the cake; without this the button press would
    // have nothing to change.
    ASSERT_LT(cup.SortingOrder(), cake.SortingOrder());
    cup.OnSortingOrderButtonClick();
    EXPECT_GT(cup.SortingOrder(), cake.SortingOrder());
    EXPECT_EQ(cup.Properties().LargeItem.Get(), &table);
    ExpectConsistent(cup);
}

TEST_F(StackingJourney, ADragThatEndsDuringTheSelectionPunchLeavesTheItemWhereItsStackingSays) {
    auto& table = Place(CategoryType::Furniture, 400, {-3, -2});
    auto& cup = Place(CategoryType::SmallObjects, 701, {-3, -1.4F});
    Run("step 3");
    DropInPlace(cup);
    ASSERT_EQ(cup.Properties().LargeItem.Get(), &table);
    // Deselecting first lets the next press select the cup again, which starts the punch.
    cup.OnDeselect();
    auto press = EventAt(cup.transform().position());
    cup.OnPointerDown(press);
    Run("step 8");
    // Guards the scenario: if the punch were already over, the drop below would not interrupt it.
    ASSERT_TRUE(cup.IsPunchingScale());
    DropInPlace(cup);
    ExpectConsistent(cup);
    // Checked again after more steps, so a parent put back late by the punch would show.
    Run("step 20");
    ExpectConsistent(cup);
    EXPECT_EQ(cup.Properties().LargeItem.Get(), &table);
}

TEST_F(StackingJourney, AFlipMirrorsTheStackOnTheTable) {
    auto& table = Place(CategoryType::Furniture, 400, {-3, -2});
    auto& cup = Place(CategoryType::SmallObjects, 701, {-2.2F, -1.4F});
    Run("step 3");
    DropInPlace(cup);
    const float before = cup.transform().position().x;
    table.OnFlipButtonClick();
    // The offset from the table's sprite changes sign. With the table at -3 and the cup at -2.2,
    // 0.8 becomes -0.8 and the cup lands at -3.8.
    EXPECT_NEAR(cup.transform().position().x - table.SpriteTransform().position().x,
                -(before - table.SpriteTransform().position().x), 1e-3);
    EXPECT_FALSE(cup.Sprite().flipX);
}

}  // namespace
}  // namespace test
