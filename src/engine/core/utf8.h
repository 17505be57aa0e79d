#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// One code point from `text` at `at`, which moves past it; a malformed sequence gives U+FFFD.
char32_t Decode(std::string_view text, std::size_t& at);
/// Appends the code point's UTF-8 bytes.
void Append(std::string& text, char32_t code);
/// The text with every malformed sequence replaced by U+FFFD.
std::string Repair(std::string_view text);

}  // namespace engine::utf8
