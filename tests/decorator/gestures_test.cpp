// Gestures end as the finger that began them lifts, and act only on the model they began with.
#include <vector>

#include "decorator/background_manager.h"
#include "decorator/item.h"
#include "decorator/items_manager.h"
#include "decorator/thumbs.h"
#include "decorator/tool.h"
#include "decorator/world_interaction.h"
#include "decorator_fixture.h"
#include "engine/graphics/sprite_renderer.h"

namespace test {
namespace {

using BackgroundMaker::BackgroundMakerItem;
using BackgroundMaker::CategoryType;

std::string At(std::pair<float, float> point, int finger) {
    return std::to_string(point.first) + " " + std::to_string(point.second) + " " + std::to_string(finger);
}

TEST_F(DecoratorJourney, ADragEndsWhenItsFingerLiftsWhileAnotherStillTouches) {
    const auto* model = Manager().ThumbsManager()->GetItemModel(CategoryType::Furniture, 400);
    auto& table = *Manager().ItemsManager()->CreateItem(*model);
    table.transform().SetPosition({-3, -1});
    Run("step 3");
    std::vector<bool> drags;
    const auto id = BackgroundMakerItem::OnItemDragAction.Add([&drags](bool dragging) { drags.push_back(dragging); });

    const auto start = ScreenOf({-3, -1});
    Run("down " + At(start, 1));
    Run("step 10");  // long enough to take the item rather than pan the room
    for (int i = 1; i <= 5; ++i) Run("move " + At({start.first + 20.0F * i, start.second}, 1));
    Run("step 40");
    ASSERT_TRUE(table.IsDragged());
    Run("down " + At({900, 600}, 2));
    Run("up 1");
    Run("step 40");
    BackgroundMakerItem::OnItemDragAction.Remove(id);

    EXPECT_FALSE(table.IsDragged());
    ASSERT_FALSE(drags.empty());
    EXPECT_TRUE(drags.front());
    EXPECT_FALSE(drags.back()) << "the bin and the menu hear that the drag ended";
    Run("up 2");
}

TEST_F(DecoratorJourney, ThumbnailsOfTheTabBeingLeftTakeNoTap) {
    TapObject("UICanvas/EditButton");
    Run("step 40");
    const auto paint = Center("UICanvas/Bar/Strip/Viewport/Content/Column1/Thumb");
    ASSERT_TRUE(paint);
    // The second paint thumbnail is a colour; the first is the one that brings the room's walls back.
    TapObject("UICanvas/Bar/Tabs/TabFurniture");
    Run("down " + At(*paint, 1));
    Run("up 1");
    Run("step 60");
    EXPECT_TRUE(Manager().ItemsManager()->Items().empty());
}

TEST_F(DecoratorJourney, AToolStrokeLaysDownOnlyTheLookPickedForItsKindOfSurface) {
    TapObject("UICanvas/EditButton");
    Run("step 40");
    // A paint is picked: the walls' hidden copies take it.
    const auto& thumbs = Manager().ThumbsManager()->Thumbs();
    ASSERT_GT(thumbs.size(), 2U);
    BackgroundMaker::BackgroundMakerThumb::OnThumbBeginDragAction(*thumbs[2]);
    // A floor stroke that ends now must not store the paint as a floor.
    auto* background = Background();
    BackgroundMaker::BackgroundMakerTool::OnToolEndDragAction(CategoryType::Floor, true, nullptr, false);
    EXPECT_EQ(background->LeftFloorItemModel(), nullptr);
    EXPECT_EQ(background->RightFloorItemModel(), nullptr);
    BackgroundMaker::BackgroundMakerTool::OnToolEndDragAction(CategoryType::Paint, true, nullptr, true);
    ASSERT_NE(background->LeftWallItemModel(), nullptr);
    EXPECT_EQ(background->LeftWallItemModel()->ID, thumbs[2]->ItemModel()->ID);
    Run("step 60");
}

}  // namespace
}  // namespace test
