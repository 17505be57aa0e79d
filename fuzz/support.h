#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Keeps the log off standard error: bad input is logged on every run, and the lines would drown the fuzzer's own
/// report. Call once, from LLVMFuzzerInitialize.
void Quiet();

/// A fresh, empty folder of this process under the temporary folder, removed at exit.
const std::filesystem::path& Scratch();

}  // namespace fuzz
