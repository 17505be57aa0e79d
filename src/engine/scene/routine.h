#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

/// A frame-stepped coroutine: write a function returning `Routine` and `co_await` the waits below or another
/// routine. Start it on a host with `Component::StartRoutine`; its first step runs inside that call, each later
/// step in a later frame, on the main thread.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        /// Hands control back to the awaiting routine, if any.
        struct ToParent {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        ToParent final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    /// An empty routine, which does nothing when started.
    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Awaiting a routine runs it to its end, starting at once.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle waiting) noexcept;
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started routine so that it can be stopped. Empty, or finished, handles are harmless to stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<RoutineState> state_;
};

/// Waits: `co_await NextFrame();`, `co_await Seconds(0.5F);`, `co_await EndOfFrame();`, `co_await Until(ready);`.
struct Wait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const;
    void await_resume() const noexcept {}
};

inline Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}
/// Seconds of game time; resumes in the first frame at or after that time, and never in the same frame.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}
/// Resumes after the current frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// Tests the condition once a frame from the next frame on.
///
/// Our compiler destroys a lambda made inside a `co_await` expression twice, so a lambda that captures anything
/// with a destructor (a shared pointer, a reference, a string) must be named first:
/// `const auto ready = [load] { return load->isDone(); }; co_await Until(ready);`. Lambdas that capture only
/// `this`, plain values or by reference may be written in place; the others are refused here.
template <class F>
Wait Until(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name a lambda that captures values with destructors before awaiting it");
    return {Wait::Kind::Until, 0, std::function<bool()>(std::forward<F>(condition))};
}

/// The routines of a world. `Step` and `StepEndOfFrame` are called by the frame; `now` is the game time.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine, long frame, double now);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& host);
    void Step(long frame, double now);
    void StepEndOfFrame(long frame, double now);
    std::size_t Count() const { return routines_.size(); }

private:
    void Resume(RoutineState& state, long frame, double now);
    void Sweep();

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
