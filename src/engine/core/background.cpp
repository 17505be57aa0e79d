#include "engine/core/background.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {
namespace {

/// Threads at most: the work is bound by the processor, and the main thread and the machine have theirs.
constexpr unsigned kMostThreads = 8;

class Workers {
public:
    ~Workers() {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void Add(std::function<void()> job) {
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(std::move(job));
            // A thread more while there are more jobs waiting than threads idle, up to the limit.
            if (jobs_.size() > idle_ && threads_.size() < Limit()) threads_.emplace_back([this] { Work(); });
        }
        wake_.notify_one();
    }

    void Finish() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
    }

private:
    static unsigned Limit() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp(cores > 1 ? cores - 1 : 1U, 1U, kMostThreads);
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (stopping_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
            lock.unlock();
            job();
            lock.lock();
            --running_;
            if (jobs_.empty() && running_ == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;  // told when the last job under way ends with none waiting
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::size_t running_ = 0;
    bool stopping_ = false;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void Enqueue(std::function<void()> job) {
    TheWorkers().Add(std::move(job));
}

}  // namespace engine::detail

namespace engine {

void FinishBackgroundWork() {
    detail::TheWorkers().Finish();
}

}  // namespace engine
