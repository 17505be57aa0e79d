#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace test {

/// Calls `line` with every line of every .h and .cpp file under `folder` (its path, its number from 1 and its text);
/// answers how many files it read.
int ForEachSourceLine(const std::filesystem::path& folder,
                      const std::function<void(const std::filesystem::path&, int, const std::string&)>& line);

}  // namespace test
