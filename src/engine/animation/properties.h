#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace engine {
class Sprite;
}

namespace engine::animation {

/// A number on an object that clips can animate, known by name.
struct Property {
    std::string name;
    /// The value now, or nothing when the object lacks what the property lives on.
    std::function<std::optional<float>(Object&)> get;
    /// Does nothing when the object lacks what the property lives on.
    std::function<void(Object&, float)> set;
};

/// A picture on an object that clips can swap, known by name; it jumps from key to key.
struct SpriteProperty {
    std::string name;
    /// Does nothing when the object lacks what the property lives on.
    std::function<void(Object&, const std::shared_ptr<const Sprite>&)> set;
};

/// Every property that clips may name. Built in: "position.x", "position.y", "position.z" (local),
/// "rotation.z" (local Euler degrees), "scale.x", "scale.y", "scale.z", "alpha" (the first `Fadable`),
/// "color.r", "color.g", "color.b", "color.a" (the first `Tintable`) and "active" (the object's own flag: on at
/// 0.5 or more). Other modules add the floats of their components:
/// `Properties::Add<Image>("Image", "fillAmount", [](const Image& i) { return i.fill; }, &Image::SetFill);`,
/// which clips then name "Image.fillAmount". Adding a name again replaces it.
class Properties {
public:
    template <class T>
    static void Add(std::string class_name, std::string_view property, std::function<float(const T&)> get,
                    std::function<void(T&, float)> set) {
        AddProperty({
            std::move(class_name) + "." + std::string(property),
            [get = std::move(get)](Object& object) -> std::optional<float> {
                if (const T* component = object.Get<T>()) return get(*component);
                return std::nullopt;
            },
            [set = std::move(set)](Object& object, float value) {
                if (T* component = object.Get<T>()) set(*component, value);
            },
        });
    }

    /// A picture property, which clips name "Image.sprite".
    template <class T>
    static void AddSprite(std::string class_name, std::string_view property,
                          void (T::*set)(std::shared_ptr<const Sprite>)) {
        AddSpriteProperty({std::move(class_name) + "." + std::string(property),
                           [set](Object& object, const std::shared_ptr<const Sprite>& sprite) {
                               if (T* component = object.Get<T>()) (component->*set)(sprite);
                           }});
    }

    static void AddProperty(Property property);
    static void AddSpriteProperty(SpriteProperty property);
    /// The property of that name, or null. The pointer stays valid for the run.
    static const Property* Find(std::string_view name);
    static const SpriteProperty* FindSprite(std::string_view name);
};

}  // namespace engine::animation
