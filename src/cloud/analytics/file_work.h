#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace ZeluCore::Analytics::Internal {

/// Short-lived worker threads for file work. A job runs on a thread of its own; jobs given the same `lane` run one
/// after the other in the order given, so that the later save of a file wins. Finished threads are joined on the
/// next call and all of them when this object goes. Main thread only.
class FileWork {
public:
    FileWork() = default;
    FileWork(const FileWork&) = delete;
    FileWork& operator=(const FileWork&) = delete;
    ~FileWork();

    void Run(std::function<void()> job, const std::string& lane = {});
    /// Whether a job has not finished yet.
    bool Busy();
    /// Waits for every job.
    void JoinAll();

private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> done = false;
    };
    void Reap();
    std::list<std::shared_ptr<Worker>> workers_;
    /// The last worker of each lane.
    std::map<std::string, std::weak_ptr<Worker>> lanes_;
};

}  // namespace ZeluCore::Analytics::Internal
