// A room furnished by touches alone comes back the same after a restart, and a crowded room stays smooth.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "decorator/background_manager.h"
#include "decorator/camera_view.h"
#include "decorator/item.h"
#include "decorator/items_manager.h"
#include "decorator/thumbs.h"
#include "decorator_fixture.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using BackgroundMaker::CategoryType;
namespace GeneralUtils = BackgroundMaker::GeneralUtils;

// Drives the room through the driver's touch commands. `Pull` picks a thumbnail by its place in
// the open tab, so an index means something only together with the `ChooseTab` before it.
class RoomJourney : public DecoratorJourney {
protected:
    /// The centres of the strip's thumbnails on screen, row by row.
    std::vector<std::pair<float, float>> Thumbs() {
        std::vector<std::pair<float, float>> centres;
        // Read anew on each call, since opening another tab changes what the strip holds.
        const auto tree = Run("tree");
        for (const auto& entry : tree["objects"]) {
            const std::string path = entry["path"];
            // Both conditions are needed: the first keeps to the strip's columns, the second drops
            // the columns themselves and whatever lies inside a thumbnail.
            if (path.find("Content/Column") == std::string::npos || !path.ends_with("/Thumb")) continue;
            const auto& r = entry["rect"];
            // The rectangle is x, y, width, height, so {100, 40, 60, 60} has its centre at (130,
            // 70).
            centres.emplace_back(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
        }
        // Heights are rounded before they are compared, so that 199.9 and 200.1 count as one row
        // and x decides between them. Without it a tiny difference could shuffle a row and change
        // what each index means.
        std::sort(centres.begin(), centres.end(), [](const auto& a, const auto& b) {
            return std::pair{std::round(a.second), a.first} < std::pair{std::round(b.second), b.first};
        });
        return centres;
    }

    void ChooseTab(const std::string& category) {
        TapObject("UICanvas/Bar/Tabs/Tab" + category);
        // The thumbnails' positions are read from the screen next, so the strip gets time to
        // settle first.
        Run("step 60");
    }

    /// Pulls the strip's `index`th thumbnail out to the left and on to the world point `to`.
    void Pull(std::size_t index, engine::Vec2 to) {
        const auto thumbs = Thumbs();
        // A failed assert leaves only `Pull`, not the test that called it; the test goes on and
        // fails again at its own checks.
        ASSERT_LT(index, thumbs.size());
        const auto [x, y] = thumbs[index];
        const auto [tx, ty] = ScreenOf(to);
        Run("down " + std::to_string(x) + " " + std::to_string(y));
        constexpr int kMoves = 12;
        for (int i = 1; i <= kMoves; ++i) {
            const float t = static_cast<float>(i) / kMoves;
            // The path starts 60 pixels left of the thumbnail, which takes the finger sideways out
            // of the strip, and ends exactly on the target. From x = 1200 to tx = 400 the first
            // move is at 1140 - 740 / 12, about 1078, and the twelfth, with t = 1, at 400.
            Run("move " + std::to_string(x - 60 + (tx - x + 60) * t) + " " + std::to_string(y + (ty - y) * t));
        }
        // The finger rests on the target for a few frames before it lifts.
        Run("step 10");
        Run("up");
        Run("step 90");
    }

    engine::render::Image Shot(const std::string& name) {
        const fs::path file = resources_ / (name + ".png");
        Run("shot " + file.string());
        std::string error;
        const auto bytes = ReadFile(file);
        return engine::render::DecodeImage(bytes, error);
    }

    static std::vector<std::uint8_t> ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty vector rather than an exception.
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(RoomJourney, ARoomFurnishedByTouchesLooksTheSameAfterARestart) {
    Run("step 30");
    TapObject("UICanvas/EditButton");
    Run("step 60");
    Pull(9, {-5, 2});  // the first patterned paint on the left wall
    Pull(2, {5, -3.5F});
    ChooseTab("Furniture");
    Pull(0, {-4, -2.6F});
    ChooseTab("Pizza");
    Pull(0, {-4, -1.6F});
    ChooseTab("Plants");
    Pull(2, {3, -1.6F});
    ChooseTab("CeilingObjects");
    Pull(0, {-2, 3});
    // The pictures are compared pixel for pixel, so the strip is folded away and the room left to
    // come to rest before the first is taken.
    TapObject("UICanvas/CollapseButton/Connector");
    Run("step 60");
    Tap(ScreenOf({1, -4.6F}).first, ScreenOf({1, -4.6F}).second);
    Run("step 120");
    // The two paints pulled first cover surfaces and create no item; the table, the pizza, the
    // plant and the ceiling object make the four.
    ASSERT_EQ(Manager().ItemsManager()->Items().size(), 4U);
    const auto before = Shot("before");

    Run("quit");
    // The driver is destroyed before `Open` starts the app again, so the room has to come back
    // from what was stored.
    driver_.reset();
    Open();
    Run("step 120");
    EXPECT_EQ(Manager().ItemsManager()->Items().size(), 4U);
    const auto after = Shot("after");
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    // There is no tolerance: one differing value in one pixel fails the test.
    EXPECT_TRUE(before.pixels == after.pixels) << "the room on screen differs after the restart";
}

TEST_F(RoomJourney, EveryGestureOfTheRoomWorksByTouchesAlone) {
    Run("step 30");
    auto& items = *Manager().ItemsManager();
    auto* background = Background();
    ASSERT_TRUE(background);
    TapObject("UICanvas/EditButton");
    Run("step 60");

    // Each wall and each floor takes a look of its own.
    Pull(9, {-5, 2});
    Pull(10, {5, 2});
    ChooseTab("Floor");
    Pull(2, {-5, -3.8F});
    Pull(5, {5, -3.8F});
    // A side that took no look has a null model. Checking all four shows that a later pull did not
    // take an earlier one's look away.
    for (const auto* side : {background->LeftWallItemModel(), background->RightWallItemModel(),
                             background->LeftFloorItemModel(), background->RightFloorItemModel()}) {
        EXPECT_TRUE(side) << "every side is painted";
    }

    // A table, a pizza pulled on to it, and a plant.
    ChooseTab("Furniture");
    Pull(0, {-4, -2.6F});
    ChooseTab("Pizza");
    Pull(0, {-4, -1.7F});
    ChooseTab("Plants");
    Pull(0, {3, -2});
    ASSERT_EQ(items.Items().size(), 3U);
    // Items are listed in the order they were pulled. The references stay good only while their
    // items do, so `plant` must not be used once it has gone into the bin.
    auto& table = *items.Items()[0];
    auto& pizza = *items.Items()[1];
    auto& plant = *items.Items()[2];
    EXPECT_EQ(pizza.Properties().LargeItem, &table) << "the pizza stands on the table";
    TapObject("UICanvas/CollapseButton/Connector");
    Run("step 60");

    // The table moves, and its pizza with it.
    const engine::Vec2 pizzaBefore = pizza.transform().position();
    // The grab point lies 0.6 below the table's position, away from the pizza, which was dropped
    // higher up; otherwise the finger could take the pizza instead.
    const auto grab = ScreenOf(table.transform().position() + engine::Vec2{0, -0.6F});
    Run("down " + std::to_string(grab.first) + " " + std::to_string(grab.second));
    // Holding still before moving is what takes the item; a finger that moves at once pans the
    // room.
    Run("step 10");
    for (int i = 1; i <= 10; ++i)
        Run("move " + std::to_string(grab.first + 10.0F * i) + " " + std::to_string(grab.second));
    Run("step 10");
    Run("up");
    Run("step 60");
    // 720 pixels show 10.24 world units, about 70.3 pixels to a unit, so the finger's 100 pixels
    // are about 1.42 units. The pizza is measured, not the table, to show that it was carried
    // along.
    EXPECT_NEAR(pizza.transform().position().x - pizzaBefore.x, 100 / (720 / 10.24F), 0.2F);
    // The flip and order buttons tapped next act on the selected item, so the test stops here if
    // the drag did not leave the table selected.
    ASSERT_TRUE(table.IsSelected());

    // Flipped, then sent behind the plant.
    const bool flipped = table.Sprite().flipX;
    TapObject("ItemsGUI/FlipButton");
    EXPECT_NE(table.Sprite().flipX, flipped);
    const int order = table.SortingOrder();
    TapObject("ItemsGUI/OrderButton");
    EXPECT_NE(table.SortingOrder(), order);

    // The plant goes into the bin, which shows itself while an item is dragged.
    const auto plantAt = ScreenOf(plant.transform().position());
    // The bin's place is reckoned from the lower left corner of the camera's view. With 10.24
    // units from bottom to top, 9.7 up is about half a unit below the upper edge. It must be
    // worked out again if the bin moves.
    const auto bin = ScreenOf(GeneralUtils::GetBounds(*Manager().Camera()).min + engine::Vec2{1.3F, 9.7F});
    Run("down " + std::to_string(plantAt.first) + " " + std::to_string(plantAt.second));
    Run("step 10");
    for (int i = 1; i <= 12; ++i) {
        const float k = static_cast<float>(i) / 12;
        Run("move " + std::to_string(plantAt.first + (bin.first - plantAt.first) * k) + " " +
            std::to_string(plantAt.second + (bin.second - plantAt.second) * k));
    }
    Run("step 50");
    Run("up");
    Run("step 40");
    EXPECT_EQ(items.Items().size(), 2U) << "the plant is gone";

    // A drag on the empty floor pans the room.
    const float cameraBefore = Manager().Camera()->transform().position().x;
    // This drag has no hold before it. The finger goes 300 pixels left, a little over 4 units, and
    // the camera goes right; the check asks for more than 1, so the exact distance may vary.
    Drag({{900, 650}, {850, 650}, {800, 650}, {700, 650}, {600, 650}});
    EXPECT_GT(Manager().Camera()->transform().position().x, cameraBefore + 1);

    // A photograph goes to the gallery.
    TapObject("UICanvas/HamburgerMenu");
    Run("step 70");
    TapObject("UICanvas/CameraButton");
    Run("step 120");
    TapObject("PhotoCanvas/Frame/Download");
    Run("step 60");
    const fs::path gallery = phone_ / "Pictures";
    // Asserted, because the directory iterator below throws when the folder does not exist.
    ASSERT_TRUE(fs::exists(gallery));
    EXPECT_EQ(std::distance(fs::directory_iterator(gallery), fs::directory_iterator()), 1);

    // Reset, confirmed, empties the room.
    TapObject("UICanvas/HamburgerMenu");
    Run("step 70");
    TapObject("UICanvas/ResetButton");
    Run("step 60");
    TapObject("UICanvas/ResetPopup/V");
    Run("step 60");
    EXPECT_TRUE(items.Items().empty());
    EXPECT_FALSE(background->LeftWallItemModel());
    EXPECT_FALSE(background->RightFloorItemModel());
}

TEST_F(RoomJourney, WhileAHandleScalesTheItemStillCopiesStandInForTheHelpers) {
    Run("step 30");
    TapObject("UICanvas/EditButton");
    Run("step 60");
    ChooseTab("Furniture");
    const auto table = Thumbs().front();
    // A tap is enough to place the item and leave it selected, which brings up the handles the
    // test needs.
    Tap(table.first, table.second);
    TapObject("UICanvas/CollapseButton/Connector");
    Run("step 60");
    ASSERT_EQ(Manager().ItemsManager()->Items().size(), 1U);
    auto& item = *Manager().ItemsManager()->Items().front();
    const float before = item.SpriteTransform().localScale().x;
    const auto* handle = engine::World::Current().scenes().Find("ItemsGUI/TopHandle");
    ASSERT_TRUE(handle);
    // Asks the renderer afresh at each call. The handle's object stays while its picture is
    // switched off, so `Center` could not tell the two states apart.
    const auto picture = [handle] { return handle->Get<engine::SpriteRenderer>()->enabled(); };
    EXPECT_TRUE(picture());
    EXPECT_FALSE(Center("ItemsGUI/FauxTopHandle"));

    const auto start = Center("ItemsGUI/TopHandle");
    ASSERT_TRUE(start);
    Run("down " + std::to_string(start->first) + " " + std::to_string(start->second));
    for (int i = 1; i <= 8; ++i) {
        // Screen y grows downwards, so the finger moves right and up, 48 and 32 pixels in all,
        // which enlarges the item.
        Run("move " + std::to_string(start->first + 6.0F * i) + " " + std::to_string(start->second - 4.0F * i));
    }
    // The finger is still down here: the copies exist only during the scaling and are checked
    // again after the lift.
    Run("step 40");
    EXPECT_TRUE(Center("ItemsGUI/FauxTopHandle")) << "a still copy marks the handle's place";
    EXPECT_TRUE(Center("ItemsGUI/FauxFlipButton"));
    EXPECT_FALSE(picture()) << "the helper itself is hidden while it scales";
    Run("up");
    Run("step 10");
    EXPECT_GT(item.SpriteTransform().localScale().x, before * 1.05F);
    EXPECT_FALSE(Center("ItemsGUI/FauxTopHandle"));
    EXPECT_TRUE(picture());
}

TEST_F(RoomJourney, ARoomOfTwoHundredItemsKeepsItsFramesShort) {
    auto& items = *Manager().ItemsManager();
    const auto* thumbs = Manager().ThumbsManager();
    const CategoryType kinds[] = {CategoryType::Furniture, CategoryType::Plants, CategoryType::Character,
                                  CategoryType::SmallObjects, CategoryType::Pizza};
    for (int i = 0; i < 200; ++i) {
        const CategoryType kind = kinds[i % 5];
        // Model numbers are the category times 100 plus a small index, as 400 is the first piece
        // of furniture. Since i % 5 also picks the category, each one uses two models: furniture
        // gets 400 and 405.
        const auto* model = thumbs->GetItemModel(kind, static_cast<int>(kind) * 100 + i % 10);
        ASSERT_TRUE(model);
        auto* item = items.CreateItem(*model);
        // Twenty columns and ten rows: x runs from -18 to 18.1 and y from -3.5 to 3.7, so the
        // items spread wider than the screen.
        item->transform().SetPosition(
            {-18.0F + static_cast<float>(i % 20) * 1.9F, -3.5F + static_cast<float>(i / 20) * 0.8F});
    }
    Run("step 30");
    ASSERT_EQ(items.Items().size(), 200U);

    // The middle of 120 frames: while the room stands still (the game's own work, and the drawing recorded and
    // found unchanged), and while the camera slides a little every frame, so that every frame is drawn anew (here
    // by a software renderer, which a phone's graphics chip stands in for).
    auto& camera = Manager().Camera()->transform();
    const auto median_frame_ms = [this, &camera](bool sliding) {
        std::vector<double> frames;
        for (int i = 0; i < 120; ++i) {
            // The camera goes from -4 to -1.05 in 60 frames and then jumps back. It is moved
            // before the clock starts, so only the frame is timed.
            if (sliding) camera.SetPosition({-4.0F + 0.05F * static_cast<float>(i % 60), 0});
            const auto start = std::chrono::steady_clock::now();
            Run("step 1");
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        // Puts only the middle value, index 60 of 120, in its sorted place, which is all that is
        // read. A few slow frames do not move it as they would an average.
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        return frames[frames.size() / 2];
    };
    // Measured first, while the camera has not yet been moved.
    const double still = median_frame_ms(false);
    const double drawn = median_frame_ms(true);
    std::cout << "with 200 items a frame takes " << still << " ms standing and " << drawn << " ms drawn anew\n";
    RecordProperty("frame_ms_standing", std::to_string(still));
    RecordProperty("frame_ms_drawn", std::to_string(drawn));
    // The limit is 1000 / 60, about 16.7 ms. Only the standing room is held to it; the other time
    // depends on the renderer and is just recorded.
    EXPECT_LT(still, 1000.0 / 60) << "the game's own work leaves no room for drawing at 60 frames a second";
}

}  // namespace
}  // namespace test
