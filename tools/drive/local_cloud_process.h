#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace drive {

/// The driver's own local cloud: the zelu-cloud program beside this one, run as a child on loopback with its
/// records in a folder, and stopped with the driver (or when the driver dies).
class LocalCloudProcess {
public:
    LocalCloudProcess() = default;
    LocalCloudProcess(const LocalCloudProcess&) = delete;
    LocalCloudProcess& operator=(const LocalCloudProcess&) = delete;
    ~LocalCloudProcess();

    /// Starts it over `folder` and waits until it listens; false with `error` when it can't.
    bool Start(const std::filesystem::path& folder, std::string& error);
    /// The settings file that points the game at it.
    const std::filesystem::path& settings() const { return settings_; }

private:
    pid_t pid_ = -1;
    std::filesystem::path settings_;
};

}  // namespace drive
