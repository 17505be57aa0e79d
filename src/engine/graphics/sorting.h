#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

/// The names of the sorting layers, back to front; "Default" is always one of them.
class SortingLayers {
public:
    static void Set(std::vector<std::string> names);
    /// Its place, back to front; an unknown name sorts as "Default".
    static int IndexOf(std::string_view name);
};

/// Where a world drawable sorts: by layer, then order, then the order things were drawn in the hierarchy.
struct SortKey {
    int layer = 0;
    int order = 0;
    bool operator<(const SortKey& other) const {
        return layer != other.layer ? layer < other.layer : order < other.order;
    }
    bool operator==(const SortKey&) const = default;
};

/// Makes the sprites below it sort as one, at its own layer and order.
class SortingGroup : public Extends<SortingGroup, Component> {
public:
    static void Describe(Type<SortingGroup>& type);
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

/// The key of a drawable on `object` with its own layer and order, taking the nearest sorting group into account:
/// the group's key first, the drawable's own inside it.
std::pair<SortKey, SortKey> SortKeysOf(const Object& object, std::string_view layer, int order);

}  // namespace engine
