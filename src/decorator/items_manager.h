#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decorator/catalogue.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace BackgroundMaker {

class BackgroundMakerItem;
class BackgroundMakerThumb;

/// The saved form of one placed item. For a stacked item the scale is the picture's size relative to its large
/// item's picture, so that it comes back at the size it had.
struct ItemData {
    engine::Vec3 SpriteRendererLocalScale{1, 1, 1};
    engine::Vec3 Position{};
    bool IsFlipped = false;
    int SortingOrder = 0;
    int LargeItemID = -1;
    int ID = 0;
    int ItemModelID = 0;
    int CategoryType = 0;
};

struct ItemDataList {
    std::vector<ItemData> ItemDatas;
};

/// Reads and writes the saved items. Unreadable text gives nothing.
std::string WriteItemDataList(const ItemDataList& list);
std::optional<ItemDataList> ReadItemDataList(std::string_view text);

/// The placed items: made from thumbnails, forgotten in the bin, cleared by a reset, saved and restored. Its
/// object is the root of every unstacked item.
class BackgroundMakerItemsManager : public engine::Extends<BackgroundMakerItemsManager, engine::Component> {
public:
    static void Describe(engine::Type<BackgroundMakerItemsManager>& type);

    void Init();
    /// A new item of the model under `parent` (the items root when null), listed last.
    BackgroundMakerItem* CreateItem(const WorldCore::ItemModel& model, engine::Object* parent = nullptr);
    void RemoveItem(BackgroundMakerItem& item);
    void SaveItemsState();
    void LoadItemsState();
    const std::vector<engine::Ref<BackgroundMakerItem>>& Items() const { return _items; }

    /// Among the items on `sortingLayerName`, the highest (or lowest) sorting order; 0 when none is on it.
    static int GetCurrentSortingOrderBySortingLayerName(bool highest, std::string_view sortingLayerName,
                                                        const std::vector<BackgroundMakerItem*>& items);

private:
    void OnThumbBeginDrag(BackgroundMakerThumb& thumb);
    void OnThumbDrag(BackgroundMakerThumb& thumb);
    void OnThumbEndDrag(BackgroundMakerThumb& thumb);
    void OnThumbClick(BackgroundMakerThumb& thumb);
    void OnResetScene();
    void Restore(const ItemData& data, const WorldCore::ItemModel& model, BackgroundMakerItem* large);

    std::shared_ptr<const engine::Template> _itemBlueprint;
    engine::Ref<BackgroundMakerItem> _currentItem;
    /// The thumbnail whose pull made `_currentItem`; only its own gesture moves that item.
    const BackgroundMakerThumb* _currentThumb = nullptr;
    std::vector<engine::Ref<BackgroundMakerItem>> _items;
};

}  // namespace BackgroundMaker
