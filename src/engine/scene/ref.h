#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

/// Thrown when a dead reference is used. The engine catches it where it calls into game code, logs it as an
/// error and carries on.
class DeadReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The base of everything a `Ref` can point at: objects and components. Its token dies with it.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() = default;

    const std::weak_ptr<const void> Token() const { return token_; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

/// A weak reference to an object or component: it tests false once its target is gone, and using it then throws
/// `DeadReference`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), token_(target ? target->Token() : std::weak_ptr<const void>{}) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when there is none or it is gone.
    T* Get() const { return token_.expired() ? nullptr : target_; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    /// The target as a derived type, or an empty reference.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// True when both name the same living target, or both name none.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw DeadReference("a reference was used after its target was destroyed");
        return *target;
    }

    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
