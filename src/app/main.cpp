// zelu-pizza: the game in a window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/folders.h"
#include "app/game.h"
#include "app/options.h"
#include "engine/audio/audio_source.h"
#include "engine/host/host.h"

namespace {

int Fail(const std::string& error) {
    std::fprintf(stderr, "zelu-pizza: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::ParseOptions(app::Program::Game, arguments);
    if (const auto status = app::Answer(app::Program::Game, parsed)) return *status;
    app::Options options = parsed.options;
    if (const char* cloud = std::getenv("ZELU_CLOUD_SETTINGS"); cloud && *cloud) options.cloudSettings = cloud;

    std::string error;
    const auto resources = engine::ResourceRootBesideProgram(app::kResourceFolder);
    // The cheap checks first, so that a broken install says so before any window opens.
    if (app::ReadBuildList(resources, error).empty()) return Fail(error);
    if (!app::PrepareDeviceFolder(options.DeviceFolder(), error)) return Fail(error);
    // Opened again while it runs: the running copy takes the link and comes to the front.
    if (app::Game::HandToRunningCopy(options)) return 0;

    engine::HostOptions host_options;
    host_options.window.title = app::kTitle;
    host_options.pictureScreen = engine::Vec2(app::kPictureScreen);
    if (options.size) host_options.window.size = *options.size;
    host_options.window.fullscreen = options.fullscreen;
    // The game's calendar is the phone's: a parent's birth year is checked against today.
    host_options.world.calendar_start_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const auto host = engine::Host::Create(host_options, error);
    if (!host) return Fail(error);
    // The game asks for its first scenes before the window opens, so that they load while the system makes it.
    const auto game = app::Game::Start(*host, options, resources, error);
    if (!game) return Fail(error);
    if (!host->OpenWindow(error)) return Fail(error);
    host->world().Extension<engine::AudioOutput>().SetDevice(engine::audio::OpenDefault());
    while (host->RunFrame()) game->WhileInBackground();
    return 0;
}
