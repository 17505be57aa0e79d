#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/record.h"

namespace ZeluCore {

/// JSON web tokens signed with HMAC-SHA256 ("HS256"): base64url (no padding) of the header
/// {"typ":"JWT","alg":"HS256"}, of the payload text and of the signature over the first two parts, joined by ".".
/// The secret is a passphrase whose UTF-8 bytes key the HMAC. Stateless and safe from any thread; nothing throws.
class JWTService {
public:
    struct Header {
        std::string typ = "JWT";
        std::string alg = "HS256";
    };

    /// The token over a payload text (JSON the caller built). A missing payload gives "PAYLOAD_ERROR", a missing
    /// or empty secret "SECRET_ERROR", each after an error log (the payload is tested first).
    static std::string GenerateToken(const std::optional<std::string>& payload,
                                     const std::optional<std::string>& secret);

    /// The token over a plain record, written as its JSON.
    template <class T>
    requires(!std::is_convertible_v<const T&, std::optional<std::string>>) static std::string
        GenerateToken(const T& payload, const std::optional<std::string>& secret) {
        return GenerateToken(std::optional<std::string>(engine::storage::WriteRecord(payload)), secret);
    }

    /// The payload text, or nothing after the error log "Invalid token specified: " + why. With `verify` the
    /// signature must match the secret, compared in constant time; a missing or empty secret fails.
    static std::optional<std::string> Decode(std::string_view token, const std::optional<std::string>& secret,
                                             bool verify);
};

/// The framework's exception for token failures; nothing throws it.
class InvalidTokenException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ZeluCore
