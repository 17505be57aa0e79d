#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe writes. Byte strings are held in std::string. Safe from any thread; nothing logs.
namespace engine::storage {

/// Replaces the file at `path` with `bytes` so that a reader or a crash sees either the old file or the new one,
/// never a part: the bytes go to a temporary file in the same folder, reach the disk, and are renamed over the
/// path. The folder must exist. On failure the old file is untouched, no temporary file is left, and `why`
/// (when given) says what failed.
bool SaveFile(const std::filesystem::path& path, std::string_view bytes, std::string* why = nullptr);

/// The whole file, or nothing when it is missing or unreadable (then `why` says why, when given).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace engine::storage
