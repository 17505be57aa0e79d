#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/input.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace engine {

class Component;
class Object;
class SceneManager;
class Template;

/// The steps of a frame that modules above the scene layer fill: the pointer, triggers, tweens and animation,
/// layout and drawing. Each runs its systems in the order they were added.
enum class Phase { Input, FixedStep, Animation, Layout, Draw };

/// The running game: time, randomness, objects' lifetimes, routines and scenes. One exists at a time; every
/// frame is `Step`. Time moves by 1/60 s a frame whatever the monitor, so a seed gives one run.
class World {
public:
    struct Options {
        std::uint32_t seed = 1;
        /// Unix milliseconds at the first frame; the calendar moves with game time from there.
        std::int64_t calendar_start_ms = 0;
    };

    static constexpr double kFrameSeconds = 1.0 / 60;
    static constexpr double kFixedStepSeconds = 0.02;

    explicit World(Options options);
    World() : World(Options{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world that exists; using this when none does is a programming error and throws.
    static World& Current();
    static bool Exists();

    void Step();
    /// Runs frames until `frames` have passed.
    void Run(int frames);

    long frame() const { return frame_; }
    /// Seconds of game time since the first frame.
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(kFrameSeconds); }
    std::int64_t CalendarMs() const;
    std::mt19937& random() { return random_; }
    /// A whole number in [low, high), or `low` when the range is empty.
    int RandomRange(int low, int high);
    /// A number in [low, high].
    float RandomRange(float low, float high);

    SceneManager& scenes() { return *scenes_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }

    void AddSystem(Phase phase, std::function<void()> system);
    /// Fixed steps due in this frame run the FixedStep systems; each reads `FixedTime()`.
    double FixedTime() const { return fixed_time_; }

    /// Deferred to the frame's destruction step; harmless twice.
    void Destroy(Object& object);
    void Destroy(Component& component);
    /// Runs pending destructions now.
    void DestroyPending();
    /// Destroys every object at once, those kept across loads last, each with its destruction step; at the end of a
    /// run, while what the objects call back into still exists. Destruction of the world does it too.
    void DestroyAll();

    /// Queues a call to `method` on the components of every active object named `object_name`, delivered with
    /// the frame's input.
    void SendMessage(std::string object_name, std::string method, std::string argument);

    /// The app was paused or resumed by the phone. Calls `OnAppPause` on every active component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Calls `OnAppQuit` everywhere and sets `quitting`.
    void Quit();
    bool quitting() const { return quitting_; }

    /// The screen in pixels. It keeps its size for the run, apart from turning between landscape and portrait.
    Vec2 screenSize() const { return screen_size_; }
    void SetScreenSize(Vec2 size);
    Event<> screenResized;

    /// Marks that something visible changed, so that the next frame is drawn.
    void SetDirty() {
        dirty_ = true;
        KeepAwake();
    }
    bool TakeDirty();
    bool isDirty() const { return dirty_; }

    /// A still screen rests: its frames run the game's logic (updates, routines, timers, sound) but neither lay out
    /// nor draw, which is most of a frame's work and would only give the same picture again. Input, a finger held
    /// down, a dirty mark, a transform that moved, running tweens or animations and a drawn picture each keep the
    /// world awake for `kAwakeFrames` frames. One frame in `kRestCheckFrames` lays out and draws anyway, so that a
    /// change no one reported (a field set directly) shows within that time.
    static constexpr long kAwakeFrames = 30;
    static constexpr long kRestCheckFrames = 30;
    void KeepAwake() { awake_until_ = frame_ + kAwakeFrames; }
    /// Whether this frame rests; the layout and the drawing skip their work then.
    bool resting() const { return resting_; }

    /// State that a module keeps for this world, made on first use as `T(World&)` (which may add systems) and
    /// destroyed with the world, after its scenes.
    template <class T>
    T& Extension() {
        for (const auto& [type, state] : extensions_) {
            if (type == typeid(T)) return *static_cast<T*>(state.get());
        }
        auto made = std::make_shared<T>(*this);
        T& result = *made;
        extensions_.emplace_back(typeid(T), std::move(made));
        return result;
    }

    /// Runs game code, turning an escaped exception into an error log.
    static void Guard(const std::function<void()>& call, const char* what);

    // Object lifetimes, used by Object and the scene reader.
    void Activate(Object& object);
    void Deactivate(Object& object);
    void Enable(Component& component);
    void Disable(Component& component);

private:
    void RunSystems(Phase phase);
    void RunStarts();
    void RunUpdates();
    void DeliverMessages();
    void Finish(Object& object);
    void Finish(Component& component);

    long frame_ = 0;
    double time_ = 0;
    double fixed_time_ = 0;
    std::int64_t calendar_start_ms_ = 0;
    std::mt19937 random_;
    bool paused_ = false;
    bool quitting_ = false;
    bool dirty_ = true;
    long awake_until_ = kAwakeFrames;
    bool resting_ = false;
    Vec2 screen_size_{1280, 720};

    RoutineScheduler routines_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<Phase, std::function<void()>>> systems_;
    std::vector<Ref<Component>> live_;     // enabled in an active object, in the order they became so
    std::vector<Ref<Component>> updates_;  // those of them whose update is not known to be the empty one
    bool disabled_since_pruned_ = false;   // some of them may have left since the lists were last pruned
    std::vector<Ref<Component>> starts_;   // created, waiting for their first frame
    std::vector<Ref<Object>> doomed_objects_;
    std::vector<Ref<Component>> doomed_components_;
    struct Message {
        std::string object_name, method, argument;
    };
    std::vector<Message> messages_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> extensions_;
};

}  // namespace engine
