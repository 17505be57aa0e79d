#pragma once

#include <optional>
#include <string>
#include <string_view>

// Digests and Base64. Inputs and byte results are byte strings held in std::string; nothing here logs.
namespace engine::hash {

enum class HexCase { Lower, Upper };

/// Hexadecimal digests of the bytes: 32, 40 and 64 digits.
std::string Md5Hex(std::string_view bytes, HexCase letters = HexCase::Lower);
std::string Sha1Hex(std::string_view bytes, HexCase letters = HexCase::Lower);
std::string Sha256Hex(std::string_view bytes, HexCase letters = HexCase::Lower);

/// The 32 raw bytes of HMAC-SHA256 of `message` under `key`.
std::string HmacSha256(std::string_view key, std::string_view message);

/// Bytes as hexadecimal digits, two per byte.
std::string Hex(std::string_view bytes, HexCase letters = HexCase::Lower);

/// Standard Base64 with padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
/// Strict: the length is a multiple of 4, only the standard alphabet, padding only at the end; otherwise nothing.
std::optional<std::string> Base64Decode(std::string_view text);

/// The URL and file name safe alphabet ('-' and '_'), without padding.
std::string Base64UrlEncode(std::string_view bytes);
/// Accepts the URL alphabet without padding; anything else gives nothing.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace engine::hash
