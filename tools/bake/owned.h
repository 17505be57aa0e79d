#pragma once

#include <memory>

namespace bake {

/// A C library's object, freed by its own function when the owner goes: Owned<cairo_t, cairo_destroy>.
template <typename T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

}  // namespace bake
