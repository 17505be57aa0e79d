#pragma once

#include <filesystem>

namespace app {

/// Reads every scene and template of a baked resource tree with the game's classes registered, logging each fault
/// (an unknown class, field, method or reference; a missing picture, clip or template) under its file's name.
/// Returns how many files had a fault, or -1 when `root` is not a resource tree. Needs a world to exist.
int CheckResources(const std::filesystem::path& root);

}  // namespace app
