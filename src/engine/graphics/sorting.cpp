/*
 * Keeps one program-wide list of layer names and turns names into indices, from which sort keys
 * are built.
 */
#include "engine/graphics/sorting.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace engine {
namespace {

std::vector<std::string>& Names() {
    // Made on first use, so it is ready however early it is called.
    static std::vector<std::string> names{"Default"};
    return names;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    // `IndexOf` falls back on "Default", so it must be present: {"A", "B"} becomes Default 0, A 1,
    // B 2.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) found = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(found - names.begin());
}

void SortingGroup::Describe(Type<SortingGroup>& type) {
    type.Field("sortingLayerName", &Self::sortingLayerName).Field("sortingOrder", &Self::sortingOrder);
}

std::pair<SortKey, SortKey> SortKeysOf(const Object& object, std::string_view layer, int order) {
    const SortKey own{SortingLayers::IndexOf(layer), order};
    const auto* group = object.GetInParent<SortingGroup>();
    // With no enabled group the own key stands in the group's place, so that grouped and ungrouped
    // things compare directly.
    if (!group || !group->enabled()) return {own, {}};
    return {SortKey{SortingLayers::IndexOf(group->sortingLayerName), group->sortingOrder}, own};
}

}  // namespace engine
