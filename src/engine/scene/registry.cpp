/*
 * Keeps one record per C++ class, created on demand by type and owned by a process-wide table,
 * with a second table finding the same records by name. Records are compared by address, which
 * works because a type keeps its slot.
 */
#include "engine/scene/registry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {

// Records sit behind `unique_ptr`, so the raw pointers in `by_name` stay valid when the hash map
// grows. `std::less<>` permits lookup by `string_view` without building a string.
struct Types {
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> by_type;
    std::map<std::string, TypeInfo*, std::less<>> by_name;
};

Types& TheTypes() {
    static Types types;
    return types;
}

}  // namespace

// The first match wins, so the order of `fields` settles duplicate names.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& info : fields) {
        if (info.name == field) return &info;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& info : methods) {
        if (info.name == method) return &info;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* at = this; at; at = at->base) {
        if (at == &other) return true;
    }
    return false;
}

TypeInfo& Registry::Slot(std::type_index type, bool create) {
    auto& slots = TheTypes().by_type;
    auto found = slots.find(type);
    if (found == slots.end()) {
        if (!create) throw std::logic_error(std::string("the class ") + type.name() + " is not registered");
        found = slots.emplace(type, std::make_unique<TypeInfo>()).first;
    }
    return *found->second;
}

void Registry::Name(TypeInfo& info, std::string name) {
    info.name = std::move(name);
    TheTypes().by_name[info.name] = &info;
}

const TypeInfo* Registry::Find(std::string_view name) {
    const auto& names = TheTypes().by_name;
    const auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

}  // namespace engine
