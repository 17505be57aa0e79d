// The room survives: saved on every way out, read back as it was, and unreadable or unknown records skipped.
#include <nlohmann/json.hpp>

#include "decorator/background_manager.h"
#include "decorator/constants.h"
#include "decorator/item.h"
#include "decorator/items_manager.h"
#include "decorator/reset_popup.h"
#include "decorator/thumbs.h"
#include "decorator_fixture.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "shell/utils/prefs.h"
#include "support/log_guard.h"

namespace test {
namespace {

using BackgroundMaker::BackgroundMakerItem;
using BackgroundMaker::CategoryType;
namespace Keys = BackgroundMaker::BackgroundMakerConstants;

// Sets rooms up directly through the items manager instead of by touches, so each test starts from
// exact positions, and reads the stored text back to see what was kept.
class SavingJourney : public DecoratorJourney {
protected:
    BackgroundMaker::BackgroundMakerItemsManager& Items() const { return *Manager().ItemsManager(); }
    const WorldCore::ItemModel& Model(CategoryType category, int id) const {
        // The number must be in the catalogue, since the result is used without a check.
        return *Manager().ThumbsManager()->GetItemModel(category, id);
    }
    BackgroundMakerItem& Place(CategoryType category, int id, engine::Vec2 at) {
        auto* item = Items().CreateItem(Model(category, id));
        item->transform().SetPosition(at);
        // The new item is already counted here, so the first gets order 1, the second 2, and later
        // ones lie above earlier ones.
        item->SetSortingOrder(static_cast<int>(Items().Items().size()));
        return *item;
    }
    nlohmann::json Saved() const {
        // With nothing saved this parses "{}", and asking it for "ItemDatas" gives a null of size
        // 0. A missing save then shows as a wrong count and not as a parse error.
        return nlohmann::json::parse(ZeluCore::Utils::Prefs().GetString(Keys::ITEMS_DATA_KEY, "{}"));
    }
};

TEST_F(SavingJourney, PausingKeepsTheRoomForAnAppKilledInTheBackground) {
    Place(CategoryType::Furniture, 400, {-3, -2});
    Run("pause");
    EXPECT_EQ(Saved()["ItemDatas"].size(), 1U);
    // A second `Preferences` opened on the same path reads the file itself, while the app's own
    // object would answer from memory even if nothing had been written.
    EXPECT_FALSE(engine::storage::Preferences(ZeluCore::Utils::Prefs().path()).GetString(Keys::ITEMS_DATA_KEY).empty())
        << "the save reached the disk before the app could be killed";
    Run("resume");
}

TEST_F(SavingJourney, LeavingTheSceneAnyOtherWayKeepsTheRoom) {
    Place(CategoryType::Plants, 600, {2, -1});
    // As the back key's scene map or a link would: another scene replaces the decorator.
    engine::World::Current().scenes().Load("Home");
    Run("step 2");
    EXPECT_EQ(Run("step 1")["scene"], "Home");
    EXPECT_EQ(Saved()["ItemDatas"].size(), 1U);
}

TEST_F(SavingJourney, AStackedFlippedItemComesBackAtItsSizeMirroredAndOnItsTable) {
    auto& table = Place(CategoryType::Furniture, 400, {-2, -2});
    // The pizza will hang under the table's sprite and take on its scale, so a restore that
    // ignored the 1.4 would bring it back at the wrong size.
    table.SpriteTransform().SetLocalScale({1.4F, 1.4F, 1});
    auto& pizza = Place(CategoryType::Pizza, 900, {-2, -1.2F});
    Run("step 3");
    // `Place` only sets a position. It is the end of a drag that puts the pizza on the table.
    DropInPlace(pizza);
    ASSERT_EQ(pizza.Properties().LargeItem.Get(), &table);
    pizza.OnFlipButtonClick();
    // Size and point are copied now, because `table` and `pizza` do not outlive the scene that
    // `Reopen` leaves.
    const float size = pizza.Sprite().WorldBounds().size.x;
    const auto first_point = pizza.Collider()->points().front();

    Reopen();
    ASSERT_EQ(Items().Items().size(), 2U);
    BackgroundMakerItem* restored_table = Items().Items()[0].Get();
    BackgroundMakerItem* restored_pizza = Items().Items()[1].Get();
    EXPECT_EQ(restored_pizza->Properties().LargeItem.Get(), restored_table);
    EXPECT_EQ(&restored_pizza->object().parent()->transform(), &restored_table->SpriteTransform());
    EXPECT_NEAR(restored_pizza->Sprite().WorldBounds().size.x, size, 1e-3);
    EXPECT_TRUE(restored_pizza->Sprite().flipX);
    EXPECT_NEAR(restored_pizza->Collider()->points().front().x, first_point.x, 1e-4);
}

TEST_F(SavingJourney, UnreadableOrUnknownRecordsAreSkippedAndTheRestKept) {
    // Two kinds of damage are told apart. Text that is no JSON, or whose list is no list, loads
    // nothing and logs an error; a single bad record is dropped without one. In the third case
    // model 4242 is dropped while 400 and 700 stay, so 2 remain, and the category written as 7.0
    // still counts as 7.
    const struct {
        const char* text;
        std::size_t items;
        bool unreadable = false;  // said in an error, as a damaged stored file is
    } cases[] = {
        {"not json at all", 0, true},
        {R"({"ItemDatas": "nope"})", 0, true},
        // An unknown model, a known one, and an item whose table is gone: that one comes back on its own.
        {R"({"ItemDatas": [
            {"Position": {"x": 0, "y": 0, "z": 0}, "LargeItemID": -1, "ID": 1, "ItemModelID": 4242, "CategoryType": 4},
            {"Position": {"x": 1, "y": 0, "z": 0}, "LargeItemID": -1, "ID": 2, "ItemModelID": 400, "CategoryType": 4},
            {"Position": {"x": 2, "y": 0, "z": 0}, "LargeItemID": 99, "ID": 3, "ItemModelID": 700, "CategoryType": 7.0}
        ]})",
         2},
        // A number past the int's range makes its record a damaged one.
        {R"({"ItemDatas": [
            {"Position": {"x": 0, "y": 0, "z": 0}, "LargeItemID": -1, "ID": 5555555555555555555553, "ItemModelID": 400,
             "CategoryType": 4},
            {"Position": {"x": 1, "y": 0, "z": 0}, "LargeItemID": -1, "ID": 2, "ItemModelID": 400, "CategoryType": 4}
        ]})",
         1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.text);
        // Empties the room of the previous case, so that the count below belongs to this one
        // alone.
        BackgroundMaker::BackgroundMakerResetPopupManager::OnResetSceneAction();
        Run("step 1");
        ZeluCore::Utils::Prefs().SetString(Keys::ITEMS_DATA_KEY, entry.text);
        if (entry.unreadable) test::ExpectError("The saved items could not be read");
        Items().LoadItemsState();
        Run("step 1");
        if (entry.unreadable) {
            // Taking the errors also clears them: the second unreadable case again finds one, and
            // the fixture finds none at its end.
            EXPECT_EQ(TakeErrors().size(), 1U);
        }
        EXPECT_EQ(Items().Items().size(), entry.items);
        // Holds for the item that named table 99 too: it comes back with no table, not with a
        // dangling one.
        for (const auto& item : Items().Items()) EXPECT_FALSE(item->Properties().LargeItem);
        ZeluCore::Utils::Prefs().Delete(Keys::ITEMS_DATA_KEY);
    }
}

