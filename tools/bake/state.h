#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace bake {

/// The tool's version: its name and a hash of its own program file, so that a rebuilt tool re-bakes everything.
const std::string& ToolVersion();

/// A stable 64-bit hash of everything an output is made from, as 16 hex digits.
class Fingerprint {
public:
    Fingerprint& Add(std::string_view bytes);
    std::string Hex() const;

private:
    unsigned long long _value = 14695981039346656037ull;
};

/// What each output of a resource tree was made from: output path (relative to the tree) -> fingerprint.
/// Kept in the tree as a hidden file; a missing or unreadable file is an empty state.
class State {
public:
    static constexpr std::string_view kFileName = ".bake-state.json";

    static State Load(const std::filesystem::path& tree);
    void Save(const std::filesystem::path& tree) const;

    std::map<std::string, std::string> outputs;
};

/// Writes `bytes` to `path` through a temporary file and a rename, creating folders as needed.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// The whole file as text; throws a std::runtime_error naming the file when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace bake
