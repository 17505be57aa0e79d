#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

namespace detail {
void Enqueue(std::function<void()> job);
}  // namespace detail

/// Waits until the workers have no job waiting or under way, for the end of a game: a job still running while the
/// program's objects go would use freed memory.
void FinishBackgroundWork();

/// Work handed to a few threads that the process keeps for jobs touching nothing but what they are given, such as
/// decoding a picture from its bytes. Jobs start in the order they come, from any thread. `Take` waits for the
/// result, or does the job itself at once when no thread has begun it, so that asking early costs no more than
/// doing the job; it throws what the job threw. A job whose handle is gone before it began is dropped.
template <class T>
class BackgroundJob {
public:
    BackgroundJob() = default;
    explicit BackgroundJob(std::function<T()> job) : state_(std::make_shared<State>(std::move(job))) {
        detail::Enqueue([weak = std::weak_ptr<State>(state_)] {
            if (const auto state = weak.lock()) state->Run();
        });
    }

    /// Whether there is a result to take.
    bool valid() const { return state_ != nullptr; }

    /// Whether the job has ended, with its result or what it threw, so that `Take` won't wait. Never waits itself.
    bool done() const {
        const std::scoped_lock lock(state_->mutex);
        return state_->done;
    }

    T Take() {
        const auto state = std::move(state_);
        state->Run();
        std::unique_lock lock(state->mutex);
        state->finished.wait(lock, [&] { return state->done; });
        if (state->error) std::rethrow_exception(state->error);
        return std::move(*state->result);
    }

private:
    struct State {
        explicit State(std::function<T()> job) : job(std::move(job)) {}

        // Does the job unless another thread has begun it.
        void Run() {
            std::function<T()> mine;
            {
                const std::scoped_lock lock(mutex);
                mine = std::exchange(job, nullptr);
            }
            if (!mine) return;
            std::optional<T> made;
            std::exception_ptr thrown;
            try {
                made.emplace(mine());
            } catch (...) {
                thrown = std::current_exception();
            }
            {
                const std::scoped_lock lock(mutex);
                result = std::move(made);
                error = thrown;
                done = true;
            }
            finished.notify_all();
        }

        std::mutex mutex;
        std::condition_variable finished;
        std::function<T()> job;  // empty once a thread has taken it on
        std::optional<T> result;
        std::exception_ptr error;
        bool done = false;
    };

    std::shared_ptr<State> state_;
};

}  // namespace engine
