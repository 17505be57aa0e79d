/*
 * Computes digests, an HMAC and Base64 with OpenSSL, carrying binary results in std::string. The
 * hex digest functions run one shared helper and pass its raw bytes through Hex. The URL form of
 * Base64 is built on the standard form, with letters and padding translated on the way out or in.
 * A digest or HMAC that OpenSSL refuses comes back as an empty string, while text that doesn't
 * decode comes back as no value.
 */
#include "engine/core/hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>

namespace engine::hash {
namespace {

constexpr std::size_t kPadding = 2;  // at most two '=' end a Base64 text

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, kind, nullptr) != 1) return {};
    return {reinterpret_cast<const char*>(out.data()), size};
}

bool IsStandardLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Hex(std::string_view bytes, HexCase letters) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE9 is negative and would index before the digits;
        // as unsigned it gives 14 and 9, "e9".
        const auto byte = static_cast<unsigned char>(c);
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

std::string Md5Hex(std::string_view bytes, HexCase letters) {
    return Hex(Digest(EVP_md5(), bytes), letters);
}

std::string Sha1Hex(std::string_view bytes, HexCase letters) {
    return Hex(Digest(EVP_sha1(), bytes), letters);
}

std::string Sha256Hex(std::string_view bytes, HexCase letters) {
    return Hex(Digest(EVP_sha256(), bytes), letters);
}

std::string HmacSha256(std::string_view key, std::string_view message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int size = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(message.data());
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data, message.size(), out.data(), &size) ==
        nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(out.data()), size};
}

std::string Base64Encode(std::string_view bytes) {
    // Four letters for every three bytes begun: 4 bytes need 4 * ((4 + 2) / 3) = 8. The encoder
    // also writes a closing NUL, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int size =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(size));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // The library's decoder skips white space and tolerates stray padding, so the form is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    // When nothing is found the search gives npos, and npos + 1 wraps round to 0.
    const std::size_t body = text.find_last_not_of('=') + 1;  // 0 when the text is empty or all padding
    const std::size_t padding = text.size() - body;
    if (padding > kPadding || (body == 0 && !text.empty())) return std::nullopt;
    // An '=' with a letter after it lies within the body and fails here, so "ab=c" is refused.
    if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(body), IsStandardLetter)) {
        return std::nullopt;
    }
    std::string bytes(3 * (text.size() / 4), '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (size < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "TQ==" gives 3 bytes, and taking off 2 leaves "M".
    bytes.resize(static_cast<std::size_t>(size) - padding);
    return bytes;
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text = Base64Encode(bytes);
    text.erase(text.find_last_not_of('=') + 1);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // '+' and '/' must be refused before the translation, after which they would look like '-' and
    // '_'. A single letter left over holds 6 bits, too few for a byte.
    if (text.find_first_of("+/=") != text.npos || text.size() % 4 == 1) return std::nullopt;
    std::string standard(text);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    // 6 letters get two '=' and 7 get one; the outer remainder turns 4 into 0, so 8 get none.
    standard.append((4 - standard.size() % 4) % 4, '=');
    return Base64Decode(standard);
}

}  // namespace engine::hash
