#pragma once

#include "engine/core/event.h"

namespace SimpleUI {

/// A value that tells its listeners whenever it is set, also to the value it already held.
template <class T>
class BoundProperty : public engine::Event<T> {
public:
    BoundProperty() = default;
    explicit BoundProperty(T initial) : value_(initial) {}

    const T& Value() const { return value_; }
    void SetValue(T value) {
        value_ = value;
        (*this)(value_);
    }

private:
    T value_{};
};

using BoundFloat = BoundProperty<float>;

}  // namespace SimpleUI
