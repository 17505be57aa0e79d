// Links that open the game carry a signed token whose payload names the content to show. The input is read as a
// token, and as a payload that is signed, verified and read as a link's content.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "device/deep_link_manager.h"
#include "device/jwt_service.h"
#include "engine/storage/record.h"
#include "support.h"

namespace ZeluCore::DeepLink {
// The link content's converters, defined beside the manager.
void to_json(engine::Json& json, const DeepLinkManager::Data& data);
void from_json(const engine::Json& json, DeepLinkManager::Data& data);
}  // namespace ZeluCore::DeepLink

using ZeluCore::JWTService;
using ZeluCore::DeepLink::DeepLinkManager;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    const std::string secret = "a passphrase";

    // As a token: checked or not, it must never be trusted under a secret it was not signed with.
    JWTService::Decode(text, std::nullopt, false);
    if (JWTService::Decode(text, secret, true) && text.find('.') == std::string_view::npos) std::abort();

    // As a payload: what is signed comes back unchanged.
    const std::string payload(text);
    const std::string token = JWTService::GenerateToken(payload, secret);
    const auto decoded = JWTService::Decode(token, secret, true);
    if (!decoded || *decoded != payload) std::abort();
    if (JWTService::Decode(token, "another passphrase", true)) std::abort();

    // And as a link's content, which must survive being written and read again.
    if (const auto content = engine::storage::ReadRecord<DeepLinkManager::Data>(payload)) {
        const auto again = engine::storage::ReadRecord<DeepLinkManager::Data>(engine::storage::WriteRecord(*content));
        if (!again || again->gameId != content->gameId || again->appContentData != content->appContentData) {
            std::abort();
        }
    }
    return 0;
}
