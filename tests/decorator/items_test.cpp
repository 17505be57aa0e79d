// Placing items from the catalogue: tapped in, pulled out, and what a pull of another tab leaves alone.
#include "decorator/items_manager.h"

#include "decorator/item.h"
#include "decorator_fixture.h"

namespace test {
namespace {

constexpr const char* kBar = "UICanvas/Bar";
constexpr const char* kFirstThumb = "UICanvas/Bar/Strip/Viewport/Content/Column0/Thumb";

class ItemsJourney : public DecoratorJourney {
protected:
    void OpenTab(const std::string& category) {
        if (!barOpen_) {
            TapObject("UICanvas/EditButton");
            Run("step 30");
            barOpen_ = true;
        }
        TapObject(std::string(kBar) + "/Tabs/Tab" + category);
        Run("step 60");
    }
    bool barOpen_ = false;
    std::size_t ItemCount() { return Manager().ItemsManager()->Items().size(); }
};

TEST_F(ItemsJourney, ATappedThumbnailPlacesItsItem) {
    OpenTab("Furniture");
    TapObject(kFirstThumb);
    ASSERT_EQ(ItemCount(), 1U);
    EXPECT_TRUE(Manager().ItemsManager()->Items().front()->IsSelected());
}

}  // namespace
}  // namespace test
