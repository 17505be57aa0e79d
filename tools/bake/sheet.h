#pragma once

#include <filesystem>
#include <vector>

namespace bake {

/// Lays out the PNG pictures found in `inputs` (files, or folders searched through) on one PNG, each scaled to
/// fit a cell over a checkerboard, with its name under it: for a file found in a folder, its resource path
/// relative to that folder. Returns how many pictures it placed; throws a std::runtime_error when there are none
/// or the sheet cannot be written.
int MakeContactSheet(const std::filesystem::path& sheet, const std::vector<std::filesystem::path>& inputs);

}  // namespace bake
