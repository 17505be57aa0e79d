/*
 * Copies a tree in two passes. The first makes the objects and their components and records each
 * pair; the second copies the described fields.
 */
#include "engine/scene/copier.h"

namespace engine {

std::unique_ptr<Object> Copier::CopyShape(const Object& original, CopyContext& context,
                                          std::vector<std::pair<const Component*, Component*>>& pairs) {
    std::unique_ptr<Object> copy(new Object());
    copy->name_ = original.name_;
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->active_ = original.active_;
    context.Add(&original, copy.get());
    for (const auto& component : original.components_) {
        // What is being destroyed is left out of the copy, with its subtree.
        if (component->destroying_) continue;
        Component& made = copy->Attach(component->type().make(), component->type());
        context.Add(component.get(), &made);
        pairs.emplace_back(component.get(), &made);
    }
    for (const auto& child : original.children_) {
        if (child->destroying_) continue;
        auto made = CopyShape(*child, context, pairs);
        // The scene pointer stays null throughout, which keeps the copy inactive until it is
        // adopted.
        made->parent_ = copy.get();
        copy->children_.push_back(std::move(made));
    }
    return copy;
}

std::unique_ptr<Object> Copier::Copy(const Object& original) {
    CopyContext context;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = CopyShape(original, context, pairs);
    // Fields wait until the map is full: a component on the root may refer to one in the last
    // child.
    for (const auto& [from, to] : pairs) {
        for (const auto& field : from->type().fields) {
            field.copy(static_cast<const void*>(from), static_cast<void*>(to), context);
        }
    }
    return copy;
}

}  // namespace engine
