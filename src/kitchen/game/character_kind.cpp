/*
 * Turns enum values into text by searching their EnumNames table, and tells which kinds have
 * shapes.
 */
#include "kitchen/game/character_kind.h"

namespace kitchen {
namespace {

template <class E>
std::string NameFromTable(E value) {
    // E{} only selects the EnumNames overload by its type; its value is not used.
    for (const auto& [name, member] : EnumNames(E{})) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace

std::string NameOf(CharacterKind kind) {
    return NameFromTable(kind);
}

std::string NameOf(ShapeType shape) {
    return NameFromTable(shape);
}

bool HasShapes(CharacterKind kind) {
    return kind != CharacterKind::Halloween && kind != CharacterKind::Christmass && kind != CharacterKind::American;
}

}  // namespace kitchen
