/*
 * Builds inert object trees from the JSON text of scenes and templates. ReadObject makes a node,
 * either fresh or as a copy of a template, fills it in and calls itself for the children. Mistakes
 * are logged through the context, and reading mostly goes on without the faulty part, so a tree
 * may come back even when errors were found. References wait in the context until the tree is
 * complete and are then resolved by path. A list shared by nested reads stops templates that
 * contain themselves or nest too deeply.
 */
#include "engine/scene/reader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/codec.h"
#include "engine/scene/copier.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// The template files being read right now, innermost last: a file that appears twice includes itself. Each notes
// the deepest nesting of the templates it places so far.
struct InRead {
    std::string path;
    // The greatest nesting among the templates placed directly in this file; zero while there are
    // none.
    int below = 0;
};
// One list serves all reads, because a template loaded in the middle of another file is read with
// a context of its own and could not see the outer files there.
std::vector<InRead>& ReadingNow() {
    static std::vector<InRead> files;
    return files;
}

// Keeps a file on the list for exactly as long as it is being read, early returns included.
struct Reading {
    explicit Reading(std::string_view path) { ReadingNow().push_back({std::string(path)}); }
    ~Reading() { ReadingNow().pop_back(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
};

std::optional<Json> Parse(std::string_view text, ReadContext& context) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number too large for a double
        context.Error(std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

bool IsTransformClass(const TypeInfo& type) {
    return type.IsA(Registry::Of<Transform>());
}

// Looks ahead for the transform's class, because the transform is made with the object, before its
// components are read. The first transform class in the list decides; null leaves the choice to
// the caller.
const TypeInfo* TransformNamedIn(const Json& node) {
    const Json* list = json::Member(node, "components");
    if (!list || !json::IsArray(*list)) return nullptr;
    for (std::size_t i = 0; i < json::Size(*list); ++i) {
        const Json* type = json::Member(json::At(*list, i), "type");
        if (!type) continue;
        const TypeInfo* info = Registry::Find(json::Text(*type));
        if (info && IsTransformClass(*info)) return info;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Object> SceneReader::StartFromTemplate(const Json& node) {
    const Json* path_value = json::Member(node, "template");
    // The caller has already checked that the key "template" is there, so the pointer is not null.
    if (!json::IsString(*path_value)) {
        context_.Error("a template is named by its path");
        return nullptr;
    }
    const auto path = json::Text(*path_value);
    auto& reading = ReadingNow();
    // If A places B and B places A, the list holds A and B when A is asked for again, and the loop
    // ends here, before another load.
    if (std::any_of(reading.begin(), reading.end(), [&](const InRead& file) { return file.path == path; })) {
        context_.Error("the template [" + path + "] contains itself");
        return nullptr;
    }
    const auto too_deep = [&] {
        context_.Error("templates nest too deeply at [" + path + "]");
        return nullptr;
    };
    // Tested before loading as well, so that a long chain of unread files stops at the limit.
    if (static_cast<int>(reading.size()) >= kMaxNesting) return too_deep();
    const auto original = Resources::Load<Template>(path);
    if (!original) {
        context_.Error("missing or broken template [" + path + "]");
        return nullptr;
    }
    // A template read before comes from the cache: its own depth counts, not only the files read now.
    if (static_cast<int>(reading.size()) + original->nesting() > kMaxNesting) return too_deep();
    // The file being read notes its deepest template: after placing ones of nesting 1 and 3 it
    // holds 3. A scene is not on the list, so there is nothing to note for its direct templates.
    if (!reading.empty()) reading.back().below = std::max(reading.back().below, original->nesting());
    // The node gets its own copy, so its overrides and added children leave the loaded template as
    // it was.
    return Copier::Copy(original->root());
}

std::unique_ptr<Object> SceneReader::ReadObject(const Json& node) {
    if (!json::IsObject(node)) {
        context_.Error("an object is a record, not " + json::Dump(node));
        return nullptr;
    }
    const bool from_template = json::Member(node, "template") != nullptr;
    std::unique_ptr<Object> object;
    if (from_template) {
        object = StartFromTemplate(node);
        if (!object) return nullptr;
    } else {
        const TypeInfo* transform = TransformNamedIn(node);
        object = Object::MakeInert("Object", transform ? *transform : Registry::Of<Transform>());
    }

    static constexpr std::string_view kKeys[] = {"name",       "active",   "tag",      "layer",
                                                 "components", "children", "template", "set"};
    // An unknown key is reported but doesn't stop the object from being read.
    for (const auto& [key, value] : json::Members(node)) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            context_.Error("unknown key [" + key + "]");
        }
    }
    // The name comes first, so that the place below, and every error after it, carries the
    // object's final name.
    if (const Json* name = json::Member(node, "name")) ReadValue(object->name_, *name, context_);
    ReadContext::Place place(context_, object->name_);
    if (const Json* active = json::Member(node, "active")) ReadValue(object->active_, *active, context_);
    if (const Json* tag = json::Member(node, "tag")) ReadValue(object->tag_, *tag, context_);
    if (const Json* layer = json::Member(node, "layer")) ReadValue(object->layer_, *layer, context_);
    // Components come before "set", so an override can also reach a component that this node adds.
    if (const Json* list = json::Member(node, "components")) ReadComponents(*object, *list, from_template);
    // Overrides are applied before the node's own children are added, so their paths find objects
    // of the template only.
    if (const Json* overrides = json::Member(node, "set")) {
        if (from_template) {
            ApplyOverrides(*object, *overrides);
        } else {
            context_.Error("\"set\" changes a template's values, and this object has no template");
        }
    }
    if (const Json* children = json::Member(node, "children")) {
        if (!json::IsArray(*children)) {
            context_.Error("children are a list");
        } else {
            for (std::size_t i = 0; i < json::Size(*children); ++i) {
                auto child = ReadObject(json::At(*children, i));
                // A broken child has already been reported; its siblings are still read.
                if (!child) continue;
                child->parent_ = object.get();
                // Children listed here follow those that came with the template.
                object->children_.push_back(std::move(child));
            }
        }
    }
    return object;
}

void SceneReader::ReadComponents(Object& object, const Json& list, bool from_template) {
    if (!json::IsArray(list)) {
        context_.Error("components are a list");
        return;
    }
    for (std::size_t i = 0; i < json::Size(list); ++i) {
        const Json& entry = json::At(list, i);
        const Json* type_name = json::Member(entry, "type");
        if (!type_name || !json::IsString(*type_name)) {
            context_.Error("a component needs its \"type\"");
            continue;
        }
        const auto name = json::Text(*type_name);
        ReadContext::Place place(context_, ":" + name);
        const TypeInfo* type = Registry::Find(name);
        if (!type) {
            context_.Error("unknown class");
            continue;
        }
        Component* target = nullptr;
        // A transform entry adds no component: it fills in the transform the object was made with.
        if (IsTransformClass(*type)) {
            target = &object.transform();
            // The existing transform must be of the entry's class or derived from it. An entry
            // that names a more derived class is refused, as can happen when the template brought
            // a plain transform.
            if (!target->type().IsA(*type)) {
                context_.Error("the object already has a " + std::string(target->ClassName()));
                continue;
            }
        } else if (!type->make) {
            context_.Error("the class can't be made");
            continue;
        } else {
            target = &object.Attach(type->make(), *type);
        }
        (void)from_template;
        ReadFields(*type, static_cast<void*>(target), entry, context_, {"type"});
    }
}

// Each key is a path from the root of the template's copy, with "." for the root itself; its value
// holds the changes for that object. On an object "Pot", the path "Lid" with a class "Whisk" gives
// the error place "Pot/set[Lid]:Whisk".
void SceneReader::ApplyOverrides(Object& root, const Json& overrides) {
    for (const auto& [path, changes] : json::Members(overrides)) {
        ReadContext::Place place(context_, "set[" + path + "]");
        Object* target = root.Find(path);
        if (!target) {
            context_.Error("no object [" + path + "] in the template");
            continue;
        }
        for (const auto& [key, value] : json::Members(*changes)) {
            // The keys "active" and "name" belong to the object itself; any other key is taken as
            // a component's class.
            if (key == "active") {
                ReadValue(target->active_, *value, context_);
                continue;
            }
            if (key == "name") {
                // Paths handled after this one are matched against the new name.
                ReadValue(target->name_, *value, context_);
                continue;
            }
            ReadContext::Place component_place(context_, ":" + key);
            // The class name must match exactly: a base class doesn't find a derived component. Of
            // several components of one class, the first is changed.
            const auto found = std::find_if(target->components_.begin(), target->components_.end(),
                                            [&name = key](const auto& c) { return c->type().name == name; });
            if (found == target->components_.end()) {
                context_.Error("no component of that class there");
                continue;
            }
            ReadFields((*found)->type(), static_cast<void*>(found->get()), *value, context_);
        }
    }
}

std::unique_ptr<Object> SceneReader::ReadTemplateRoot(std::string_view path, std::string_view text, int* nesting) {
    ReadContext context{std::string(path) + ".template"};
    // On the list before the tree is read, so that the templates placed inside can see this file.
    const Reading reading(path);
    const auto json = Parse(text, context);
    if (!json) return nullptr;
    SceneReader reader(context);
    auto root = reader.ReadObject(*json);
    if (!root) return nullptr;
    // Paths start below the root, so the root's own name is not part of them.
    context.ResolveAll([&root](std::string_view at) { return root->Find(at); });
    // The reads inside have left the list by now, so the last entry is this file's. A template
    // that places no others gets 0 + 1 = 1, and one that places a template of nesting 3 gets 4.
    if (nesting) *nesting = ReadingNow().back().below + 1;
    return root;
}

std::vector<std::unique_ptr<Object>> SceneReader::ReadSceneRoots(std::string_view path, std::string_view text) {
    ReadContext context{std::string(path)};
    std::vector<std::unique_ptr<Object>> roots;
    const auto json = Parse(text, context);
    // Text that can't be parsed gives an empty list, the same result as a scene without objects.
    if (!json) return roots;
    const Json* objects = json::Member(*json, "objects");
    if (!objects || !json::IsArray(*objects)) {
        context.Error("a scene is {\"objects\": [...]}");
        return roots;
    }
    SceneReader reader(context);
    for (std::size_t i = 0; i < json::Size(*objects); ++i) {
        // A root that can't be read is left out, and the others are kept.
        if (auto root = reader.ReadObject(json::At(*objects, i))) roots.push_back(std::move(root));
    }
    // A scene has several roots, so the first step picks one by name: "Kitchen/Pot" finds the root
    // "Kitchen" and then looks for "Pot" below it.
    context.ResolveAll([&roots](std::string_view at) -> Object* {
        const auto slash = at.find('/');
        const auto first = at.substr(0, slash);
        for (const auto& root : roots) {
            if (root->name() != first) continue;
            // The first root of that name decides, even if the rest of the path is not found in
            // it.
            return slash == std::string_view::npos ? root.get() : root->Find(at.substr(slash + 1));
        }
        return nullptr;
    });
    return roots;
}

std::unique_ptr<Template> ReadTemplate(std::string_view path, std::string_view text) {
    int nesting = 1;
    auto root = SceneReader::ReadTemplateRoot(path, text, &nesting);
    // Null means that the text or its root object could not be read; lesser errors still give a
    // template.
    if (!root) return nullptr;
    return std::make_unique<Template>(std::string(path), std::move(root), nesting);
}

}  // namespace engine
