/*
 * Runs coroutines as routines hosted by components, resuming each when its current wait is over. A
 * routine may await another; `leaf` tracks the innermost one, which is the frame that gets
 * resumed, while `top` owns the outermost. `Start` runs the first step at once, then `Step` and
 * `StepEndOfFrame` continue it according to its wait. Stopping only sets a flag, and `Sweep`
 * releases the state once no step is executing.
 */
#include "engine/scene/routine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

struct RoutineState {
    const Component* host = nullptr;
    std::weak_ptr<const void> host_token;
    Routine top;
    std::coroutine_handle<> leaf;
    Wait wait;
    long wait_frame = 0;
    double wait_until = 0;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};

namespace {

RoutineState* StateOf(Routine::Handle handle) {
    return handle.promise().state;
}

void Report(const std::exception_ptr& error, const RoutineState& state) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The token is tested first because the host may have been destroyed during the step,
        // leaving `host` dangling.
        const std::string host = state.host_token.expired() ? std::string("a destroyed object") : state.host->name();
        log::Error("A routine on " + host + " failed: " + e.what());
    }
}

}  // namespace

// When a nested routine ends, control passes straight to its parent within the same step. The
// outermost one returns to `Resume` instead, its frame still suspended so that its stored error
// can be read.
std::coroutine_handle<> Routine::promise_type::ToParent::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto& promise = self.promise();
    if (promise.parent) {
        promise.state->leaf = promise.parent;
        return promise.parent;
    }
    promise.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Links the child to its awaiter and shares the awaiter's state, then starts the child
// immediately, without waiting for a frame.
std::coroutine_handle<> Routine::await_suspend(Handle waiting) noexcept {
    auto& promise = handle_.promise();
    promise.parent = waiting;
    promise.state = StateOf(waiting);
    promise.state->leaf = handle_;
    return handle_;
}

// Rethrows the child's error inside the parent, which may catch it; otherwise it climbs to the top
// routine, where `Resume` logs it.
void Routine::await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::IsRunning() const {
    const auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

void Wait::await_suspend(Routine::Handle waiting) const {
    auto* state = StateOf(waiting);
    state->wait = *this;
}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, long frame, double now) {
    auto state = std::make_shared<RoutineState>();
    state->host = &host;
    state->host_token = host.Token();
    state->top = std::move(routine);
    if (!state->top.handle_) return {};
    state->top.handle_.promise().state = state.get();
    state->leaf = state->top.handle_;
    // Listed before its first step, so that a `StopAll` called from within that step finds it.
    routines_.push_back(state);
    Resume(*state, frame, now);
    Sweep();
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(RoutineState& state, long frame, double now) {
    state.running = true;
    // Cleared before resuming, since a `Wait` awaited during the step writes its own value here.
    state.wait = {};
    state.leaf.resume();
    state.running = false;
    const auto& top = state.top.handle_.promise();
    if (state.finished && top.error) Report(top.error, state);
    state.wait_frame = frame;
    // The delay counts from the time of this step: resumed at 10.0 with a wait of 0.5 seconds, it
    // is due at 10.5.
    state.wait_until = now + state.wait.seconds;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (const auto state = handle.state_.lock()) state->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component& host) {
    for (const auto& state : routines_) {
        if (state->host == &host) state->stopped = true;
    }
    Sweep();
}

void RoutineScheduler::Step(long frame, double now) {
    // Routines started during this pass wait for the next frame, as do those that resume into a new wait.
    const auto due = routines_;
    // The copied list also keeps every state alive if a resumed routine causes a nested `Sweep`.
    for (const auto& state : due) {
        if (state->finished || state->stopped || state->running) continue;
        if (state->host_token.expired()) {
            state->stopped = true;
            continue;
        }
        // A routine resumed in frame 7 is passed over until frame 8, even if its wait is already
        // satisfied.
        if (state->wait_frame >= frame) continue;
        bool ready = false;
        switch (state->wait.kind) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::Seconds:
                // The small tolerance keeps rounding in the summed time from costing an extra
                // frame.
                ready = now >= state->wait_until - 1e-9;
                break;
            case Wait::Kind::EndOfFrame:
                ready = false;
                break;
            case Wait::Kind::Until: {
                try {
                    ready = state->wait.condition && state->wait.condition();
                } catch (const std::exception& e) {
                    log::Error(std::string("A routine's wait condition failed: ") + e.what());
                    state->stopped = true;
                }
                break;
            }
        }
        if (ready) Resume(*state, frame, now);
    }
    Sweep();
}

void RoutineScheduler::StepEndOfFrame(long frame, double now) {
    const auto due = routines_;
    for (const auto& state : due) {
        if (state->finished || state->stopped || state->running || state->host_token.expired()) continue;
        // The frame number is not compared here, so a routine that began this wait earlier in the
        // same frame still resumes in it.
        if (state->wait.kind == Wait::Kind::EndOfFrame) Resume(*state, frame, now);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A routine that is running (it stopped itself, or its host) is released once its step has returned.
    std::vector<std::shared_ptr<RoutineState>> ended;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& state) {
        const bool over = state->finished || state->stopped || state->host_token.expired();
        if (over && !state->running) {
            ended.push_back(state);
            return true;
        }
        return false;
    });
    // Marks those whose host died too, so that handles and any pass still holding a copy of the
    // list see them as over.
    for (const auto& state : ended) state->stopped = true;
    // The frames are destroyed here, after the list is consistent again: destroying a frame may run destructors
    // that start or stop routines.
    ended.clear();
}

}  // namespace engine
