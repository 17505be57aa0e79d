#pragma once

#include <filesystem>
#include <string_view>

namespace test {

/// A resource tree of the baked resources whose build list is one showcase scene, `scene` (the text of a scene
/// file), in a fresh temporary folder named after `name`; the caller removes it.
std::filesystem::path ShowcaseResources(std::string_view name, std::string_view scene);

}  // namespace test
