#pragma once

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// `dynamic_cast<T*>(from)` (null for null), with its answer remembered for each most-derived type. A cast that
/// fails compares type names at every level of the hierarchy, and a frame asks the same question of every
/// component it meets; the layout of one most-derived type never changes, so neither does the answer. Remembered
/// per thread.
template <class T, class From>
T* CachedCast(From* from) {
    if (from == nullptr) return nullptr;
    struct Answer {
        const std::type_info* type;
        bool is;
        std::ptrdiff_t offset;  // from `from` to its T
    };
    thread_local std::vector<Answer> answers;
    const std::type_info* type = &typeid(*from);
    const auto* bytes = reinterpret_cast<const char*>(from);
    for (const Answer& answer : answers) {
        if (answer.type != type) continue;
        if (!answer.is) return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(bytes + answer.offset));
    }
    T* cast = dynamic_cast<T*>(from);
    answers.push_back({type, cast != nullptr, cast ? reinterpret_cast<const char*>(cast) - bytes : 0});
    return cast;
}

}  // namespace engine
