/*
 * Registers the catalogue's fields by name and answers two lookups on the filled data: whether an
 * entry restores the room's surface, and which list a category has.
 */
#include "decorator/catalogue.h"

namespace WorldCore {

bool ItemModel::IsDelete() const {
    // An entry with no sprite counts as ordinary. The match is case-sensitive and may fall
    // anywhere: "WallDelete2" passes, "delete" doesn't.
    return ItemSprite && ItemSprite->name().find("Delete") != std::string::npos;
}

void ItemModel::Describe(engine::Type<ItemModel>& type) {
    type.Field("ID", &ItemModel::ID)
        .Field("IsNew", &ItemModel::IsNew)
        .Field("IsPremium", &ItemModel::IsPremium)
        .Field("IsSeperateThumb", &ItemModel::IsSeperateThumb)
        .Field("IsSecondSprite", &ItemModel::IsSecondSprite)
        .Field("IsColorable", &ItemModel::IsColorable)
        .Field("Colors", &ItemModel::Colors)
        .Field("SpecificBehaviourType", &ItemModel::SpecificBehaviourType)
        .Field("ItemSprite", &ItemModel::ItemSprite)
        .Field("ThumbSprite", &ItemModel::ThumbSprite)
        .Field("SecondSprite", &ItemModel::SecondSprite);
}

void ItemModelsList::Describe(engine::Type<ItemModelsList>& type) {
    type.Field("Category", &ItemModelsList::Category).Field("ItemModels", &ItemModelsList::ItemModels);
}

}  // namespace WorldCore

namespace BackgroundMaker {

void ReorderableItemsListDictionary::Describe(engine::Type<ReorderableItemsListDictionary>& type) {
    type.Field("lists", &Self::lists);
}

const WorldCore::ItemModelsList* ReorderableItemsListDictionary::Find(CategoryType category) const {
    for (const auto& list : lists) {
        // The first match wins if a category is listed twice. The pointer leads into `lists`, so
        // it holds only until that vector changes.
        if (list.Category == category) return &list;
    }
    return nullptr;
}

}  // namespace BackgroundMaker
