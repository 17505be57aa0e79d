#pragma once

#include <optional>
#include <string>
#include <string_view>

// The local cloud's own HS256 tokens, written apart from the game's so that each side checks the other.
namespace zelu_cloud::token {

/// header.payload.signature, each part base64url without padding, signed with HMAC-SHA256 under `secret`.
std::string Sign(std::string_view payload, std::string_view secret);
/// The payload when the signature matches `secret`; nothing otherwise.
std::optional<std::string> Verify(std::string_view token, std::string_view secret);
/// The payload without checking anything: only to find out who claims to have signed.
std::optional<std::string> Peek(std::string_view token);
/// `bytes` random bytes as lower-case hexadecimal.
std::string RandomHex(int bytes);
/// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace zelu_cloud::token
