/*
 * Checks the files the app needs before it starts: the list of scenes and the folder that stands
 * for the phone. Failures come back as a plain result with one line of text for the user, and an
 * empty scene list is itself the sign of failure.
 */
#include "app/folders.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace app {
namespace {

constexpr const char* kBuildList = "Scenes/build.json";
constexpr const char* kSceneExtension = ".scene";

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
    // With exceptions off, bad JSON gives a discarded value, which is no array and so ends in the
    // same message as a wrong type.
    const auto list = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!list.is_array() || list.empty()) return missing(file.string() + " is not a list of scenes");
    std::vector<std::string> paths;
    for (const auto& entry : list) {
        if (!entry.is_string()) return missing(file.string() + " holds something other than scene paths");
        const std::string path = entry.get<std::string>();
        // Entries carry no extension: "Scenes/Start" is looked up as Scenes/Start.scene under the
        // resources. One absent scene refuses the whole list.
        if (!std::filesystem::is_regular_file(resources / (path + kSceneExtension))) {
            return missing("the scene " + path + " named in " + file.string() + " is not there");
        }
        paths.push_back(path);
    }
    return paths;
}

bool PrepareDeviceFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    // The error code decides, since create_directories also returns false when the folder is
    // already there.
    if (failure) {
        error = "cannot make the device folder " + folder.string() + ": " + failure.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder)) {
        error = "the device folder " + folder.string() + " is not a folder";
        return false;
    }
    return true;
}

bool CanWriteIn(const std::filesystem::path& folder) {
    const auto probe = folder / (".write-test-" + std::to_string(std::random_device{}()));
    // The flush pushes the bytes out before the stream's state is read, so a failed write counts
    // and not just a failed open. The stream closes at the end of this statement, before the probe
    // is removed.
    const bool written = static_cast<bool>(std::ofstream(probe) << "ok" << std::flush);
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

}  // namespace app
