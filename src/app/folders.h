#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The folder of the baked resources beside the programs (`share/<folder>`), built or installed.
inline constexpr std::string_view kResourceFolder = "zelu-pizza";

/// The scene paths of the build list in the resource tree (`Scenes/build.json`, a JSON list of scene paths); empty
/// with one line in `error` when it is missing, unreadable, names no scene, or names one that is not there.
std::vector<std::string> ReadBuildList(const std::filesystem::path& resources, std::string& error);

/// Makes the phone's folder if needed; false with one line in `error` when it cannot be made or is no folder.
bool PrepareDeviceFolder(const std::filesystem::path& folder, std::string& error);

/// Whether a file can be written in `folder` now; a full or read-only disk says no.
bool CanWriteIn(const std::filesystem::path& folder);

}  // namespace app
