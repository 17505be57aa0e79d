// zelu-drive: the app with no display on simulated time, scripted through standard input and output.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "app/folders.h"
#include "drive/driver.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::ParseOptions(app::Program::Driver, arguments);
    if (const auto status = app::Answer(app::Program::Driver, parsed)) return *status;
    // No sound card is wanted either: the game falls back to silence.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    const auto driver =
        drive::Driver::Open(parsed.options, engine::ResourceRootBesideProgram(app::kResourceFolder), error);
    if (!driver) {
        std::fprintf(stderr, "zelu-drive: %s\n", error.c_str());
        return 1;
    }
    drive::Serve(*driver, std::cin, std::cout);
    return 0;
}
