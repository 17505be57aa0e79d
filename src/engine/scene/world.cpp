/*
 * Runs the game frame by frame and manages the lifetimes of its objects and components. `Step`
 * fixes the order: pending scene work, input and messages, fixed steps, starts, updates, routines,
 * animation, destruction, then layout and drawing. Flags on each component keep a lifetime step
 * from running twice. Handlers may change the world while a loop is running, so the loops walk
 * copies, indexes or moved-out lists and check each `Ref` again, and `Destroy` only queues work
 * for `DestroyPending`.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

World* current = nullptr;

// How many rounds of destruction one step runs before it gives up on handlers that keep destroying.
constexpr int kDestroyRounds = 64;

// Runs for each world constructed, so a process that makes a second world after the first
// registers the same names again.
void RegisterSceneTypes() {
    Registry::Add<Component>("Component");
    Registry::Add<Transform>("Transform");
    Registry::Add<RectTransform>("RectTransform");
    Resources::AddLoader<Template>(".template", &LoadTemplate);
    SceneManager::ReadNamesInside(".template");
}

// Every object of a tree, parents before children, as references that survive changes made by handlers.
std::vector<Ref<Object>> Subtree(Object& top) {
    std::vector<Ref<Object>> all;
    std::vector<Object*> stack{&top};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        all.emplace_back(at);
        // Children are pushed last to first, so that the first child is popped next and siblings
        // keep their order.
        for (auto child = at->children().rbegin(); child != at->children().rend(); ++child) {
            stack.push_back(child->get());
        }
    }
    return all;
}

// A copy, because a handler called on one component may add or remove others on the same object.
std::vector<Ref<Component>> ComponentsOf(const Object& object) {
    std::vector<Ref<Component>> all;
    for (const auto& component : object.components()) all.emplace_back(component.get());
    return all;
}

}  // namespace

World::World(Options options)
    : calendar_start_ms_(options.calendar_start_ms), random_(options.seed), scenes_(std::make_unique<SceneManager>()) {
    // Thrown before `current` is touched. The destructor doesn't run for a world whose constructor
    // threw, so the existing world stays the current one.
    if (current) throw std::logic_error("only one world exists at a time");
    current = this;
    RegisterSceneTypes();
}

World::~World() {
    // Scenes go first, while the world they call back into still exists.
    DestroyAll();
    // Code that runs as the scenes go can still call `Current`. Extensions are destroyed after
    // this body, when `Current` throws, so their destructors must use the world reference they
    // were given.
    scenes_.reset();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no world exists");
    return *current;
}

bool World::Exists() {
    return current != nullptr;
}

// An exception ends only the call it came from; the frame goes on with the next handler.
void World::Guard(const std::function<void()>& call, const char* what) {
    try {
        call();
    } catch (const std::exception& e) {
        log::Error(std::string("In ") + what + ": " + e.what());
    }
}

std::int64_t World::CalendarMs() const {
    // Taken from the total time and cut to whole milliseconds, so the rounding doesn't add up:
    // frame 1 gives 16, frame 2 gives 33.
    return calendar_start_ms_ + static_cast<std::int64_t>(time_ * 1000);
}

int World::RandomRange(int low, int high) {
    // An empty range draws nothing from the generator, so it leaves the later numbers of the
    // seed's sequence as they were.
    if (high <= low) return low;
    // The distribution includes both ends, hence `high - 1`: a range of 0 to 3 gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(low, high - 1)(random_);
}

float World::RandomRange(float low, float high) {
    if (high <= low) return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

void World::AddSystem(Phase phase, std::function<void()> system) {
    systems_.emplace_back(phase, std::move(system));
}

void World::RunSystems(Phase phase) {
    // A system may add systems while it runs, for instance by first use of an extension. The size
    // is therefore read on each turn, and the function is copied so that growth of the vector
    // can't destroy it in mid-call.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].first != phase) continue;
        const auto system = systems_[i].second;
        Guard(system, "a frame system");
    }
}

void World::SetScreenSize(Vec2 size) {
    if (size == screen_size_) return;
    // The new size is stored before the event, because handlers such as the screen's read it back
    // from the world.
    screen_size_ = size;
    SetDirty();
    screenResized();
}

bool World::TakeDirty() {
    return std::exchange(dirty_, false);
}

void World::Step() {
    ++frame_;
    // Multiplied from the frame count rather than summed, so that rounding errors don't pile up
    // over a long run.
    time_ = static_cast<double>(frame_) * kFrameSeconds;
    scenes_->RunPending();
    input_.BeginFrame();
    RunSystems(Phase::Input);
    DeliverMessages();
    // Steps of 0.02 s against frames of 1/60 s give none in frame 1 and one in each of frames 2 to
    // 6, five steps in 0.1 s. The small tolerance keeps a step that falls exactly on a frame, as
    // at 0.1 s, from slipping to the next through rounding.
    while (fixed_time_ + kFixedStepSeconds <= time_ + 1e-9) {
        fixed_time_ += kFixedStepSeconds;
        RunSystems(Phase::FixedStep);
    }
    // Starts come before updates, since `RunUpdates` skips a component that hasn't started; one
    // enabled in time gets both in the same frame.
    RunStarts();
    RunUpdates();
    if (!input_.events().empty() || input_.backPressed()) KeepAwake();
    routines_.Step(frame_, time_);
    RunSystems(Phase::Animation);
    DestroyPending();
    // Decided after the steps that may call `KeepAwake` and before layout and drawing, which read
    // it. If the world was last kept awake in frame 100, frames up to 130 are drawn, 131 to 149
    // rest, and 150 is drawn as a multiple of 30.
    resting_ = frame_ > awake_until_ && frame_ % kRestCheckFrames != 0;
    RunSystems(Phase::Layout);
    RunSystems(Phase::Draw);
    routines_.StepEndOfFrame(frame_, time_);
    // Catches what the layout, the drawing and the end-of-frame routines destroyed, so it doesn't
    // linger into the next frame.
    DestroyPending();
}

void World::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::Activate(Object& object) {
    for (const auto& at : Subtree(object)) {
        if (!at || !at->activeInHierarchy()) continue;
        for (const auto& component : ComponentsOf(*at)) {
            if (!component || component->destroying_) continue;
            if (!component->created_) {
                // Set before the call, so that a creation step which activates its own object
                // again isn't run a second time.
                component->created_ = true;
                Guard([&] { component->OnCreated(); }, "a creation step");
            }
            // Everything is checked again because the creation step may have destroyed the
            // component, disabled it or deactivated its object.
            if (component && component->enabled_ && at && at->activeInHierarchy()) Enable(*component);
        }
    }
}

void World::Deactivate(Object& object) {
    for (const auto& at : Subtree(object)) {
        if (!at) continue;
        for (const auto& component : ComponentsOf(*at)) {
            if (component) Disable(*component);
        }
    }
}

void World::Enable(Component& component) {
    if (component.live_ || !component.created_ || component.destroying_) return;
    component.live_ = true;
    // Disabling leaves a component in the lists until `RunUpdates` prunes them. The `listed_` and
    // `updating_` flags keep one that is disabled and enabled again before that from being entered
    // twice; it keeps its old place.
    if (!component.listed_) {
        component.listed_ = true;
        live_.emplace_back(&component);
    }
    if (!component.updating_ && !component.updates_unneeded_) {
        component.updating_ = true;
        updates_.emplace_back(&component);
    }
    // May list a component twice if it is disabled and enabled again before its first frame;
    // `RunStarts` skips the second entry through `started_`.
    if (!component.started_) starts_.emplace_back(&component);
    Guard([&] { component.OnEnabled(); }, "an enable step");
    SetDirty();
}

void World::Disable(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    disabled_since_pruned_ = true;
    routines_.StopAll(component);
    Guard([&] { component.OnDisabled(); }, "a disable step");
    SetDirty();
}

void World::RunStarts() {
    // The list is moved out, so a component enabled by one of these steps goes into the new list
    // and starts next frame.
    auto due = std::move(starts_);
    starts_.clear();
    for (const auto& component : due) {
        // One that left before its first frame is listed again when it is next enabled, and starts then.
        if (!component || component->started_ || !component->IsActiveAndEnabled()) continue;
        component->started_ = true;
        Guard([&] { component->OnStart(); }, "a first-frame step");
    }
}

void World::RunUpdates() {
    // The live components in the order they became live, less those found to have nothing to do each frame:
    // in a still scene, most.
    const std::size_t count = updates_.size();
    bool prune = std::exchange(disabled_since_pruned_, false);
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i].Get();
        if (!component || component->updates_unneeded_ || !component->live_ || !component->started_ ||
            component->destroying_) {
            continue;
        }
        Guard([&] { component->OnUpdate(); }, "an update");
        // Read again after the call, since the update itself may have shown that it isn't needed.
        prune = prune || component->updates_unneeded_;
    }
    // Only a component that was disabled or proved to need no updates leaves a list.
    if (!prune) return;
    // Clearing `updating_` lets `Enable` list the component again later. The rest keep their
    // order.
    std::erase_if(updates_, [](const Ref<Component>& ref) {
        Component* component = ref.Get();
        if (component && component->live_ && !component->updates_unneeded_) return false;
        if (component) component->updating_ = false;
        return true;
    });
    // `live_` keeps components that need no updates, because pause and quit still have to reach
    // them.
    std::erase_if(live_, [](const Ref<Component>& ref) {
        Component* component = ref.Get();
        if (component && component->live_) return false;
        if (component) component->listed_ = false;
        return true;
    });
}

void World::Destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    doomed_objects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    // Other code takes an object's transform without checking for one, so the transform must last
    // as long as the object.
    if (&component == &component.object().transform()) {
        log::Error("A transform can't be destroyed apart from its object: " + component.object().Path());
        return;
    }
    component.destroying_ = true;
    doomed_components_.emplace_back(&component);
}

void World::Finish(Component& component) {
    Disable(component);
    // `Disable` returns early for a component that isn't live, and its handler may start new
    // routines, so they are stopped here in any case.
    routines_.StopAll(component);
    if (component.created_) Guard([&] { component.OnDestroyed(); }, "a destruction step");
    for (const auto& unsubscribe : component.subscriptions_) unsubscribe();
    component.subscriptions_.clear();
}

void World::Finish(Object& object) {
    const Ref<Object> self(object);
    // The whole tree is disabled, parents first, before any destruction step. The loop below then
    // goes children first: for a parent P with child C, P and C are disabled, then C and P are
    // destroyed.
    if (object.activeInHierarchy()) Deactivate(object);
    const auto all = Subtree(object);
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        if (!*at) continue;
        for (const auto& component : ComponentsOf(**at)) {
            if (!component) continue;
            component->destroying_ = true;
            Finish(*component);
        }
    }
    // A handler may already have removed the object, in which case the reference to it must not be
    // used.
    if (!self) return;
    if (object.parent() || object.scene_) {
        auto owned = object.Detach();
        owned.reset();
    }
}

void World::DestroyPending() {
    for (int round = 0; round < kDestroyRounds; ++round) {
        if (doomed_objects_.empty() && doomed_components_.empty()) return;
        // Moved out so that whatever the handlers destroy lands in fresh lists and is taken in the
        // next round.
        auto components = std::move(doomed_components_);
        doomed_components_.clear();
        for (const auto& component : components) {
            if (!component) continue;
            Finish(*component);
            if (!component) continue;
            auto& owner = component->object().components_;
            std::erase_if(owner, [&](const auto& c) { return c.get() == component.Get(); });
        }
        auto objects = std::move(doomed_objects_);
        doomed_objects_.clear();
        for (const auto& object : objects) {
            // If a parent and its child are both queued and the parent goes first, the child's
            // reference is empty by now and is skipped.
            if (object) Finish(*object);
        }
        SetDirty();
    }
    log::Error("Destruction kept causing more destruction; the rest waits for the next frame");
}

void World::DestroyAll() {
    for (const Scene* scene : scenes_->loaded()) {
        // `Destroy` only marks and queues, so the roots don't change under this loop.
        for (const auto& root : scene->roots()) Destroy(*root);
    }
    DestroyPending();
}

void World::SendMessage(std::string object_name, std::string method, std::string argument) {
    messages_.push_back({std::move(object_name), std::move(method), std::move(argument)});
}

void World::DeliverMessages() {
    // A message sent while these are delivered waits for the next frame, so two objects answering
    // each other can't hold up this one.
    auto messages = std::move(messages_);
    messages_.clear();
    for (const auto& message : messages) {
        Object* target = scenes_->Find(message.object_name);
        bool delivered = false;
        if (target) {
            for (const auto& component : ComponentsOf(*target)) {
                if (!component) continue;
                const auto* method = component->type().FindMethod(message.method);
                if (!method) continue;
                const Argument argument = method->argument == 4 ? Argument(message.argument) : Argument();
                Guard([&] { method->call(*component, argument); }, "a message");
                delivered = true;
            }
        }
        if (!delivered)
            log::Error("The message [" + message.method + "] to [" + message.object_name + "] has no receiver");
    }
}

void World::SetPaused(bool paused) {
    paused_ = paused;
    // Works on a copy, as a handler may enable components and grow `live_`. The check of `live_->`
    // state per entry is needed because disabled components stay listed until pruned.
    for (const auto& ref : std::vector<Ref<Component>>(live_)) {
        if (ref && ref->live_) Guard([&] { ref->OnAppPause(paused); }, "a pause step");
    }
}

void World::Quit() {
    quitting_ = true;
    for (const auto& ref : std::vector<Ref<Component>>(live_)) {
        if (ref && ref->live_) Guard([&] { ref->OnAppQuit(); }, "a quit step");
    }
}

}  // namespace engine
