/*
 * Checks that tokens are signed and decoded correctly. Generated signatures are compared with
 * those of the openssl command, inputs that cannot be signed must give fixed error strings, and
 * Decode is tried with its signature check on and off. The fixture's root() folder holds the
 * message file that openssl reads. An expected error is announced with ExpectError before the call
 * that logs it.
 */
#include "device/jwt_service.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/hash.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ZeluCore::JWTService;

/// base64url of HMAC-SHA256 as the openssl command line computes it.
std::string OpensslSignature(const std::filesystem::path& folder, const std::string& message,
                             const std::string& secret) {
    const auto file = folder / "message";
    std::ofstream(file, std::ios::binary) << message;
    // The key is passed as hex, so spaces, quotes or non-ASCII bytes in a secret cannot disturb
    // the shell command. With -binary openssl prints the raw digest, which is then encoded the way
    // the token's last part is.
    const std::string command = "openssl dgst -sha256 -mac HMAC -macopt 'hexkey:" + engine::hash::Hex(secret) +
                                "' -binary '" + file.string() + "'";
    std::string digest;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    char buffer[64];
    // Appending by count, not as a C string, keeps zero bytes inside the digest. fread gives 0 at
    // the end of the output, which ends the loop.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) digest.append(buffer, got);
    ::pclose(pipe);
    return engine::hash::Base64UrlEncode(digest);
}

class Tokens : public WorldTest {};

TEST_F(Tokens, AgreeWithAnIndependentImplementation) {
    struct Case {
        std::string payload, secret;
    };
    const Case cases[] = {
        {R"({"gameId":12,"zelucoreVersion":92})", "passphrase"},
        {"{\"a\":\"\xC3\xA9t\xC3\xA9\"}", "p\xC3\xA4ss \xE2\x9C\x93"},  // UTF-8 in both
        {"x", std::string(100, 'k')},                                   // a key longer than a block
    };
    for (const auto& [payload, secret] : cases) {
        const std::string token = JWTService::GenerateToken(payload, secret);
        // For "a.b.c" first is 1 and second is 3, so substr(0, 3) is the signed "a.b" and
        // substr(4) the signature "c". Equal positions would mean fewer than two dots.
        const auto first = token.find('.'), second = token.rfind('.');
        ASSERT_NE(first, second) << token;
        EXPECT_EQ(token.substr(0, first), "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9");  // {"typ":"JWT","alg":"HS256"}
        EXPECT_EQ(token.find('='), std::string::npos) << "no padding: " << token;
        EXPECT_EQ(token.substr(second + 1), OpensslSignature(root(), token.substr(0, second), secret)) << payload;
        EXPECT_EQ(JWTService::Decode(token, secret, true), payload);
    }
}

TEST_F(Tokens, RefuseToMakeOrTrustWhatTheyCannotSign) {
    ExpectError("payload is null!");
    EXPECT_EQ(JWTService::GenerateToken(std::nullopt, std::string()), "PAYLOAD_ERROR");
    ExpectError("secret is null or empty!");
    EXPECT_EQ(JWTService::GenerateToken(std::string("{}"), std::string()), "SECRET_ERROR");

    // A token signed with an empty key must not pass as verified.
    const std::string part = "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9." + engine::hash::Base64UrlEncode("{}");
    // This signature is correct for an empty key, so comparing signatures alone would accept it.
    // Decode has to turn down the secret itself, whether it is empty or absent.
    const std::string unsigned_token = part + "." + engine::hash::Base64UrlEncode(engine::hash::HmacSha256("", part));
    ExpectError("Invalid token specified: secret is null!");
    EXPECT_EQ(JWTService::Decode(unsigned_token, std::string(), true), std::nullopt);
    ExpectError("Invalid token specified: secret is null!");
    EXPECT_EQ(JWTService::Decode(unsigned_token, std::nullopt, true), std::nullopt);
}

TEST_F(Tokens, DecodeChecksTheSignatureOnlyWhenAsked) {
    const std::string token = JWTService::GenerateToken(std::string(R"({"n":1})"), std::string("right"));
    EXPECT_EQ(JWTService::Decode(token, std::string("wrong"), false), R"({"n":1})");
    ExpectError("Invalid token specified: Signature verification failed!");
    EXPECT_EQ(JWTService::Decode(token, std::string("wrong"), true), std::nullopt);

    // Cutting at the last dot leaves header and payload without a signature. Decode refuses that
    // even with the check off, so three parts are needed either way.
    const std::string two_parts = token.substr(0, token.rfind('.'));
    ExpectError("Invalid token specified: ");
    EXPECT_EQ(JWTService::Decode(two_parts, std::string("right"), false), std::nullopt);
    for (const auto& error : LoggedErrors()) {
        EXPECT_EQ(error.find(two_parts), std::string::npos) << "the token stays out of the log: " << error;
    }
}

struct Payload {
    int n = 7;
    std::string name = "pizza";
};
void to_json(engine::Json& json, const Payload& payload) {
    json = engine::Json{{"n", payload.n}, {"name", payload.name}};
}

TEST_F(Tokens, ARecordIsSignedAsItsJson) {
    const std::string token = JWTService::GenerateToken(Payload{}, std::string("key"));
    // The string has no spaces and puts n before name, as the record's JSON does. Other spacing or
    // order would change the signed bytes and so the token.
    EXPECT_EQ(token, JWTService::GenerateToken(std::string(R"({"n":7,"name":"pizza"})"), std::string("key")));
}

}  // namespace
}  // namespace test
