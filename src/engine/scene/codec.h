/*
 * Chooses by overload how each type of field is read from JSON and copied between objects, and
 * builds the type descriptions that use those choices. Type::Field and Type::Method wrap a member
 * in type-erased functions, which ReadFields, record copies and bound calls later run without
 * knowing the class. Containers and records recurse through ReadValue and CopyValue for their
 * elements. References are read in two steps: the path is stored at once and looked up when the
 * ReadContext runs its deferred work, so a value being read must not move before then.
 */
#pragma once

// How each kind of field is read from scene data and copied between objects. Scalars are read in codec.cpp so
// that component files need not include the JSON library.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/contexts.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"

namespace engine {

namespace json {

bool IsArray(const Json& value);
bool IsObject(const Json& value);
bool IsString(const Json& value);
bool IsNumber(const Json& value);
std::size_t Size(const Json& value);
const Json& At(const Json& value, std::size_t index);
/// The member, or null when absent or when `value` is no object.
const Json* Member(const Json& value, std::string_view key);
std::vector<std::pair<std::string, const Json*>> Members(const Json& value);
std::string Text(const Json& value);
std::string Dump(const Json& value);

}  // namespace json

void ReadValue(bool& to, const Json& value, ReadContext& context);
void ReadValue(int& to, const Json& value, ReadContext& context);
void ReadValue(std::int64_t& to, const Json& value, ReadContext& context);
void ReadValue(float& to, const Json& value, ReadContext& context);
void ReadValue(double& to, const Json& value, ReadContext& context);
void ReadValue(std::string& to, const Json& value, ReadContext& context);
void ReadValue(Vec2& to, const Json& value, ReadContext& context);
void ReadValue(Vec3& to, const Json& value, ReadContext& context);
void ReadValue(Vec4& to, const Json& value, ReadContext& context);
/// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
void ReadValue(Color& to, const Json& value, ReadContext& context);
void ReadValue(Rect& to, const Json& value, ReadContext& context);
void ReadValue(Json& to, const Json& value, ReadContext& context);

/// Enumerations name their values next to their declaration, found by argument-dependent lookup:
/// `constexpr auto EnumNames(Mode) { return std::to_array<std::pair<std::string_view, Mode>>({...}); }`.
/// Scene data may give the name or the number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};

template <class E>
requires std::is_enum_v<E>
void ReadValue(E& to, const Json& value, ReadContext& context) {
    // Names are accepted only for enumerations that list them; for others a text falls through to
    // the number reader, which reports it. A number is cast as it stands, without being looked up
    // among the names.
    if constexpr (NamedEnum<E>) {
        if (json::IsString(value)) {
            const auto text = json::Text(value);
            // The E{} only selects the right EnumNames overload; its value plays no part.
            for (const auto& [name, option] : EnumNames(E{})) {
                if (name == text) {
                    to = option;
                    return;
                }
            }
            context.Error("unknown value [" + text + "]");
            return;
        }
    }
    std::int64_t number = 0;
    ReadValue(number, value, context);
    to = static_cast<E>(number);
}

template <class E>
requires std::is_enum_v<E> std::string_view EnumName(E value) {
    // Returns the first name listed for the value, or an empty view when the value or the whole
    // enumeration has no names.
    if constexpr (NamedEnum<E>) {
        for (const auto& [name, option] : EnumNames(E{})) {
            if (option == value) return name;
        }
    }
    return {};
}

/// A plain record: a struct with a static `Describe(Type<Self>&)` that is not a component.
template <class R>
concept Record = requires(Type<R>& type) {
    // Components have a Describe of the same form. The polymorphic test that follows keeps them
    // out, so that they are not read or copied by value as records.
    R::Describe(type);
}
&&!std::is_polymorphic_v<R>;

template <class V>
void ReadValue(std::vector<V>& to, const Json& value, ReadContext& context);
template <class V>
void ReadValue(std::map<std::string, V, std::less<>>& to, const Json& value, ReadContext& context);
template <class T>
void ReadValue(Ref<T>& to, const Json& value, ReadContext& context);
template <class T>
void ReadValue(std::shared_ptr<const T>& to, const Json& value, ReadContext& context);
template <Record R>
void ReadValue(R& to, const Json& value, ReadContext& context);

// The fallback for whatever has no closer overload, such as numbers, texts and enumerations. Asset
// pointers come here too, so a copy shares the asset.
template <class V>
void CopyValue(const V& from, V& to, CopyContext&) {
    to = from;
}
template <class T>
void CopyValue(const Ref<T>& from, Ref<T>& to, CopyContext& context) {
    // The context maps the referenced object or component to the one the copy should use; the cast
    // brings the result back to T and gives null if it is of another class.
    to = Ref<T>(dynamic_cast<T*>(context.Map(from.Get())));
}
template <class V>
void CopyValue(const std::vector<V>& from, std::vector<V>& to, CopyContext& context) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) CopyValue(from[i], to[i], context);
}
template <Record R>
void CopyValue(const R& from, R& to, CopyContext& context) {
    // Goes field by field instead of assigning the struct, so that references inside it are mapped
    // as well. Members that Describe leaves out keep the target's values.
    for (const auto& field : Registry::RecordOf<R>().fields) field.copy(&from, &to, context);
}

