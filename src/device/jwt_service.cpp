/*
 * Builds and reads HS256 tokens as plain text operations with no stored state. GenerateToken
 * encodes header and payload, signs the joined text and appends the signature; Decode splits at
 * the dots, decodes the second part and, when asked, recomputes the signature over the first two
 * parts. The header is never read back, so the algorithm it names has no effect on how a token is
 * checked.
 */
#include "device/jwt_service.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/storage/record.h"

namespace ZeluCore {

// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace
// that encloses JWTService.
void to_json(engine::Json& json, const JWTService::Header& header) {
    json = engine::Json{{"typ", header.typ}, {"alg", header.alg}};
}

namespace {

/// Compares in time that depends only on the lengths, so that a forger learns nothing from timing.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Collects the differing bits of all bytes instead of leaving at the first mismatch, which
    // would make the time depend on the content.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

std::string Signature(std::string_view signedPart, std::string_view secret) {
    return engine::hash::Base64UrlEncode(engine::hash::HmacSha256(secret, signedPart));
}

/// base64url as tokens carry it: the URL alphabet, padding optional (standard characters pass as they are).
std::optional<std::string> Base64Decode(std::string_view encoded) {
    std::string standard(encoded);
    for (char& c : standard) {
        if (c == '_') c = '/';
        if (c == '-') c = '+';
    }
    // Restores the padding to a multiple of four: "eyI" has three characters and becomes "eyI=",
    // while two left over get "==".
    if (standard.size() % 4 == 2) standard += "==";
    if (standard.size() % 4 == 3) standard += "=";
    return engine::hash::Base64Decode(standard);
}

}  // namespace

std::string JWTService::GenerateToken(const std::optional<std::string>& payload,
                                      const std::optional<std::string>& secret) {
    if (!payload) {
        engine::log::Error("payload is null!");
        return "PAYLOAD_ERROR";
    }
    if (!secret || secret->empty()) {
        engine::log::Error("secret is null or empty!");
        return "SECRET_ERROR";
    }
    const std::string signedPart = engine::hash::Base64UrlEncode(engine::storage::WriteRecord(Header{})) + "." +
                                   engine::hash::Base64UrlEncode(*payload);
    return signedPart + "." + Signature(signedPart, *secret);
}

std::optional<std::string> JWTService::Decode(std::string_view token, const std::optional<std::string>& secret,
                                              bool verify) {
    const auto fail = [](const std::string& why) {
        engine::log::Error("Invalid token specified: " + why);
        return std::optional<std::string>();
    };
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto dot = token.find('.', start);
        parts.push_back(token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3) return fail("the token has fewer than three parts");
    auto payload = Base64Decode(parts[1]);
    if (!payload) return fail("the payload is not base64url");
    // Without `verify` neither the secret nor the third part is looked at, so the returned payload
    // proves nothing about who wrote it.
    if (verify) {
        // An empty key would let anyone sign; the token itself stays out of the log.
        if (!secret || secret->empty()) return fail("secret is null!");
        const auto signature = Base64Decode(parts[2]);
        if (!signature) return fail("the signature is not base64url");
        // Uses the encoded parts exactly as received; encoding the payload again could give
        // different text and so a different signature.
        const std::string signedPart = std::string(parts[0]) + "." + std::string(parts[1]);
        if (!SameBytes(*signature, engine::hash::HmacSha256(*secret, signedPart))) {
            return fail("Signature verification failed!");
        }
    }
    return payload;
}

}  // namespace ZeluCore
