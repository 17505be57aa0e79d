/*
 * Runs each file job on its own thread, keeps jobs of one named lane in the order given, and joins
 * finished threads on later calls.
 */
#include "cloud/analytics/file_work.h"

namespace ZeluCore::Analytics::Internal {

FileWork::~FileWork() {
    JoinAll();
}

void FileWork::Run(std::function<void()> job, const std::string& lane) {
    Reap();
    auto worker = std::make_shared<Worker>();
    std::shared_ptr<Worker> before;
    if (!lane.empty()) {
        // Null when the lane is new or its last worker was already reaped; the job then starts
        // without waiting.
        before = lanes_[lane].lock();
        lanes_[lane] = worker;
    }
    // The thread holds the previous worker of its lane and waits for it: the later save runs last.
    worker->thread = std::thread([job = std::move(job), before, self = worker.get()] {
        if (before) {
            while (!before->done.load(std::memory_order_acquire)) std::this_thread::yield();
        }
        job();
        // Set after the job, so the lane's next job sees everything this one wrote.
        self->done.store(true, std::memory_order_release);
    });
    workers_.push_back(std::move(worker));
}

bool FileWork::Busy() {
    Reap();
    return !workers_.empty();
}

void FileWork::Reap() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        // Joining only finished workers keeps Run and Busy from waiting on a job.
        if ((*it)->done.load(std::memory_order_acquire)) {
            (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void FileWork::JoinAll() {
    for (auto& worker : workers_) {
        if (worker->thread.joinable()) worker->thread.join();
    }
    workers_.clear();
    lanes_.clear();
}

}  // namespace ZeluCore::Analytics::Internal
