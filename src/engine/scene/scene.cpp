/*
 * Keeps the loaded scenes and turns load and unload requests into changes of the object tree. A
 * load is resolved against the build list and its file read at once, its text is scanned for the
 * pictures it will need, and the request then waits in `pending_` until `RunPending` carries it
 * out. Requests run in the order they were asked for, even when some are held back for decoding.
 * Objects made by code take a shorter path: `Instantiate` copies a tree and `Adopt` puts it in
 * place and activates it. The prefetch state (name resolver, followed kinds, `covered_reads`) is
 * global, shared by every manager.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/scene/copier.h"
#include "engine/scene/reader.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine {

Object* Scene::Root(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name) return root.get();
    }
    return nullptr;
}

// `kept_` stays outside `scenes_`, so a single load, which empties `scenes_`, leaves it alone.
SceneManager::SceneManager() : kept_(std::make_unique<Scene>()) {
    kept_->name_ = "DontDestroyOnLoad";
    // Until a scene loads, objects made by code go into an empty, unnamed one.
    scenes_.push_back(std::make_unique<Scene>());
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> paths) {
    build_list_ = std::move(paths);
}

namespace {

std::string_view LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Takes a last part or a full path: with "Scenes/Home" first in the list, "Home" and "Scenes/Home"
// both give 0. The first match wins when two entries share a last part.
int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_list_.size(); ++i) {
        if (LastPart(build_list_[i]) == name || build_list_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string SceneManager::PathOf(std::string_view name) const {
    const int index = BuildIndexOf(name);
    return index < 0 ? std::string() : build_list_[static_cast<std::size_t>(index)];
}

// The result is a separate list, so a caller's loop is not upset when `scenes_` changes, but its
// pointers are good only until their scene is unloaded.
std::vector<Scene*> SceneManager::loaded() const {
    std::vector<Scene*> all;
    for (const auto& scene : scenes_) all.push_back(scene.get());
    all.push_back(kept_.get());
    return all;
}

Scene* SceneManager::Named(std::string_view name) const {
    for (Scene* scene : loaded()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

void SceneManager::Load(std::string_view name, LoadMode mode) {
    LoadAsync(name, mode);
}

void SceneManager::Load(int build_index, LoadMode mode) {
    LoadAsync(build_index, mode);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
    auto operation = std::make_shared<SceneLoad>();
    std::shared_ptr<Preparation> preparation;
    // Names are compared as given, so the load must use the same spelling that `PrepareAhead` got;
    // a load by index passes the last part, such as "Home". Moving out of `ahead_` leaves it null,
    // so a second load of that scene prepares afresh.
    if (ahead_ && ahead_name_ == name) {
        preparation = std::move(ahead_);
    } else {
        if (mode == LoadMode::Single) ahead_.reset();
        preparation = Prepare(name);
    }
    pending_.push_back({std::string(name), mode, operation, false, std::move(preparation)});
    return operation;
}

void SceneManager::PrepareAhead(std::string_view name) {
    ahead_name_ = name;
    ahead_ = Prepare(name);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(int build_index, LoadMode mode) {
    if (build_index < 0 || build_index >= sceneCountInBuildSettings()) {
        log::Error("No scene at build index [" + std::to_string(build_index) + "]");
        // No request refers to this operation, so its `isDone` stays false.
        return std::make_shared<SceneLoad>();
    }
    return LoadAsync(LastPart(build_list_[static_cast<std::size_t>(build_index)]), mode);
}

void SceneManager::UnloadAsync(std::string_view name) {
    pending_.push_back({std::string(name), LoadMode::Additive, std::make_shared<SceneLoad>(), true});
}

bool SceneManager::preparing() const {
    return std::any_of(pending_.begin(), pending_.end(), [](const Request& request) { return !IsReady(request); });
}

void SceneManager::RunPending() {
    // The list is taken out first because handlers of `sceneLoaded` and `sceneUnloaded` may ask
    // for more loads. Those land in `pending_` for the next call, behind any held back below,
    // instead of growing the vector being walked.
    auto requests = std::move(pending_);
    pending_.clear();
    if (load_when_prepared_) {
        // The first load still decoding waits, and all that was asked for after it, so that their order holds.
        const auto unready =
            std::find_if(requests.begin(), requests.end(), [](const Request& r) { return !IsReady(r); });
        // With A ready, B decoding and an unload of C asked for last, A runs now while B and the
        // unload go back to `pending_`.
        pending_.assign(std::make_move_iterator(unready), std::make_move_iterator(requests.end()));
        requests.erase(unready, requests.end());
    }
    for (const auto& request : requests) {
        if (request.unload) {
            PerformUnload(request);
        } else {
            Perform(request);
        }
    }
}

void SceneManager::PerformUnload(const Request& request) {
    const auto found = std::find_if(scenes_.begin(), scenes_.end(),
                                    [&request](const auto& scene) { return scene->name() == request.name; });
    if (found == scenes_.end() || found->get() == active_) {
        log::Error("No scene named [" + request.name + "] to unload, or it is the active one");
        return;
    }
    // The scene leaves `scenes_` before `Unload` raises its event, so handlers no longer find it
    // in `loaded()`. The local pointer keeps it alive until they have run.
    std::unique_ptr<Scene> scene = std::move(*found);
    scenes_.erase(found);
    Unload(*scene);
    request.operation->done_ = true;
    World::Current().SetDirty();
}

void SceneManager::Unload(Scene& scene) {
    auto& world = World::Current();
    // `Destroy` is deferred, so walking the roots here is followed by `DestroyPending`, which
    // carries the destruction out before `sceneUnloaded` is raised. The caller must own the scene
    // until this returns.
    for (const auto& root : scene.roots_) world.Destroy(*root);
    world.DestroyPending();
    sceneUnloaded(scene);
}

namespace {

/// Templates nest; a scene's prefetch follows them this deep.
constexpr int kPrefetchDepth = 8;

std::function<std::string(std::string_view)>& NameResolver() {
    static std::function<std::string(std::string_view)> resolve;
    return resolve;
}

// The kinds of text file whose names a prefetch follows ("template", "clip"...): see `ReadNamesInside`.
std::vector<std::string>& FollowedKinds() {
    static std::vector<std::string> kinds;
    return kinds;
}

/// Every string value with a folder in it that `text` (a scene or template) holds, and so on in the templates,
/// clips and other such files it names: the resources it is about to load. Names in `seen` are passed over.
void CollectPaths(std::string_view text, std::vector<std::string>& paths, std::set<std::string>& seen, int depth) {
    // Scans quotes without parsing the JSON. In `"clip": "Anim/Walk"` the first string is dropped
    // because a colon follows it, and the second is taken because it holds a slash.
    for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at)) {
        const std::size_t start = ++at;
        bool escaped = false;
        while (at < text.size() && text[at] != '"') {
            escaped = escaped || text[at] == '\\';
            // A backslash takes the next character with it, so an escaped quote doesn't end the
            // string. This may step past the end of the text, which the size check after the loop
            // catches.
            at += text[at] == '\\' ? 2 : 1;
        }
        if (at >= text.size()) return;
        const std::string_view found = text.substr(start, at - start);
        ++at;
        const std::size_t after = text.find_first_not_of(" \t\r\n", at);
        if (escaped || (after != std::string_view::npos && text[after] == ':')) continue;  // a key
        if (found.find('/') == std::string_view::npos) continue;
        const std::string value = NameResolver() ? NameResolver()(found) : std::string(found);
        // Besides dropping duplicates, this ends cycles: two templates that name each other are
        // each opened once.
        if (!seen.emplace(value).second) continue;
        paths.push_back(value);
        // At the depth limit a name is still collected, but the file behind it is not opened.
        if (depth >= kPrefetchDepth) continue;
        for (const std::string& kind : FollowedKinds()) {
            if (const auto nested = Resources::ReadFile(value + kind)) {
                CollectPaths({reinterpret_cast<const char*>(nested->data()), nested->size()}, paths, seen, depth + 1);
                break;
            }
        }
    }
}

// Above zero while a scene or template is read whose pictures, and those of the templates it places, were
// prefetched already.
int covered_reads = 0;

// Raises the count for one scope and lowers it on every way out, exceptions included. A count,
// unlike a flag, stays right when reads nest.
struct CoveredRead {
    CoveredRead() { ++covered_reads; }
    ~CoveredRead() { --covered_reads; }
    CoveredRead(const CoveredRead&) = delete;
    CoveredRead& operator=(const CoveredRead&) = delete;
};

}  // namespace

std::shared_ptr<Template> LoadTemplate(std::string_view path, const Bytes& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Only the outermost read prefetches. Its walk has already followed the nested templates, so
    // scanning again for each of them would repeat the work.
    if (covered_reads == 0) {
        std::vector<std::string> paths;
        std::set<std::string> seen;
        CollectPaths(text, paths, seen, 0);
        Resources::Prefetch(paths);
    }
    const CoveredRead covered;
    return ReadTemplate(path, text);
}

/// A scene's file, read when its load is asked for, and the decoding of the pictures it and its templates name,
/// which goes on meanwhile.
struct SceneManager::Preparation {
    std::optional<Bytes> bytes;
    std::shared_ptr<Resources::Batch> pictures;
};

// Requests with nothing to decode count as ready: unloads, unknown names and missing files. They
// therefore don't hold up the queue, and `Perform` gets to log the failed ones.
bool SceneManager::IsReady(const Request& request) {
    return !request.preparation || !request.preparation->pictures || Resources::IsDone(*request.preparation->pictures);
}

// Reading and scanning happen here, inside the call; only the decoding goes on afterwards.
// Failures are returned quietly, as null for an unknown name or as empty `bytes` for a missing
// file, and `Perform` reports them when the load's turn comes.
std::shared_ptr<SceneManager::Preparation> SceneManager::Prepare(std::string_view name) const {
    const auto path = PathOf(name);
    if (path.empty()) return nullptr;
    auto preparation = std::make_shared<Preparation>();
    preparation->bytes = Resources::ReadFile(path + ".scene");
    if (!preparation->bytes) return preparation;
    std::vector<std::string> paths;
    std::set<std::string> seen;
    const Bytes& bytes = *preparation->bytes;
    CollectPaths({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, paths, seen, 0);
    preparation->pictures = Resources::StartPrefetch(paths);
    return preparation;
}

void SceneManager::Perform(const Request& request) {
    const auto path = PathOf(request.name);
    if (path.empty()) {
        log::Error("No scene named [" + request.name + "] in the build list");
        return;
    }
    // Both checks come before anything is unloaded, so a load that fails them leaves the current
    // scenes as they were and its operation not done.
    const auto preparation = request.preparation;
    if (!preparation || !preparation->bytes) {
        log::Error("The scene file [" + path + ".scene] is missing");
        return;
    }
    if (request.mode == LoadMode::Single) {
        // `old` owns the scenes while they are unloaded one by one. Meanwhile `loaded()` gives
        // just the kept scene and `active_` is null, so handlers of `sceneUnloaded` must check
        // `hasActive`.
        auto old = std::move(scenes_);
        scenes_.clear();
        active_ = nullptr;
        for (const auto& scene : old) Unload(*scene);
    }
    const Bytes& bytes = *preparation->bytes;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Its pictures have been decoding side by side since the load was asked for; the reader then finds them ready.
    if (preparation->pictures) Resources::Keep(*preparation->pictures);
    // The lambda limits `covered` to the read. Templates loaded later by creation steps are
    // outside it and do their own prefetch.
    auto roots = [&] {
        const CoveredRead covered;
        return SceneReader::ReadSceneRoots(path + ".scene", text);
    }();
    scenes_.push_back(std::make_unique<Scene>());
    // The scene lives behind a pointer, so this reference holds even if `scenes_` grows.
    Scene& scene = *scenes_.back();
    scene.name_ = std::string(LastPart(path));
    scene.build_index_ = BuildIndexOf(scene.name_);
    if (request.mode == LoadMode::Single || !active_) active_ = &scene;
    for (auto& root : roots) {
        root->scene_ = &scene;
        scene.roots_.push_back(std::move(root));
    }
    // Creation steps for the whole scene run before anything else sees it.
    std::vector<Ref<Object>> created;
    // Creation steps may add roots to this scene or destroy some, so the loop below walks a
    // separate list of references and tests each one. Roots added meanwhile through `Adopt` are
    // activated there.
    for (const auto& root : scene.roots_) created.emplace_back(root.get());
    for (const auto& root : created) {
        if (root && root->activeInHierarchy()) World::Current().Activate(*root);
    }
    // What only the old scene used (its pictures above all) goes now, so that memory does not grow from scene to
    // scene; what the new one shares with it stays loaded.
    if (request.mode == LoadMode::Single) Resources::Unload();
    // Set before `sceneLoaded` is raised, so its handlers already see the operation as done.
    request.operation->done_ = true;
    World::Current().SetDirty();
    log::Info("scene [" + scene.name() + "] loaded");
    sceneLoaded(scene, request.mode);
}

// Names are resolved when a load is asked for, so this has to be set before that load or
// `PrepareAhead`.
void SceneManager::ResolveNamesAhead(std::function<std::string(std::string_view name)> resolve) {
    NameResolver() = std::move(resolve);
}

void SceneManager::ReadNamesInside(std::string extension) {
    auto& kinds = FollowedKinds();
    // Registering a kind twice changes nothing, and it keeps its first place in the search order.
    if (std::find(kinds.begin(), kinds.end(), extension) == kinds.end()) kinds.push_back(std::move(extension));
}

void SceneManager::KeepAcrossLoads(Object& object) {
    if (object.parent()) {
        log::Warning("Only a root object is kept across loads; " + object.Path() + " is not one");
        return;
    }
    if (object.scene_ == kept_.get()) return;
    // `Detach` hands over ownership, so the tree must go into `kept_` or it would be destroyed
    // with `self`.
    auto self = object.Detach();
    self->scene_ = kept_.get();
    kept_->roots_.push_back(std::move(self));
}

// The tree is put in place before `Activate`, so creation steps can already reach its parent or
// scene. An inactive tree is placed without running them. With no `parent` there must be an active
// scene.
Object& SceneManager::Adopt(std::unique_ptr<Object> object, Object* parent) {
    Object& adopted = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        object->scene_ = active_;
        active_->roots_.push_back(std::move(object));
    }
    if (adopted.activeInHierarchy()) World::Current().Activate(adopted);
    World::Current().SetDirty();
    return adopted;
}

Object* SceneManager::Find(std::string_view name_or_path) const {
    const bool is_path = name_or_path.find('/') != std::string_view::npos;
    for (Scene* scene : loaded()) {
        for (const auto& root : scene->roots_) {
            if (is_path) {
                const auto slash = name_or_path.find('/');
                if (root->name() != name_or_path.substr(0, slash)) continue;
                // "Canvas/Panel/Title" is split once: the root must be named "Canvas", and
                // "Panel/Title" is looked up below it. A match that is inactive is passed over and
                // the next root tried.
                Object* found = root->Find(name_or_path.substr(slash + 1));
                if (found && found->activeInHierarchy()) return found;
                continue;
            }
            std::vector<Object*> stack{root.get()};
            while (!stack.empty()) {
                Object* at = stack.back();
                stack.pop_back();
                // An inactive object hides its whole subtree, since its children are never pushed.
                if (!at->activeSelf()) continue;
                if (at->name() == name_or_path) return at;
                // Pushed in reverse so that the first child is popped first: for A with children B
                // and C, the order is A, B with everything below it, then C.
                for (auto child = at->children().rbegin(); child != at->children().rend(); ++child) {
                    stack.push_back(child->get());
                }
            }
        }
    }
    return nullptr;
}

std::vector<Object*> SceneManager::FindWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (Scene* scene : loaded()) {
        for (const auto& root : scene->roots_) {
            std::vector<Object*> stack{root.get()};
            while (!stack.empty()) {
                Object* at = stack.back();
                stack.pop_back();
                if (!at->activeSelf()) continue;
                if (at->CompareTag(tag)) found.push_back(at);
                // Pushed in plain order, so siblings come out last to first: A with children B and
                // C, all tagged, gives A, C, B.
                for (const auto& child : at->children()) stack.push_back(child.get());
            }
        }
    }
    return found;
}

// The copy is complete before `Adopt` gets it, so creation steps run on a whole tree.
Object& Instantiate(const Template& original, Object* parent) {
    return World::Current().scenes().Adopt(Copier::Copy(original.root()), parent);
}

Object& Instantiate(const Object& original, Object* parent) {
    return World::Current().scenes().Adopt(Copier::Copy(original), parent);
}

void Destroy(Object& object) {
    World::Current().Destroy(object);
}

void Destroy(Component& component) {
    World::Current().Destroy(component);
}

}  // namespace engine
