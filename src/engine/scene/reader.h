#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/contexts.h"
#include "engine/scene/object.h"

namespace engine {

/// Reads the scene format into inert object trees.
///
/// An object is {"name", "active", "tag", "layer", "components": [{"type": "Image", field: value...}],
/// "children": [...]}. Giving "template": "path" starts from a copy of that template instead; "set" then
/// overrides values inside it: {"Panel/Title": {"Label": {"text": "Hi"}, "active": false}}. A template file is
/// one object, and extends another simply by naming it as its template. A scene file is {"objects": [...]}.
/// References are paths of names from the file's roots (in a template, from its root, which is ".").
class SceneReader {
public:
    /// Bounds how deeply templates may contain templates, counting those read before and cached.
    static constexpr int kMaxNesting = 12;

    /// `path` is the resource path. Null when the file is not a template at all; otherwise what could be read,
    /// with every fault logged under the file's name, and in `nesting` how many templates deep it is.
    static std::unique_ptr<Object> ReadTemplateRoot(std::string_view path, std::string_view text,
                                                    int* nesting = nullptr);
    /// The roots of a scene file; faults are logged and the rest is read.
    static std::vector<std::unique_ptr<Object>> ReadSceneRoots(std::string_view path, std::string_view text);

private:
    explicit SceneReader(ReadContext& context) : context_(context) {}
    std::unique_ptr<Object> ReadObject(const Json& node);
    std::unique_ptr<Object> StartFromTemplate(const Json& node);
    void ReadComponents(Object& object, const Json& list, bool from_template);
    void ApplyOverrides(Object& root, const Json& overrides);

    ReadContext& context_;
};

}  // namespace engine
