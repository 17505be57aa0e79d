/*
 * Makes and checks three-part HS256 tokens with OpenSSL. Sign encodes the header and payload,
 * signs that encoded text and appends the encoded MAC; Verify splits the token, computes the MAC
 * again over the text as received and decodes the payload only after a match. Peek shares the
 * splitting and decoding but skips the check, so its result proves nothing about the signer.
 */
#include "cloud/token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace zelu_cloud::token {
namespace {

// Verify searches for "HS256" with its quotes, so a change of this spelling must be made there as
// well.
constexpr std::string_view kHeader = R"({"typ":"JWT","alg":"HS256"})";

// Three bytes become four characters, plus one place for the zero that EVP_EncodeBlock appends. A
// 32-byte MAC needs 4 * 11 + 1 = 45 places, encodes to 44 characters, and is 43 long once its one
// '=' is dropped.
std::string Base64Url(std::string_view bytes) {
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    std::string text(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') {
            c = '+';
        } else if (c == '_') {
            // The standard alphabet's own '+', '/' and '=' are refused, so that only the unpadded
            // URL form gets through.
            c = '/';
        } else if (c == '+' || c == '/' || c == '=') {
            return std::nullopt;
        }
    }
    // A single left-over character carries six bits, too few for a byte, so no encoding has this
    // length.
    if (standard.size() % 4 == 1) return std::nullopt;
    const std::size_t padding = (4 - standard.size() % 4) % 4;
    standard.append(padding, '=');
    std::vector<unsigned char> out(standard.size() / 4 * 3 + 1);
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(standard.data()),
                                       static_cast<int>(standard.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes, so they are taken off again: 43 characters
    // get one '=', decode to 33 bytes and give back 32.
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length) - padding);
}

// Returns the 32 raw bytes of the MAC, not hexadecimal; callers encode or compare them as they
// are.
std::string Mac(std::string_view message, std::string_view secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length);
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

struct Parts {
    std::string_view header, payload, signature;
};

// Takes exactly two dots, though a part may be empty. The parts are views into `token`, which must
// outlive them.
std::optional<Parts> Split(std::string_view token) {
    const auto first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
    return Parts{token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

}  // namespace

std::string Sign(std::string_view payload, std::string_view secret) {
    const std::string signing = Base64Url(kHeader) + "." + Base64Url(payload);
    return signing + "." + Base64Url(Mac(signing, secret));
}

std::optional<std::string> Verify(std::string_view token, std::string_view secret) {
    const auto parts = Split(token);
    if (!parts || secret.empty()) return std::nullopt;
    const auto header = FromBase64Url(parts->header);
    if (!header || header->find("\"HS256\"") == std::string::npos) return std::nullopt;
    const auto signature = FromBase64Url(parts->signature);
    // The signed text is the token up to its second dot, taken as received and not encoded anew.
    // With a header of 4 characters and a payload of 6, that is the first 4 + 1 + 6 = 11.
    const std::string expected = Mac(token.substr(0, parts->header.size() + 1 + parts->payload.size()), secret);
    if (!signature || !SameSecret(*signature, expected)) return std::nullopt;
    return FromBase64Url(parts->payload);
}

std::optional<std::string> Peek(std::string_view token) {
    const auto parts = Split(token);
    if (!parts) return std::nullopt;
    return FromBase64Url(parts->payload);
}

// Gives two digits per byte, high half first: 0xA7 becomes "a7", and 16 bytes make 32 characters.
// `bytes` must not be negative.
std::string RandomHex(int bytes) {
    std::vector<unsigned char> random(static_cast<std::size_t>(bytes));
    if (RAND_bytes(random.data(), bytes) != 1) throw std::runtime_error("no random bytes");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : random) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Different lengths answer at once, which also keeps the comparison from reading past the shorter
// text.
bool SameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zelu_cloud::token
