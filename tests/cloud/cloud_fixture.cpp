/*
 * Runs the app's services against a local cloud, with the app's resources and the phone's storage
 * in one temporary folder per test. The constructor writes the resources and starts the cloud, and
 * Boot then ends the previous run, clears the state held in statics, installs a phone and loads
 * the Home scene. The cloud, the phone folder and the world live on from one Boot to the next, so
 * a second Boot acts as a restart of the app on the same device. Nothing moves by itself
 * afterwards: a test must step frames for requests and answers to be handled.
 */
#include "cloud_fixture.h"

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "cloud/analytics/analytics_manager.h"
#include "cloud/register.h"
#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/android_keycain_manager.h"
#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/keychain_manager.h"
#include "device/localization_info.h"
#include "engine/scene/registry.h"
#include "engine/scene/resources.h"
#include "engine/storage/preferences.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"
#include "shell/register.h"

namespace test {
namespace {

// The stream is a temporary, so the file is closed by the end of the statement and can be read
// right after the call.
void WriteFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

constexpr const char* kServices = R"({"objects": [
    {"name": "Settings", "components": [{"type": "ZeluCore::SettingsManager", "_settings": "Settings/Game"}]},
    {"name": "Siblings", "components": [{"type": "ZeluCore::AndroidRudeVivozOnDeviceGetter"}]},
    {"name": "AndroidKeycainManager", "components": [{"type": "ZeluCore::AndroidKeycainManager"}]},
    {"name": "Cloud", "components": [{"type": "ZeluCore::ZeluCloud::ZeluCloudManager", "useCloudGameData": true,
                                      "gameDataVersion": 3}]},
    {"name": "GameMode", "components": [{"type": "ZeluCore::ZeluGameMode::ZeluGameModeManager"}]},
    {"name": "Analytics", "components": [{"type": "ZeluCore::Analytics::AnalyticsManager"}]}
]})";

}  // namespace

// The random suffix keeps tests that run at the same time out of each other's folders. Resources
// are written and set as the root here because Boot loads its scene from them.
CloudTest::CloudTest() {
    std::random_device entropy;
    root_ = std::filesystem::temp_directory_path() / ("zelu-cloud-test-" + std::to_string(entropy()));
    phone_ = root_ / "phone";
    WriteFile(root_ / "resources/Scenes/Home.scene", kServices);
    WriteFile(root_ / "resources/Scenes/Select.scene", R"({"objects": []})");
    WriteFile(root_ / "resources/Settings/Game.template",
              R"({"name": "GameSettings", "components": [{"type": "ZeluCore::GameSettings", "gameId": 7,
                  "bundleVersionCode": 12, "androidIdentifier": "com.zelu.pizza"}]})");
    engine::Resources::SetRoot(root_ / "resources");
    cloud = std::make_unique<zelu_cloud::LocalCloud>(zelu_cloud::LocalCloud::Options{
        .secrets = {"K3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK3yK", std::string(128, 'a')}});
    std::string error;
    // Fatal assertions need a function that returns void, so a constructor can only record a plain
    // failure; the test body still runs after it.
    if (!cloud->Start(error)) ADD_FAILURE() << error;
}

// The services end first, while the world, the phone and the cloud they use still exist. The
// folder goes last, and the error code overload keeps a failed removal from throwing out of a
// destructor.
CloudTest::~CloudTest() {
    Shutdown();
    world_.reset();
    cloud.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void CloudTest::Boot(bool online) {
    Shutdown();
    using namespace ZeluCore;
    // These statics outlive the scene's objects; without the resets a restarted app would still
    // see values the previous run held in memory instead of reading them from the phone folder.
    ZeluCloud::User::Reset();
    ZeluCloud::CloudAltData::ClearCache();
    KeychainManager::ClearCache();
    LocalizationInfo::OnGameResume();
    ZeluCloud::ZeluCloudManager::settings = {};
    if (online) {
        // The key and passphrase are taken from the running cloud, so both sides agree.
        // timeoutSeconds is read here, so a test has to change it before Boot.
        ZeluCloud::ZeluCloudManager::settings = {.host = cloud->BaseUrl(),
                                                 .environment = ZeluCloud::EnvType::Prod,
                                                 .apiKey = cloud->ClientSettings()["apiKey"],
                                                 .publicPassphrase = cloud->ClientSettings()["publicPassphrase"],
                                                 .timeoutSeconds = timeoutSeconds};
    }
    phone::desktop::DesktopPhone::Options options;
    options.folder = phone_;
    options.explicitFolder = true;
    options.self.packageId = "com.zelu.pizza";
    phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    // The world is made by the first Boot and reused by later ones.
    if (!world_) {
        world_ = std::make_unique<engine::World>(engine::World::Options{.calendar_start_ms = 1'700'000'000'000});
    }
    // Types are registered before the load, since the scene file names its components by these
    // strings.
    ZeluCore::RegisterShellTypes();
    engine::Registry::Add<ZeluCore::AndroidRudeVivozOnDeviceGetter>("ZeluCore::AndroidRudeVivozOnDeviceGetter");
    engine::Registry::Add<ZeluCore::AndroidKeycainManager>("ZeluCore::AndroidKeycainManager");
    ZeluCore::ZeluCloud::RegisterTypes();
    world_->scenes().SetBuildList({"Scenes/Home", "Scenes/Select"});
    world_->scenes().Load("Home");
    world_->Step();
}

// Does nothing without a world or a phone, so the destructor and Boot may call it after a test has
// already done so. The world stays; its objects and the phone go.
void CloudTest::Shutdown() {
    if (!world_ || !phone::Exists()) return;
    // The services go as they do when the app ends: each one's destruction step runs.
    for (engine::Scene* scene : world_->scenes().loaded()) {
        for (const auto& root : scene->roots()) engine::Destroy(*root);
    }
    // Destruction comes before the flush, so a preference written while a service ends is still
    // saved, and both come before the phone is removed.
    world_->DestroyPending();
    phone::Current().preferences().Flush();
    phone::SetCurrent(nullptr);
}

// The condition is tested before the clock, so one that already holds returns true without a
// frame. The limit is real time, not game time, and the short sleep gives the cloud and the
// network a chance to answer between frames.
bool CloudTest::StepUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world_->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CloudTest::Steps(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step();
}

int CloudTest::Count(const std::string& op) const {
    int count = 0;
    // The comparison adds 0 or 1, so "a" in {a, b, a} counts 2.
    for (const auto& name : Ops()) count += name == op;
    return count;
}

// Gives an empty path while the folder does not exist, which EventFiles relies on: iterating a
// missing folder would throw.
std::filesystem::path CloudTest::ItemsFolder() const {
    const auto folder = phone_ / "apps/com.zelu.pizza/files/ZeluCore_Analytics_1/Items";
    return std::filesystem::exists(folder) ? folder : std::filesystem::path();
}

std::vector<std::string> CloudTest::EventFiles() const {
    std::vector<std::string> names;
    const auto items = ItemsFolder();
    if (items.empty()) return names;
    // Events lie two levels down, as Items/folder/file; names that start with a dot are not
    // counted as events.
    for (const auto& guid : std::filesystem::directory_iterator(items)) {
        for (const auto& file : std::filesystem::directory_iterator(guid.path())) {
            const auto name = file.path().filename().string();
            if (!name.starts_with('.')) names.push_back(name);
        }
    }
    return names;
}

}  // namespace test
