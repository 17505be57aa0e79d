#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/local_cloud.h"
#include "engine/scene/world.h"

namespace test {

/// The app's services (settings, keychain, cloud client, game mode, analytics) in a world of their own over a
/// phone folder that outlives `Boot`, so that a test can restart the app; and a local cloud on loopback.
class CloudTest : public ::testing::Test {
protected:
    CloudTest();
    ~CloudTest() override;

    /// Starts the app anew (the previous run ends first). Offline unless `online`.
    void Boot(bool online = true);
    /// Ends the run as quitting does.
    void Shutdown();
    /// Steps frames until `done` holds or `seconds` of real time pass; whether it held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10);
    void Steps(int frames);
    /// The operations the cloud received, in order.
    std::vector<std::string> Ops() const { return cloud->ops(); }
    int Count(const std::string& op) const;

    engine::World& world() { return *world_; }
    const std::filesystem::path& phoneFolder() const { return phone_; }
    /// The folder of the queued event files.
    std::filesystem::path ItemsFolder() const;
    std::vector<std::string> EventFiles() const;

    std::unique_ptr<zelu_cloud::LocalCloud> cloud;
    double timeoutSeconds = 5;

private:
    std::filesystem::path root_, phone_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace test
