#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/cast.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class Scene;
class Transform;

/// A node of a scene: a name, a tag, a layer, an active flag, a transform, components and children.
/// Objects are made by scenes, templates and `Object::Create`; their owner is their parent or their scene.
class Object : public Referable {
public:
    ~Object() override;

    /// A new active object with a plain transform, as the last root of the active scene (or under `parent`).
    /// Its creation steps have run when this returns.
    static Object& Create(std::string name, Object* parent = nullptr);
    /// The same with a rectangle transform, for the interface.
    static Object& CreateRect(std::string name, Object* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    /// Active, and so are all its parents; an object outside any scene (a template's) is never active.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// Moves under a new parent (null: a root of its scene), at the end of its children. Keeps its local values.
    void SetParent(Object* parent);
    /// The first descendant along a path of names separated by '/'; "" or "." is this object.
    Object* Find(std::string_view path) const;
    bool IsChildOf(const Object& ancestor) const;
    /// The scene it belongs to: that of its root; null for a template's objects.
    Scene* scene() const;
    /// Names from the root, separated by '/'.
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// How many components have been attached to objects so far, in the whole process: what a cache learnt of an
    /// object's components still holds while this stays the same, apart from those destroyed since.
    static std::uint64_t attachments() { return attachments_; }
    /// The first component of type T or derived from it, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (auto* found = CachedCast<T>(component.get()); found && !found->destroying_) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = CachedCast<T>(component.get()); match && !match->destroying_) found.push_back(match);
        }
        return found;
    }
    /// Here or in descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetInChildren(bool include_inactive = false) const {
        if (!include_inactive && !activeInHierarchy() && scene()) return nullptr;
        if (auto* here = Get<T>()) return here;
        for (const auto& child : children_) {
            if (!include_inactive && !child->activeSelf()) continue;
            if (auto* found = child->GetInChildren<T>(include_inactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool include_inactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, include_inactive);
        return found;
    }
    /// Here or in an ancestor.
    template <class T>
    T* GetInParent() const {
        for (const Object* at = this; at; at = at->parent_) {
            if (auto* found = at->Get<T>()) return found;
        }
        return nullptr;
    }

    /// Adds a component of a registered class; its creation steps run at once when the object is active.
    template <class T>
    T& Add() {
        return static_cast<T&>(AddByType(TypeOf<T>()));
    }
    Component& AddByType(const TypeInfo& type);

private:
    friend class World;
    friend class Scene;
    friend class Registry;
    friend class SceneReader;
    friend class Copier;
    friend class SceneManager;

    Object() = default;
    static std::unique_ptr<Object> MakeInert(std::string name, const TypeInfo& transform_type);
    static Object& CreateWith(std::string name, Object* parent, const TypeInfo& transform_type);
    template <class T>
    static const TypeInfo& TypeOf();
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool include_inactive) const {
        if (!include_inactive && !activeSelf()) return;
        for (auto* match : GetAll<T>()) found.push_back(match);
        for (const auto& child : children_) child->CollectInChildren<T>(found, include_inactive);
    }
    std::unique_ptr<Object> Detach();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Object>> children_;
    static inline std::uint64_t attachments_ = 0;
};

}  // namespace engine

#include "engine/scene/registry.h"

template <class T>
const engine::TypeInfo& engine::Object::TypeOf() {
    return Registry::Of<T>();
}
