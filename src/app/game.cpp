#include "app/game.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/folders.h"
#include "app/types.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/game_mode.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/android_file_manager.h"
#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/deep_link_manager.h"
#include "device/file_manager.h"
#include "device/keychain_manager.h"
#include "device/localization_info.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/preferences.h"
#include "kitchen/game/theme_sprite.h"
#include "phone/desktop/desktop_phone.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/startup/loader.h"
#include "shell/utils/screen.h"

namespace app {
namespace {

constexpr const char* kPackageId = "com.zelu.pizza";
constexpr const char* kSigner = "zelu";
constexpr const char* kLinkScheme = ZELU_LINK_SCHEME;

/// This program as the phone's app: started again, on the same phone and as the same app, with a link as one more
/// argument.
phone::desktop::AppManifest SelfManifest(const std::string& package, const std::filesystem::path& device) {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> command;
    if (!error) {
        command.push_back(program.string());
        if (!device.empty()) command.insert(command.end(), {"--device", std::filesystem::absolute(device).string()});
        if (!package.empty()) command.insert(command.end(), {"--package", package});
    }
    return {.packageId = package.empty() ? kPackageId : package,
            .signer = kSigner,
            .linkSchemes = package.empty() ? std::vector<std::string>{kLinkScheme} : std::vector<std::string>{},
            .commandLine = command,
            .receivers = {ZeluCore::AndroidRudeVivozOnDeviceGetter::kDataReceiver}};
}

/// What the services of later folders do when the app comes back, in the order the resume fan-out asks.
void ResumeServices() {
    if (auto* files = ZeluCore::FileManager::instance) files->OnGameResume();
    ZeluCore::LocalizationInfo::OnGameResume();
    ZeluCore::KeychainManager::OnGameResume();
    if (auto* siblings = ZeluCore::AndroidRudeVivozOnDeviceGetter::Instance()) siblings->OnGameResume();
    if (auto* shared = ZeluCore::AndroidFileManager::Instance()) shared->OnGameResume();
    if (auto* cloud = ZeluCore::ZeluCloud::ZeluCloudManager::Instance) cloud->OnGameResume();
    if (auto* mode = ZeluCore::ZeluGameMode::ZeluGameModeManager::Instance) mode->OnGameResume();
    if (auto* analytics = ZeluCore::Analytics::AnalyticsManager::Instance) analytics->OnGameResume();
}

/// What they do when the app goes to the background, after the pause event.
void PauseServices() {
    if (auto* cloud = ZeluCore::ZeluCloud::ZeluCloudManager::Instance) cloud->OnGamePause();
    if (auto* analytics = ZeluCore::Analytics::AnalyticsManager::Instance) analytics->OnGamePause();
}

/// The cloud the installation names; offline when it names none or its settings cannot be read.
ZeluCore::ZeluCloud::CloudSettings ReadCloudSettings(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::string error;
    auto settings = ZeluCore::ZeluCloud::CloudSettings::Load(file.string(), error);
    if (!settings) {
        engine::log::Error("cloud settings: " + error + "; playing offline");
        return {};
    }
    return *settings;
}

}  // namespace

std::unique_ptr<Game> Game::Start(engine::Host& host, const Options& options, const std::filesystem::path& resources,
                                  std::string& error) {
    std::unique_ptr<Game> game(new Game(host));
    const auto device = options.DeviceFolder();
    if (!PrepareDeviceFolder(device, error)) return nullptr;
    // A full or read-only disk still plays; only what the game would keep of this run is lost.
    if (!CanWriteIn(device)) {
        engine::log::Error("the device folder " + device.string() + " cannot be written: this run keeps nothing");
    }
    auto build_list = ReadBuildList(resources, error);
    if (build_list.empty()) return nullptr;

    if (!phone::Exists()) {
        game->owns_phone_ = true;
        phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(
            phone::desktop::DesktopPhone::Options{.folder = device,
                                                  .explicitFolder = !options.device.empty(),
                                                  .self = SelfManifest(options.package, options.device),
                                                  .launchUrl = options.link.value_or("")}));
    }
    engine::Resources::SetRoot(resources);
    RegisterTypes();
    // A scene's pictures for the chef of the game and for this screen are read ahead with the rest.
    engine::SceneManager::ResolveNamesAhead([](std::string_view name) {
        return kitchen::ThemeSprite::ResolvedAhead(ZeluCore::Utils::ForScreen(std::string(name)));
    });
    ZeluCore::AppLifecycleListener::resumeServices = ResumeServices;
    ZeluCore::AppLifecycleListener::pauseServices = PauseServices;
    ZeluCore::ZeluCloud::ZeluCloudManager::settings = ReadCloudSettings(options.cloudSettings);
    game->front_hook_ = phone::Current().intents().openedAgain.Add([&host] { host.window().Raise(); });
    game->link_hook_ = game->linkOpened.Add([](const std::string& url) {
        if (auto* links = ZeluCore::DeepLink::DeepLinkManager::Instance()) links->OnDeepLinkActivated(url);
    });
    engine::World& world = host.world();
    // Preferences reach the disk within a second of a change, and at once when the app goes out of sight.
    world.AddSystem(engine::Phase::Layout, [&world] { phone::Current().preferences().Tick(world.time()); });
    game->pause_hook_ = host.pauseChanged.Add([](bool paused) {
        if (paused) phone::Current().preferences().Flush();
    });
    world.scenes().SetBuildList(std::move(build_list));
    world.scenes().Load(0);
    // The start-up scene makes the services and moves on to the first screen, which readies itself meanwhile.
    world.scenes().PrepareAhead(ZeluCore::Loader::kNextScene);
    if (options.link) {
        // Handed over once the first scene is there, as a phone does after starting the app.
        game->start_link_ =
            world.scenes().sceneLoaded.Add([self = game.get(), link = *options.link](engine::Scene&, engine::LoadMode) {
                self->host_.world().scenes().sceneLoaded.Remove(std::exchange(self->start_link_, 0));
                self->OpenLink(link);
            });
    }
    return game;
}