// Unlike an item's record, the background is kept when a number does not fit; only that field
// falls back, the version to 0 and a model to -1, meaning none. 503.0 is whole and in range, so it
// reads as 503.
TEST(SavedBackground, ANumberPastTheIntsRangeReadsAsItsDefault) {
    const auto data = BackgroundMaker::ReadBackgroundData(
        R"({"DataVersion": 5555555555555555555553, "RightWallItemModelID": -3e12, "LeftWallItemModelID": 503.0})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DataVersion, 0);
    EXPECT_EQ(data->RightWallItemModelID, -1);
    EXPECT_EQ(data->LeftWallItemModelID, 503);
}

TEST_F(SavingJourney, APatternedWallComesBackUntintedAndAColourPaintTinted) {
    // The numbers are the version, right wall, left wall, right floor and left floor; -1 leaves
    // the right floor without a look.
    ZeluCore::Utils::Prefs().SetString(Keys::BACKGROUND_DATA_KEY,
                                       BackgroundMaker::WriteBackgroundData({1, 508, 503, -1, 301}));
    auto* background = Background();
    background->LoadBackgroundState();
    // White leaves the pattern's own colours as they are, whereas the colour paint on the left
    // wall gets its look from the tint, the first of its model's colours.
    EXPECT_EQ(background->RightWall()->color, engine::kWhite);
    EXPECT_EQ(background->RightWall()->sprite->name(), "BackgroundMaker/Paint/stripes");
    EXPECT_EQ(background->LeftWall()->color, Model(CategoryType::Paint, 503).Colors.front());
    ASSERT_TRUE(background->LeftFloorItemModel());
    EXPECT_EQ(background->LeftFloorItemModel()->ID, 301);
}

}  // namespace
}  // namespace test
