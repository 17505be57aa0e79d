/*
 * Keeps two lists of named accessors for the whole program, one for floats and one for sprites,
 * and finds entries in them by name. The float list fills itself with the built-in names on first
 * use; the sprite list starts empty. Adding goes through AddTo, which overwrites an entry of the
 * same name or appends, and nothing is ever removed. The built-in accessors look up the component
 * on each call, so an object without it reads as nothing and ignores writes.
 */
#include "engine/animation/properties.h"

#include <deque>

#include "engine/animation/fadable.h"
#include "engine/scene/transform.h"

namespace engine::animation {
namespace {

constexpr float kActiveThreshold = 0.5F;

// A property of one axis of a transform vector.
template <Vec3 (Transform::*Get)() const>
Property Axis(std::string name, int axis, void (*apply)(Transform&, Vec3)) {
    // Both lambdas go through the whole vector: the setter reads it, changes one entry and writes
    // it back, so the other two axes keep their present values.
    return {
        std::move(name),
        [axis](Object& object) -> std::optional<float> { return (object.transform().*Get)()[axis]; },
        [axis, apply](Object& object, float value) {
            Vec3 now = (object.transform().*Get)();
            now[axis] = value;
            apply(object.transform(), now);
        },
    };
}

// Axis takes a plain function pointer of this shape, so each transform setter gets a small
// wrapper.
void SetPosition(Transform& transform, Vec3 value) {
    transform.SetLocalPosition(value);
}
void SetRotation(Transform& transform, Vec3 value) {
    transform.SetLocalEulerAngles(value);
}
void SetScale(Transform& transform, Vec3 value) {
    transform.SetLocalScale(value);
}

// Stable addresses: curves keep pointers to their properties.
std::deque<Property> BuiltIn() {
    std::deque<Property> all;
    const char* axes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        all.push_back(Axis<&Transform::localPosition>(std::string("position.") + axes[axis], axis, SetPosition));
        all.push_back(Axis<&Transform::localScale>(std::string("scale.") + axes[axis], axis, SetScale));
    }
    // Index 2 is z. The x and y angles are read and written back along with it.
    all.push_back(Axis<&Transform::localEulerAngles>("rotation.z", 2, SetRotation));
    all.push_back({
        "alpha",
        [](Object& object) -> std::optional<float> {
            if (const auto* fadable = FindImplementation<Fadable>(object)) return fadable->CurrentAlpha();
            return std::nullopt;
        },
        [](Object& object, float value) {
            if (auto* fadable = FindImplementation<Fadable>(object)) fadable->SetAlpha(value);
        },
    });
    constexpr std::pair<const char*, float Color::*> kChannels[] = {
        {"color.r", &Color::r}, {"color.g", &Color::g}, {"color.b", &Color::b}, {"color.a", &Color::a}};
    for (const auto& [name, member] : kChannels) {
        float Color::*channel = member;  // a lambda captures a variable, not a binding
        all.push_back({
            name,
            [channel](Object& object) -> std::optional<float> {
                if (const auto* tintable = FindImplementation<Tintable>(object)) {
                    return tintable->CurrentColor().*channel;
                }
                return std::nullopt;
            },
            [channel](Object& object, float value) {
                if (auto* tintable = FindImplementation<Tintable>(object)) {
                    // The colour is read afresh before one channel is replaced, so four curves can
                    // drive r, g, b and a in turn without undoing each other.
                    Color color = tintable->CurrentColor();
                    color.*channel = value;
                    tintable->SetColor(color);
                }
            },
        });
    }
    all.push_back({
        "active",
        [](Object& object) -> std::optional<float> { return object.activeSelf() ? 1.0F : 0.0F; },
        [](Object& object, float value) {
            // SetActive is called just when the flag changes, so writing 0.7 and then 0.9 switches
            // the object on once.
            const bool active = value >= kActiveThreshold;
            if (object.activeSelf() != active) object.SetActive(active);
        },
    });
    return all;
}

std::deque<Property>& All() {
    // Built on the first call, so the built-in names are in place before any added property is
    // compared with them.
    static std::deque<Property> all = BuiltIn();
    return all;
}

std::deque<SpriteProperty>& Sprites() {
    static std::deque<SpriteProperty> all;
    return all;
}

// Adding a name again replaces it; addresses stay stable.
template <class P>
void AddTo(std::deque<P>& all, P property) {
    for (auto& known : all) {
        if (known.name == property.name) {
            // Assigning into the same slot means that pointers handed out earlier now reach the
            // new accessors.
            known = std::move(property);
            return;
        }
    }
    // Appending to a deque leaves references to its elements valid, where a growing vector could
    // move them.
    all.push_back(std::move(property));
}

template <class P>
const P* FindIn(const std::deque<P>& all, std::string_view name) {
    for (const auto& known : all) {
        if (known.name == name) return &known;
    }
    // An unknown name gives null, which the caller has to check.
    return nullptr;
}

}  // namespace

void Properties::AddProperty(Property property) {
    AddTo(All(), std::move(property));
}

void Properties::AddSpriteProperty(SpriteProperty property) {
    AddTo(Sprites(), std::move(property));
}

const Property* Properties::Find(std::string_view name) {
    return FindIn(All(), name);
}

const SpriteProperty* Properties::FindSprite(std::string_view name) {
    return FindIn(Sprites(), name);
}

}  // namespace engine::animation