template <class V>
void ReadValue(std::vector<V>& to, const Json& value, ReadContext& context) {
    if (!json::IsArray(value)) {
        context.Error("a list is needed, not " + json::Dump(value));
        return;
    }
    // Clearing first makes every element start from its defaults; with resize alone, fields
    // missing from the data would keep the values of the old elements. The full size is set before
    // reading because a deferred reference keeps the address of its element.
    to.clear();
    to.resize(json::Size(value));
    for (std::size_t i = 0; i < to.size(); ++i) {
        ReadContext::Place place(context, "[" + std::to_string(i) + "]");
        ReadValue(to[i], json::At(value, i), context);
    }
}

/// A map with text keys is written as a JSON object; its values are read as fields are.
template <class V>
void ReadValue(std::map<std::string, V, std::less<>>& to, const Json& value, ReadContext& context) {
    if (!json::IsObject(value)) {
        context.Error("a map is written as an object, not " + json::Dump(value));
        return;
    }
    to.clear();
    for (const auto& [key, member] : json::Members(value)) {
        ReadContext::Place place(context, "[" + key + "]");
        // A std::map does not move its entries when others are added, so references deferred for
        // earlier keys stay valid while the loop goes on.
        ReadValue(to[key], *member, context);
    }
}
template <class V>
void CopyValue(const std::map<std::string, V, std::less<>>& from, std::map<std::string, V, std::less<>>& to,
               CopyContext& context) {
    // Keys that exist only in the target must not survive the copy.
    to.clear();
    for (const auto& [key, value] : from) CopyValue(value, to[key], context);
}

namespace detail {
// Dependent on T, so that Object need only be complete where a reference field is described.
template <class T, class O>
T* GetOn(O& object) {
    return object.template Get<T>();
}
}  // namespace detail

/// A reference is the path of names from the file's roots: "Canvas/Panel/Play". For a component the object's
/// first component of that class (or derived from it) is taken.
template <class T>
void ReadValue(Ref<T>& to, const Json& value, ReadContext& context) {
    if (!json::IsString(value)) {
        context.Error("a reference is written as a path of names, not " + json::Dump(value));
        return;
    }
    // Cleared at once, so a path that cannot be resolved leaves no reference rather than the old
    // one.
    to = nullptr;
    auto path = json::Text(value);
    // An empty path is the written form of no reference and is no error.
    if (path.empty()) return;
    // The object named may come later in the same data, so the lookup waits. The lambda owns a
    // copy of the path but holds the field and the context by reference; both must stay in place
    // until it runs.
    context.Defer([&to, path, &context](const ReadContext::Resolver& resolve) {
        Object* found = resolve(path);
        if (!found) {
            context.Error("no object [" + path + "]");
            return;
        }
        if constexpr (std::is_same_v<T, Object>) {
            to = found;
        } else {
            T* component = detail::GetOn<T>(*found);
            if (!component) {
                context.Error("[" + path + "] has no component of the referenced class");
                return;
            }
            to = component;
        }
    });
}

/// An asset is named by its resource path.
template <class T>
void ReadValue(std::shared_ptr<const T>& to, const Json& value, ReadContext& context) {
    if (!json::IsString(value)) {
        context.Error("a resource path is needed, not " + json::Dump(value));
        return;
    }
    const auto path = json::Text(value);
    // Assets are loaded right away, not deferred. An empty path clears the field without an error,
    // while a path that does not load clears it and is reported.
    to = path.empty() ? nullptr : Resources::Load<T>(path);
    if (!path.empty() && !to) context.Error("missing or broken resource [" + path + "]");
}

void ReadFields(const TypeInfo& type, void* target, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> skip = {});

template <Record R>
void ReadValue(R& to, const Json& value, ReadContext& context) {
    ReadFields(Registry::RecordOf<R>(), &to, value, context);
}

// The templates declared in registry.h.

template <class T>
template <class V, class Owner>
requires std::is_base_of_v<Owner, T> Type<T>
&Type<T>::Field(std::string name, V Owner::*member) {
    // Copied into the lambdas because the Type object is a local of DescribeInto, while the
    // FieldInfo lives on in the description.
    const Cast cast = cast_;
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [cast, member](void* target, const Json& value, ReadContext& context) {
            // The untyped pointer first becomes a T through the stored cast and only then an
            // Owner, which may be a base of T at another address.
            ReadValue(static_cast<Owner*>(cast(target))->*member, value, context);
        },
        [cast, member](const void* from, void* to, CopyContext& context) {
            // The cast takes only non-const pointers, so const is removed to call it and put back
            // on the result, which is only read.
            CopyValue(static_cast<const Owner*>(cast(const_cast<void*>(from)))->*member,
                      static_cast<Owner*>(cast(to))->*member, context);
        },
    });
    return *this;
}

