#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"

namespace engine {

/// A loaded scene: its root objects in order.
class Scene {
public:
    const std::string& name() const { return name_; }
    /// Its place in the build list, or -1 for a scene that is not in it (the kept objects' scene).
    int buildIndex() const { return build_index_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    /// The first root of that name, or null.
    Object* Root(std::string_view name) const;

private:
    friend class Object;
    friend class SceneManager;
    std::string name_;
    int build_index_ = -1;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// A scene load that finishes in a later frame.
class SceneLoad {
public:
    bool isDone() const { return done_; }
    /// 0 when asked, 1 when the scene is active.
    float progress() const { return done_ ? 1.0F : 0.0F; }

private:
    friend class SceneManager;
    bool done_ = false;
};

enum class LoadMode { Single, Additive };

/// An inert object tree read from a template file. Its objects take part in nothing, but their components can
/// be read (`root().Get<Window>()`) before any copy is made.
class Template {
public:
    explicit Template(std::string path, std::unique_ptr<Object> root, int nesting = 1)
        : path_(std::move(path)), root_(std::move(root)), nesting_(nesting) {}
    const std::string& path() const { return path_; }
    const Object& root() const { return *root_; }
    /// How many templates deep it is, itself included: 1 when it places no other template.
    int nesting() const { return nesting_; }

private:
    std::string path_;
    std::unique_ptr<Object> root_;
    int nesting_ = 1;
};

/// The scenes of the world. Loads asked for during a frame happen at the start of the next one.
/// A single load destroys every scene but the kept objects' one, creates the new scene, makes it active, then
/// raises `sceneLoaded`; an additive load adds a scene and leaves the active one as it is.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// The scenes of the game in order, by resource path ("Scenes/Home"); a scene's name is its last part.
    void SetBuildList(std::vector<std::string> paths);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_list_.size()); }
    /// -1 for an unknown name.
    int BuildIndexOf(std::string_view name) const;

    /// The active scene; there is none while a single load unloads the old scenes (`hasActive` tells).
    Scene& active() const { return *active_; }
    bool hasActive() const { return active_ != nullptr; }
    void SetActive(Scene& scene) { active_ = &scene; }
    /// Loaded scenes, kept objects' last.
    std::vector<Scene*> loaded() const;
    Scene* Named(std::string_view name) const;

    /// Loads at the start of the next frame. A single load ends by dropping the cached resources that nothing holds
    /// any more, so that what only the old scenes used is freed.
    void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    void Load(int build_index, LoadMode mode = LoadMode::Single);
    std::shared_ptr<const SceneLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<const SceneLoad> LoadAsync(int build_index, LoadMode mode = LoadMode::Single);
    /// Starts reading the scene `name` and decoding its pictures now, for a load of it asked for later, which then
    /// finds them done or under way: for a scene known to come soon, such as the first screen while the start-up
    /// runs. One at a time; a single load of another scene asked for first throws it away.
    void PrepareAhead(std::string_view name);
    /// Unloads a loaded scene by name at the start of the next frame, with the loads asked for before it; an
    /// unknown name is logged then. The active scene cannot be unloaded.
    void UnloadAsync(std::string_view name);
    /// Performs the loads asked for so far; the frame calls it first. A load's pictures start decoding on other
    /// threads as soon as it is asked for; this waits for what is left of that work.
    void RunPending();
    /// Whether the pictures of a load asked for are still being decoded.
    bool preparing() const;
    /// With `later` set, `RunPending` leaves a load (and those after it) for a later frame while its pictures are
    /// still decoding, so that the old scene goes on running meanwhile instead of the frame waiting.
    void LoadWhenPrepared(bool later) { load_when_prepared_ = later; }

    /// How a name in a scene's or template's text is read for its prefetch: a name that the game fills in when the
    /// scene is made comes out as it will be filled in, where that is known already. Without it names are read as
    /// they are.
    static void ResolveNamesAhead(std::function<std::string(std::string_view name)> resolve);
    /// Makes a scene's prefetch read the files of this kind (`extension` with its dot: ".clip") that the scene names,
    /// for the names they hold in turn, as for the pictures of a clip that the scene plays. A name is read as the
    /// first kind registered that has a file for it.
    static void ReadNamesInside(std::string extension);

    /// Moves a root object into the scene that survives single loads.
    void KeepAcrossLoads(Object& object);

    /// Puts a made tree into the active scene (or under `parent`) and runs its creation steps.
    Object& Adopt(std::unique_ptr<Object> object, Object* parent);

    /// The first active object with that name, or at that path from a root ("Canvas/Panel"), in any scene.
    Object* Find(std::string_view name_or_path) const;
    std::vector<Object*> FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Scene* scene : loaded()) {
            for (const auto& root : scene->roots_) {
                if (T* found = root->GetInChildren<T>()) return found;
            }
        }
        return nullptr;
    }

    Event<Scene&, LoadMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

private:
    struct Preparation;
    struct Request {
        std::string name;
        LoadMode mode;
        std::shared_ptr<SceneLoad> operation;
        bool unload = false;
        std::shared_ptr<Preparation> preparation;  // its file and pictures, read ahead
    };
    std::string PathOf(std::string_view name) const;
    std::shared_ptr<Preparation> Prepare(std::string_view name) const;
    static bool IsReady(const Request& request);
    void Perform(const Request& request);
    void PerformUnload(const Request& request);
    void Unload(Scene& scene);

    std::vector<std::string> build_list_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Request> pending_;
    std::string ahead_name_;
    std::shared_ptr<Preparation> ahead_;  // see `PrepareAhead`
    bool load_when_prepared_ = false;
};

/// Copies a template into the active scene (or under `parent`) and runs the creation steps before returning.
Object& Instantiate(const Template& original, Object* parent = nullptr);
/// Copies a live object and its children, with references inside the tree pointing at the copies.
Object& Instantiate(const Object& original, Object* parent = nullptr);
template <class T>
T& Instantiate(const T& component, Object* parent = nullptr) {
    Object& copy = Instantiate(component.object(), parent);
    return *copy.Get<T>();
}

/// Reads a template from JSON text, resolving the templates it extends and contains; null when it can't be read
/// (the reasons are logged, naming `path`).
std::unique_ptr<Template> ReadTemplate(std::string_view path, std::string_view text);
/// The loader of template files: decodes the pictures that the template and the templates it places name, side by
/// side on several threads, then reads it.
std::shared_ptr<Template> LoadTemplate(std::string_view path, const std::vector<std::uint8_t>& bytes);

/// Deferred destruction of an object or component: `Destroy(object)`.
void Destroy(Object& object);
void Destroy(Component& component);

}  // namespace engine
