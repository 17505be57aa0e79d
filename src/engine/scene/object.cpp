/*
 * Builds and rearranges the object tree and tells the world when an object's effective activity
 * changes. Each object is owned by its parent's child list or, for a root, by its scene's root
 * list, while the parent and scene pointers only look back up. Moves therefore take the owning
 * pointer out of one list and put it into another. Activity is worked out by walking up to the
 * root, so changes compare the answer before and after.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

Object::~Object() {
    // Children and components go before the object's own token, so that references to them die first.
    children_.clear();
    components_.clear();
}

// The transform is attached at once, because transform() dereferences its pointer without a check.
std::unique_ptr<Object> Object::MakeInert(std::string name, const TypeInfo& transform_type) {
    std::unique_ptr<Object> object(new Object());
    object->name_ = std::move(name);
    object->Attach(transform_type.make(), transform_type);
    return object;
}

Object& Object::CreateWith(std::string name, Object* parent, const TypeInfo& transform) {
    return World::Current().scenes().Adopt(MakeInert(std::move(name), transform), parent);
}

Object& Object::Create(std::string name, Object* parent) {
    return CreateWith(std::move(name), parent, Registry::Of<Transform>());
}

Object& Object::CreateRect(std::string name, Object* parent) {
    return CreateWith(std::move(name), parent, Registry::Of<RectTransform>());
}

Component& Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    component->object_ = this;
    component->type_ = &type;
    // The first transform attached stays the object's transform; later components don't replace
    // it.
    if (!transform_) transform_ = dynamic_cast<Transform*>(component.get());
    components_.push_back(std::move(component));
    ++attachments_;
    return *components_.back();
}

Component& Object::AddByType(const TypeInfo& type) {
    if (!type.make) throw std::logic_error("the class " + type.name + " can't be made");
    Component& added = Attach(type.make(), type);
    // The component is attached before this call, so that the world finds it in the object's list.
    if (World::Exists() && activeInHierarchy()) World::Current().Activate(*this);
    return added;
}

bool Object::activeInHierarchy() const {
    for (const Object* at = this; at; at = at->parent_) {
        if (!at->active_) return false;
        // The walk ends at the root, the one object that holds a scene. A null scene means an
        // inert tree, which is inactive whatever its flags say.
        if (!at->parent_) return at->scene_ != nullptr;
    }
    return false;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent the flag changes but the answer stays false both times, so the
    // world is not told.
    if (was == now || !World::Exists()) return;
    if (now) {
        World::Current().Activate(*this);
    } else {
        World::Current().Deactivate(*this);
    }
}

std::size_t Object::SiblingIndex() const {
    // The object must have a parent or be a root of a scene; otherwise there is no list to look
    // in.
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
    return static_cast<std::size_t>(at - siblings.begin());
}

void Object::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    // The limit is the last place after removal. With four siblings, moving the one at 1 to 9
    // gives 3: three remain once it is taken out, and inserting at 3 puts it last.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    if (World::Exists()) World::Current().SetDirty();
}

std::unique_ptr<Object> Object::Detach() {
    // An inert tree's root is held by whoever read or copied it, not by this object's relatives.
    if (!parent_ && !scene_) throw std::logic_error("an object that belongs to no scene or parent can't be moved");
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t at = SiblingIndex();
    // From here the returned pointer is the sole owner, and dropping it would destroy this object.
    auto self = std::move(siblings[at]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    parent_ = nullptr;
    scene_ = nullptr;
    Transform::Moved();  // it will stand where its next parent puts it
    return self;
}

void Object::SetParent(Object* parent) {
    // Already in place: the same parent, or null for an object that is a scene's root. A call that
    // changes nothing also keeps the sibling order.
    if (parent == parent_ && (parent || scene_)) return;
    // Checked before anything moves, since a loop of parents would own itself and the walks up to
    // the root would never end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        throw std::logic_error("an object can't become a child of itself or of its own child");
    }
    // Read before Detach, which clears the parent and scene pointers that lead to it.
    Scene* home = scene();
    const bool was = activeInHierarchy();
    auto self = Detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_ = home;
        home->roots_.push_back(std::move(self));
    }
    const bool now = activeInHierarchy();
    // Moving from an active parent to an inactive one switches the subtree off, and the reverse
    // switches it on. Between two active parents no step runs.
    if (World::Exists() && was != now) {
        if (now) {
            World::Current().Activate(*this);
        } else {
            World::Current().Deactivate(*this);
        }
    }
    if (World::Exists()) World::Current().SetDirty();
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const auto step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "Pot//Lid" and "Pot/Lid/" both lead to the same object as
        // "Pot/Lid".
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            // Going above the root gives null, which ends the loop and is the result.
            at = at->parent_;
            continue;
        }
        const auto& kids = at->children_;
        // Among children of the same name the first in sibling order is taken, and the search
        // doesn't go back to try another if the rest of the path fails.
        const auto found = std::find_if(kids.begin(), kids.end(), [step](const auto& o) { return o->name_ == step; });
        at = found == kids.end() ? nullptr : found->get();
    }
    return const_cast<Object*>(at);
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* at = parent_; at; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

Scene* Object::scene() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace engine