namespace detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
constexpr std::size_t ArgumentIndex() {
    using P = Plain<A>;
    // These numbers are the positions of the alternatives in Argument, and ReadArgument switches
    // on them too; all three must change together. Enumerations travel as int.
    if constexpr (std::is_same_v<P, bool>)
        return 1;
    else if constexpr (std::is_same_v<P, int> || std::is_enum_v<P>)
        return 2;
    else if constexpr (std::is_same_v<P, float>)
        return 3;
    else if constexpr (std::is_same_v<P, std::string>)
        return 4;
    else if constexpr (std::is_same_v<P, Object*> || std::is_same_v<P, Ref<Object>>)
        return 5;
    else
        static_assert(sizeof(A) == 0, "a bindable method takes bool, int, an enum, float, text or an object");
}

template <class A>
Plain<A> Convert(const Argument& argument) {
    using P = Plain<A>;
    constexpr auto index = ArgumentIndex<A>();
    // An argument of another kind becomes a default value instead of throwing from std::get: a
    // method taking int that is bound without an argument receives 0, and one taking Object*
    // receives null.
    if (argument.index() != index) return P{};
    if constexpr (std::is_enum_v<P>)
        return static_cast<P>(std::get<index>(argument));
    else if constexpr (std::is_same_v<P, Object*>)
        return std::get<index>(argument).Get();
    else
        return std::get<index>(argument);
}

}  // namespace detail

template <class T>
template <class Owner, class... A>
requires(std::is_base_of_v<Owner, T> && sizeof...(A) <= 1) Type<T>
&Type<T>::Method(std::string name, void (Owner::*method)(A...)) {
    std::size_t argument = 0;
    // The pack holds exactly one type here, so the fold merely unpacks it. Index 0 remains for
    // methods without an argument.
    if constexpr (sizeof...(A) == 1) argument = (detail::ArgumentIndex<A>(), ...);
    info_.methods.push_back(MethodInfo{
        std::move(name),
        argument,
        [method](Component& component, const Argument& value) {
            // The component must really be a T, since static_cast does not check it; callers
            // ensure this by taking the method from the component's own type. Going through T also
            // reaches an Owner that is not itself related to Component.
            auto& self = static_cast<Owner&>(static_cast<T&>(component));
            if constexpr (sizeof...(A) == 0) {
                (void)value;
                (self.*method)();
            } else {
                (self.*method)(detail::Convert<A>(value)...);
            }
        },
    });
    return *this;
}

/// A class made with `Extends`, whose base is described too.
template <class T>
concept HasSuper = requires {
    typename T::Super;
}
&&!std::is_same_v<T, typename T::Super>;

template <class T>
void Registry::DescribeInto(TypeInfo& info) {
    // The base describes itself into the same TypeInfo first, so a class's description holds the
    // inherited fields and methods ahead of its own.
    if constexpr (HasSuper<T>) {
        DescribeInto<typename T::Super>(info);
    }
    // The cast demands a Describe that takes exactly Type<T>&. A class that merely inherits its
    // base's Describe fails the test, so the base's fields are not added a second time.
    if constexpr (requires(Type<T> & type) { static_cast<void (*)(Type<T>&)>(&T::Describe); }) {
        Type<T> type(info, [](void* target) -> T* {
            // An untyped pointer must be turned back into the type it was made from. For
            // polymorphic classes that is Component*, from which the step to T may shift the
            // address; for records it is the record itself.
            if constexpr (std::is_polymorphic_v<T>) {
                return static_cast<T*>(static_cast<Component*>(target));
            } else {
                return static_cast<T*>(target);
            }
        });
        T::Describe(type);
    }
}

template <class T>
TypeInfo& Registry::Add(std::string name) {
    TypeInfo& info = Slot(typeid(T), true);
    // A name marks a finished description, which is why naming comes last. Adding the class again
    // returns the first description, under its first name.
    if (!info.name.empty()) return info;
    info.cpp = typeid(T);
    if constexpr (HasSuper<T>) {
        // Keeps the address of the base's slot, so slots must not move once they have been handed
        // out.
        info.base = &Slot(typeid(typename T::Super), false);
    }
    // Abstract classes and those without a default constructor are still described, but get no
    // make function.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    DescribeInto<T>(info);
    Name(info, std::move(name));
    return info;
}

template <class T>
const TypeInfo& Registry::Of() {
    return Slot(typeid(T), false);
}

template <class R>
const TypeInfo& Registry::RecordOf() {
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid. Record descriptions live here, one per type, and need no Add beforehand.
    static const TypeInfo info = [] {
        TypeInfo made;
        made.cpp = typeid(R);
        DescribeInto<R>(made);
        return made;
    }();
    return info;
}

}  // namespace engine
