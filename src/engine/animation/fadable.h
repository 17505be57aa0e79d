#pragma once

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

/// Something whose opacity can change: the interface's images, labels and canvas groups, and sprites implement
/// it. Alpha runs from 0 (invisible) to 1 (opaque). Fade tweens and clips' "alpha" curves drive the first
/// component of an object that implements it.
class Fadable {
public:
    virtual ~Fadable() = default;
    virtual float CurrentAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// Something with a whole colour, which colour tweens drive; its alpha is the colour's.
class Tintable : public Fadable {
public:
    virtual Color CurrentColor() const = 0;
    virtual void SetColor(Color color) = 0;

    float CurrentAlpha() const override { return CurrentColor().a; }
    void SetAlpha(float alpha) override { SetColor(CurrentColor().WithAlpha(alpha)); }
};

/// The first living component of the object that implements an interface such as `Fadable`, or null.
template <class I>
I* FindImplementation(const Object& object) {
    for (auto* component : object.GetAll<Component>()) {
        if (auto* found = dynamic_cast<I*>(component)) return found;
    }
    return nullptr;
}

}  // namespace engine
