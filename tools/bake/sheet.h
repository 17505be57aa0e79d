#pragma once

#include <filesystem>
#include <vector>

namespace bake {

/// Lays out the PNG pictures found in `inputs` (files, or folders searched through) on one PNG, each scaled to
/// fit a cell over a checkerboard, with its resource path under it (relative to the resource tree it is in, or
/// else to the folder given). Returns how many pictures it placed; throws a std::runtime_error when there are none
/// or the sheet cannot be written.
int MakeContactSheet(const std::filesystem::path& sheet, const std::vector<std::filesystem::path>& inputs);

}  // namespace bake
