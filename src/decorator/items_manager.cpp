/*
 * Makes the placed items, keeps the list of them and carries that list to and from saved JSON
 * text. A click on a thumbnail makes an item at once, while a pull makes one and passes its drag
 * events on until the pull ends. Saving turns each live item that has a model into a plain record;
 * loading parses the records and rebuilds the items in two passes, unstacked ones first.
 * References in the list can become empty, so loops over it test them before use.
 */
#include "decorator/items_manager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "decorator/background_maker_manager.h"
#include "decorator/constants.h"
#include "decorator/item.h"
#include "decorator/reset_popup.h"
#include "decorator/thumbs.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/storage/preferences.h"
#include "engine/storage/record.h"
#include "shell/utils/prefs.h"
#include "shell/utils/resources.h"

namespace BackgroundMaker {
namespace {

constexpr const char* kItemBlueprint = "BackgroundMaker/Blueprints/Item";

// A missing component reads as 0, so an object with only x = 2 gives (2, 0, 0). A value that is
// not an object, or a component that is not a number, throws, and ReadItemDataList drops that
// record.
engine::Vec3 Vector(const nlohmann::json& json) {
    return {json.value("x", 0.0F), json.value("y", 0.0F), json.value("z", 0.0F)};
}

}  // namespace

void from_json(const nlohmann::json& json, ItemData& data) {
    if (json.contains("SpriteRendererLocalScale")) {
        data.SpriteRendererLocalScale = Vector(json.at("SpriteRendererLocalScale"));
    }
    if (json.contains("Position")) data.Position = Vector(json.at("Position"));
    data.IsFlipped = json.value("IsFlipped", false);
    // Numbers may come written as floats; any JSON number of the int's range is taken, and one past it makes the
    // record one of the wrong shape.
    const auto whole = [&json](const char* key, double fallback) {
        const double number = json.value(key, fallback);
        if (const auto cut = engine::WholeInt(number)) return *cut;
        // This derives from nlohmann::json::exception, which ReadItemDataList catches, so a number
        // out of range costs one record and not the whole list.
        throw nlohmann::json::other_error::create(501, std::string(key) + " is past the int's range", &json);
    };
    data.SortingOrder = whole("SortingOrder", 0);
    data.LargeItemID = whole("LargeItemID", -1);
    data.ID = whole("ID", 0);
    data.ItemModelID = whole("ItemModelID", 0);
    data.CategoryType = whole("CategoryType", 0);
}

std::string WriteItemDataList(const ItemDataList& list) {
    // Written key by key, in the stored order.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& data : list.ItemDatas) {
        // ordered_json keeps insertion order, where plain json would sort the keys by name, so the
        // order of these assignments is the order in the text.
        nlohmann::ordered_json entry;
        const auto vector = [](const engine::Vec3& v) {
            nlohmann::ordered_json xyz;
            xyz["x"] = v.x;
            xyz["y"] = v.y;
            xyz["z"] = v.z;
            return xyz;
        };
        entry["SpriteRendererLocalScale"] = vector(data.SpriteRendererLocalScale);
        entry["Position"] = vector(data.Position);
        entry["IsFlipped"] = data.IsFlipped;
        entry["SortingOrder"] = data.SortingOrder;
        entry["LargeItemID"] = data.LargeItemID;
        entry["ID"] = data.ID;
        entry["ItemModelID"] = data.ItemModelID;
        entry["CategoryType"] = data.CategoryType;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["ItemDatas"] = std::move(items);
    return root.dump();
}

std::optional<ItemDataList> ReadItemDataList(std::string_view text) {
    // The false makes a syntax error come back as a discarded value instead of an exception. No
    // result means that the text as a whole is unusable, while a list without entries is a valid
    // answer.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto found = json.find("ItemDatas");
    if (found == json.end() || !found->is_array()) return std::nullopt;
    ItemDataList list;
    for (const auto& entry : *found) {
        if (!entry.is_object()) continue;
        try {
            list.ItemDatas.push_back(entry.get<ItemData>());
        } catch (const nlohmann::json::exception&) {
            // A record of the wrong shape is dropped; the others still count.
        }
    }
    return list;
}

void BackgroundMakerItemsManager::Describe(engine::Type<BackgroundMakerItemsManager>& /*type*/) {}

void BackgroundMakerItemsManager::Init() {
    // CreateItem gives nothing without the blueprint, so this must come before LoadItemsState at
    // the end.
    _itemBlueprint = ZeluCore::Utils::LoadFromResources<engine::Template>(kItemBlueprint);
    Listen(BackgroundMakerThumb::OnThumbBeginDragAction, [this](BackgroundMakerThumb& t) { OnThumbBeginDrag(t); });
    Listen(BackgroundMakerThumb::OnThumbDragAction, [this](BackgroundMakerThumb& t) { OnThumbDrag(t); });
    Listen(BackgroundMakerThumb::OnThumbEndDragAction, [this](BackgroundMakerThumb& t) { OnThumbEndDrag(t); });
    Listen(BackgroundMakerThumb::OnThumbClickAction, [this](BackgroundMakerThumb& t) { OnThumbClick(t); });
    Listen(BackgroundMakerResetPopupManager::OnResetSceneAction, [this] { OnResetScene(); });
    LoadItemsState();
}

// Returns null when the blueprint is missing or its instance has no item component, so callers
// must check. The order of the list is also the order in which SaveItemsState writes.
BackgroundMakerItem* BackgroundMakerItemsManager::CreateItem(const WorldCore::ItemModel& model,
                                                             engine::Object* parent) {
    if (!_itemBlueprint) return nullptr;
    auto* item = engine::Instantiate(*_itemBlueprint, parent ? parent : &object()).Get<BackgroundMakerItem>();
    if (!item) return nullptr;
    item->Init(model);
    _items.emplace_back(item);
    return item;
}

void BackgroundMakerItemsManager::OnThumbClick(BackgroundMakerThumb& thumb) {
    const auto* manager = BackgroundMakerManager::Instance();
    if (!manager || IsSurface(manager->GetCategoryType()) || !thumb.ItemModel()) return;
    if (auto* item = CreateItem(*thumb.ItemModel())) item->OnInitByClick();
}

void BackgroundMakerItemsManager::OnThumbBeginDrag(BackgroundMakerThumb& thumb) {
    // A new pull owns the gesture: whatever an older pull made is no longer driven.
    _currentItem = {};
    _currentThumb = nullptr;
    // The older pull is dropped before these checks, so a refused pull, such as one in a surface
    // category, ends it too.
    const auto* manager = BackgroundMakerManager::Instance();
    if (!manager || IsSurface(manager->GetCategoryType()) || !thumb.ItemModel()) return;
    if (IsSurface(thumb.CategoryType())) return;
    auto* item = CreateItem(*thumb.ItemModel());
    if (!item) return;
    _currentItem = engine::Ref<BackgroundMakerItem>(item);
    // Kept only to compare addresses; the thumbnail is never reached through it.
    _currentThumb = &thumb;
    item->OnBeginDrag(thumb.OnBeginDragEventData);
}

void BackgroundMakerItemsManager::OnThumbDrag(BackgroundMakerThumb& thumb) {
    if (_currentItem && _currentThumb == &thumb) _currentItem->OnDrag(thumb.OnDragEventData);
}

void BackgroundMakerItemsManager::OnThumbEndDrag(BackgroundMakerThumb& thumb) {
    if (_currentItem && _currentThumb == &thumb) _currentItem->OnEndDrag(thumb.OnEndDragEventData);
    // Tested apart from the item, whose reference may have become empty during the pull; the
    // gesture's state is cleared all the same.
    if (_currentThumb == &thumb) {
        _currentItem = {};
        _currentThumb = nullptr;
    }
}

void BackgroundMakerItemsManager::RemoveItem(BackgroundMakerItem& item) {
    // Only the list entry goes, and the object is not destroyed here. Empty references are swept
    // out along the way.
    std::erase_if(_items, [&item](const auto& ref) { return !ref || ref.Get() == &item; });
}

void BackgroundMakerItemsManager::OnResetScene() {
    for (const auto& item : _items) {
        if (item) engine::Destroy(item->object());
    }
    _items.clear();
    // Ends a pull in progress too, so its later drag events find no item to move. The saved text
    // is not touched here.
    _currentItem = {};
    _currentThumb = nullptr;
}

int BackgroundMakerItemsManager::GetCurrentSortingOrderBySortingLayerName(
    bool highest, std::string_view sortingLayerName, const std::vector<BackgroundMakerItem*>& items) {
    bool any = false;
    // Starting from the far end of the range lets negative orders win as well: -5 and -2 give a
    // highest of -2. The flag keeps this starting value from being returned when no item matches.
    int result = highest ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    for (auto* item : items) {
        if (!item || item->Sprite().sortingLayerName != sortingLayerName) continue;
        any = true;
        result = highest ? std::max(result, item->SortingOrder()) : std::min(result, item->SortingOrder());
    }
    return any ? result : 0;
}

void BackgroundMakerItemsManager::SaveItemsState() {
    ItemDataList list;
    for (const auto& ref : _items) {
        BackgroundMakerItem* item = ref.Get();
        if (!item || !item->Properties().Item) continue;
        const auto& properties = item->Properties();
        ItemData data;
        // A stacked item with a picture scale of 0.5 and a root scale of 0.8 is saved as 0.4,
        // which Restore puts on the picture alone. Only the root's x is folded in, so the root
        // must be scaled evenly.
        data.SpriteRendererLocalScale = item->SpriteTransform().localScale();
        // A stacked root holds the part of the size it took over from its large item: fold it in.
        if (properties.LargeItem) data.SpriteRendererLocalScale *= item->transform().localScale().x;
        // A world position, for stacked items too, because Restore sets it as one once the parent
        // is in place.
        const engine::Vec2 at = item->transform().position();
        data.Position = {at.x, at.y, 0};
        data.IsFlipped = item->Sprite().flipX;
        data.SortingOrder = item->SortingOrder();
        data.LargeItemID = properties.LargeItem ? properties.LargeItem->Properties().ID : -1;
        data.ID = properties.ID;
        data.ItemModelID = properties.Item->ID;
        data.CategoryType = static_cast<int>(properties.CategoryType);
        list.ItemDatas.push_back(data);
    }
    ZeluCore::Utils::Prefs().SetString(BackgroundMakerConstants::ITEMS_DATA_KEY, WriteItemDataList(list));
}

void BackgroundMakerItemsManager::Restore(const ItemData& data, const WorldCore::ItemModel& model,
                                          BackgroundMakerItem* large) {
    // A stacked item goes under its large item's picture, not its root, so the local scale set
    // next is relative to that picture. Parenting comes first so that the world position below is
    // worked out under the right parent.
    BackgroundMakerItem* item = CreateItem(model, large ? &large->Sprite().object() : nullptr);
    if (!item) return;
    item->SpriteTransform().SetLocalScale(data.SpriteRendererLocalScale);
    item->transform().SetPosition({data.Position.x, data.Position.y});
    item->Sprite().flipX = data.IsFlipped;
    // The touch area mirrors with the picture, as a flip by the button does.
    if (data.IsFlipped) item->MirrorCollider();
    item->SetSortingOrder(data.SortingOrder);
    // Stacked records look for their large item by Properties().ID, so the saved ID has to come
    // back with the item.
    item->OnInitByLoad(data.ID, large);
}

void BackgroundMakerItemsManager::LoadItemsState() {
    const std::string text = ZeluCore::Utils::Prefs().GetString(BackgroundMakerConstants::ITEMS_DATA_KEY);
    if (text.empty()) return;
    const auto list = ReadItemDataList(text);
    if (!list) {
        engine::log::Error("The saved items could not be read; the room starts empty");
        return;
    }
    auto* manager = BackgroundMakerManager::Instance();
    auto* thumbs = manager ? manager->ThumbsManager() : nullptr;
    // Models are looked up through the thumbs manager, so without it nothing is restored and the
    // saved text stays as it is.
    if (!thumbs) return;

    // Large items first, so that the small ones find them.
    std::vector<const ItemData*> stacked;
    for (const auto& data : list->ItemDatas) {
        if (data.LargeItemID != -1) {
            // Points into list, which does not change and outlives this vector.
            stacked.push_back(&data);
            continue;
        }
        // A record whose model is not found is left out, and items stacked on it then come back
        // unstacked.
        if (const auto* model = thumbs->GetItemModel(data)) Restore(data, *model, nullptr);
    }
    for (const ItemData* data : stacked) {
        const auto* model = thumbs->GetItemModel(*data);
        if (!model) continue;
        // Stays null when no ID matches. The search covers _items as it grows, so a large item
        // that is itself stacked is found only if its record came earlier.
        BackgroundMakerItem* large = nullptr;
        for (const auto& ref : _items) {
            if (ref && ref->Properties().ID == data->LargeItemID) {
                large = ref.Get();
                break;
            }
        }
        // An item whose large item is gone comes back on its own, at the size it had.
        Restore(*data, *model, large);
    }
}

}  // namespace BackgroundMaker
