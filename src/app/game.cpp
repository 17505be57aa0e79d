#include "app/game.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/types.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "phone/desktop/desktop_phone.h"

namespace app {
namespace {

constexpr const char* kBuildList = "Scenes/build.json";
constexpr const char* kSceneExtension = ".scene";
constexpr const char* kPackageId = "com.zelu.pizza";

}  // namespace

std::vector<std::string> ReadBuildList(const std::filesystem::path& resources, std::string& error) {
    const auto file = resources / kBuildList;
    const auto missing = [&](const std::string& why) {
        error = "missing resources: " + why + " (build the game first, or reinstall it)";
        return std::vector<std::string>{};
    };
    std::ifstream stream(file);
    if (!stream) return missing(file.string() + " is not there");
    std::stringstream text;
    text << stream.rdbuf();
    const auto list = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!list.is_array() || list.empty()) return missing(file.string() + " is not a list of scenes");
    std::vector<std::string> paths;
    for (const auto& entry : list) {
        if (!entry.is_string()) return missing(file.string() + " holds something other than scene paths");
        const std::string path = entry.get<std::string>();
        if (!std::filesystem::is_regular_file(resources / (path + kSceneExtension))) {
            return missing("the scene " + path + " named in " + file.string() + " is not there");
        }
        paths.push_back(path);
    }
    return paths;
}

std::unique_ptr<Game> Game::Start(engine::Host& host, const Options& options, const std::filesystem::path& resources,
                                  std::string& error) {
    std::unique_ptr<Game> game(new Game(host));
    game->device_ = options.device.empty() ? DefaultDeviceFolder() : options.device;
    if (!PrepareDeviceFolder(game->device_, error)) return nullptr;
    auto build_list = ReadBuildList(resources, error);
    if (build_list.empty()) return nullptr;

    if (!phone::Exists()) {
        phone::desktop::DesktopPhone::Options phoneOptions;
        phoneOptions.folder = game->device_;
        phoneOptions.explicitFolder = !options.device.empty();
        phoneOptions.self.packageId = kPackageId;
        phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(phoneOptions)));
    }

    engine::Resources::SetRoot(resources);
    RegisterTypes();
    engine::World& world = host.world();
    world.scenes().SetBuildList(std::move(build_list));
    world.scenes().Load(0);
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
}

void Game::OpenLink(const std::string& url) {
    engine::log::Info("link: " + url);
    linkOpened(url);
}

}  // namespace app
