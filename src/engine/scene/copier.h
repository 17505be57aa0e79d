#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {

/// Deep copies of object trees, made field by field from the classes' descriptions. A reference to something
/// inside the copied tree points at its copy; one to something outside stays as it is.
class Copier {
public:
    /// The copy is inert: no creation steps have run, and it belongs to no scene.
    static std::unique_ptr<Object> Copy(const Object& original);

private:
    static std::unique_ptr<Object> CopyShape(const Object& original, CopyContext& context,
                                             std::vector<std::pair<const Component*, Component*>>& pairs);
};

}  // namespace engine