Game::~Game() {
    if (start_link_) host_.world().scenes().sceneLoaded.Remove(start_link_);
    linkOpened.Remove(link_hook_);
    if (phone::Exists()) phone::Current().intents().openedAgain.Remove(front_hook_);
    host_.pauseChanged.Remove(pause_hook_);
    // The game's objects end before its phone, which their destruction steps may still use; a game that comes
    // after this one in the same process starts on its own phone.
    host_.world().DestroyAll();
    if (phone::Exists()) phone::Current().preferences().Flush();
    if (owns_phone_) phone::SetCurrent(nullptr);
}

std::optional<engine::Json> Game::Preference(std::string_view key) const {
    if (!phone::Exists()) return std::nullopt;
    const auto& preferences = phone::Current().preferences();
    if (!preferences.Has(key)) return std::nullopt;
    // A key holds one kind; asking for another gives the fallback, which tells the kinds apart.
    constexpr int kNoInt = std::numeric_limits<int>::min();
    if (const int number = preferences.GetInt(key, kNoInt); number != kNoInt) return engine::Json(number);
    if (const float number = preferences.GetFloat(key, std::nanf("")); !std::isnan(number)) {
        return engine::Json(number);
    }
    return engine::Json(preferences.GetString(key));
}

bool Game::HandToRunningCopy(const Options& options) {
    const std::string package = options.package.empty() ? kPackageId : options.package;
    return phone::desktop::DesktopPhone::HandToRunningCopy(options.DeviceFolder(), package, options.link.value_or(""));
}

void Game::WhileInBackground() {
    if (host_.paused() && phone::Exists()) phone::Current().intents().Poll();
}

void Game::OpenLink(const std::string& url) {
    engine::log::Info("link: " + url);
    linkOpened(url);
}

}  // namespace app
