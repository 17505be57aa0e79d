#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/ref.h"

namespace engine {

class Component;
class Object;
class ReadContext;
class CopyContext;

/// The value a bound method takes: none, or one of these.
using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

struct FieldInfo {
    std::string name;
    /// `target` is the object the field belongs to, as `TypeInfo::Target` gives it.
    std::function<void(void* target, const Json& value, ReadContext& context)> read;
    std::function<void(const void* from, void* to, CopyContext& context)> copy;
};

struct MethodInfo {
    std::string name;
    /// The argument's alternative index in `Argument`; 0 for none.
    std::size_t argument = 0;
    std::function<void(Component& component, const Argument& argument)> call;
};

/// What the engine knows of a described class: how to make it, its fields and its bindable methods, inherited
/// ones first.
class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cpp = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

/// Declares a class's fields and methods inside its static `Describe(Type<Self>&)`. The same list serves
/// loading, copying and calls by name.
template <class T>
class Type {
public:
    using Cast = T* (*)(void*);

    Type(TypeInfo& info, Cast cast) : info_(info), cast_(cast) {}

    /// A field with its default being whatever the class initialises it to.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> Type& Field(std::string name, V Owner::*member);

    /// A method that scenes may call by name: no argument, or one of bool, int, float, text, object, enum.
    template <class Owner, class... A>
    requires(std::is_base_of_v<Owner, T> && sizeof...(A) <= 1) Type& Method(std::string name,
                                                                            void (Owner::*method)(A...));

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
    Cast cast_;
};

/// Every described class by name. Registration is one line per class: `Registry::Add<Whisk>("Whisk");`.
class Registry {
public:
    template <class T>
    static TypeInfo& Add(std::string name);
    /// The record of a registered class; a class that was never registered is a programming error and throws.
    template <class T>
    static const TypeInfo& Of();
    static const TypeInfo* Find(std::string_view name);

    /// Builds the info of a plain record type (no registration by name), for nested fields.
    template <class R>
    static const TypeInfo& RecordOf();

private:
    static TypeInfo& Slot(std::type_index type, bool create);
    static void Name(TypeInfo& info, std::string name);
    template <class T>
    static void DescribeInto(TypeInfo& info);
};

}  // namespace engine

#include "engine/scene/codec.h"
