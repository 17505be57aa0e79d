#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

namespace WorldCore {

/// How a placed item of a model behaves.
enum class SpecificBehaviourType { None = 0, Back = 1, Ceiling = 2, Small = 3 };
constexpr auto EnumNames(SpecificBehaviourType) {
    using S = SpecificBehaviourType;
    return std::to_array<std::pair<std::string_view, S>>(
        {{"None", S::None}, {"Back", S::Back}, {"Ceiling", S::Ceiling}, {"Small", S::Small}});
}

}  // namespace WorldCore

namespace BackgroundMaker {

/// The tabs of the catalogue bar. None is never a tab.
enum class CategoryType {
    None = 0,
    CeilingObjects = 1,
    Character = 2,
    Floor = 3,
    Furniture = 4,
    Paint = 5,
    Plants = 6,
    SmallObjects = 7,
    WallObjects = 8,
    Pizza = 9,
};
inline constexpr int kFirstCategory = 1;
inline constexpr int kLastCategory = 9;
constexpr auto EnumNames(CategoryType) {
    using C = CategoryType;
    return std::to_array<std::pair<std::string_view, C>>({{"None", C::None},
                                                          {"CeilingObjects", C::CeilingObjects},
                                                          {"Character", C::Character},
                                                          {"Floor", C::Floor},
                                                          {"Furniture", C::Furniture},
                                                          {"Paint", C::Paint},
                                                          {"Plants", C::Plants},
                                                          {"SmallObjects", C::SmallObjects},
                                                          {"WallObjects", C::WallObjects},
                                                          {"Pizza", C::Pizza}});
}

/// Paint and Floor thumbnails drive the painting tools; the others place items.
inline bool IsSurface(CategoryType category) {
    return category == CategoryType::Paint || category == CategoryType::Floor;
}

namespace CategoryTypeExtensionMethods {
/// Whether a category gets its one-time reveal; none does.
inline bool IsNew(CategoryType /*category*/) {
    return false;
}
}  // namespace CategoryTypeExtensionMethods

}  // namespace BackgroundMaker

namespace WorldCore {

/// One entry of the catalogue. Saved decorations refer to it by `ID`, unique across all categories.
struct ItemModel {
    int ID = 0;
    /// Its thumbnail shows the "new" badge while its category's badges still show.
    bool IsNew = false;
    bool IsPremium = false;
    bool IsSeperateThumb = false;
    /// A paint whose thumbnail is a swatch: `SecondSprite` tinted with the first colour.
    bool IsSecondSprite = false;
    bool IsColorable = false;
    /// The first is the wall tint of a paint and its swatch's colour.
    std::vector<engine::Color> Colors;
    WorldCore::SpecificBehaviourType SpecificBehaviourType = WorldCore::SpecificBehaviourType::None;
    /// A placed item's picture, or the texture a paint or floor lays down. A name holding "Delete" marks the entry
    /// that brings back the room's own surface.
    std::shared_ptr<const engine::Sprite> ItemSprite;
    std::shared_ptr<const engine::Sprite> ThumbSprite;
    std::shared_ptr<const engine::Sprite> SecondSprite;

    bool IsDelete() const;
    static void Describe(engine::Type<ItemModel>& type);
};

/// The models of one category, in strip order.
struct ItemModelsList {
    BackgroundMaker::CategoryType Category = BackgroundMaker::CategoryType::None;
    std::vector<ItemModel> ItemModels;
    static void Describe(engine::Type<ItemModelsList>& type);
};

}  // namespace WorldCore

namespace BackgroundMaker {

/// The catalogue as authored: one list per category, kept in a template of its own.
class ReorderableItemsListDictionary : public engine::Extends<ReorderableItemsListDictionary, engine::Component> {
public:
    static void Describe(engine::Type<ReorderableItemsListDictionary>& type);

    std::vector<WorldCore::ItemModelsList> lists;

    /// The authored list of a category, or null.
    const WorldCore::ItemModelsList* Find(CategoryType category) const;
};

}  // namespace BackgroundMaker
