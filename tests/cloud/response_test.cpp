/*
 * Checks the client's rules for what it accepts, without a server: which answers count as
 * successful, which popups can be shown and which hosts may be contacted. Each test passes small
 * literal inputs straight to the type concerned and compares the outcome, along with the errors
 * logged where a case expects them.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "cloud/cloud_settings.h"
#include "cloud/response.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/jwt_service.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::JWTService;
using ZeluCore::ZeluCloud::ClientMessage;
using ZeluCore::ZeluCloud::Response;
using ZeluCore::ZeluCloud::ZeluCloudManager;

// The two tokens carry the same data and differ in the passphrase they are signed with, so the
// signature alone decides between success and failure.
TEST(CloudResponse, ReadsTheHeadAndTrustsOnlyAVerifiedToken) {
    // Set before a response is built, as this is the passphrase its token is checked against.
    ZeluCloudManager::settings.publicPassphrase = "public";
    const std::string good = JWTService::GenerateToken(R"({"zelu_cloud_id":"c1"})", "public");
    const std::string forged = JWTService::GenerateToken(R"({"zelu_cloud_id":"c1"})", "someone else");
    struct Case {
        std::string body;
        bool ok;
        std::vector<std::string> errors;
    };
    // The result may be the number 1 or the string "1", and an answer without a token can still
    // succeed. Text that is not JSON logs two errors, the failed parse and then the empty data it
    // leaves behind, while "{}" logs just the second.
    const std::vector<Case> cases = {
        {R"({"result":1,"status":"200","message":"OK"})", true, {}},
        {R"({"result":"1","status":"200","message":"OK","jwt":")" + good + R"("})", true, {}},
        {R"({"result":"1","status":"200","message":"OK","jwt":")" + forged + R"("})",
         false,
         {"Signature verification failed!", "failed verification"}},
        {R"({"result":"0","status":"500","message":"SERVER_ERROR"})", false, {}},
        {"", false, {"responseText is null or empry!"}},
        {"{}", false, {"data is empty!"}},
        {"<html>", false, {"Failed to get response data!", "data is empty!"}},
    };
    for (const auto& test : cases) {
        for (const auto& error : test.errors) ExpectError(error);
        const Response response(test.body);
        EXPECT_EQ(response.IsResultOk(), test.ok) << test.body;
        // Picks out the one case with the good token; the forged one has another signature and so
        // does not match.
        if (test.body.find(good) != std::string::npos) {
            EXPECT_EQ(response.GetStringFromJWTData("zelu_cloud_id"), "c1");
        }
    }
}

TEST(CloudResponse, APopupNeedsATitleADescriptionAndAButton) {
    const auto message = [](const char* popup) { return ClientMessage(nlohmann::ordered_json::parse(popup)); };
    // This popup has no button text, so it is refused although its title and description are
    // there.
    EXPECT_FALSE(message(R"({"popup":{"title":"Hi","description":"There"}})").TryShowPopup());
    const auto shown = message(R"({"popup":{"title":"Hi","description":"There","cta":"OK","isForcedMessage":"1"},
                                   "fields":{"a":"1","b":" "}})");
    ASSERT_TRUE(shown.popup);
    // The flag arrives as the string "1" and reads as true, while the absent showLogo reads as
    // false. Field "b" holds just a space and is dropped.
    EXPECT_TRUE(shown.popup->isForcedMessage);
    EXPECT_FALSE(shown.popup->showLogo);
    EXPECT_EQ(shown.fields, (std::map<std::string, std::string>{{"a", "1"}}));
    EXPECT_TRUE(shown.TryShowPopup());
}

TEST(CloudSettings, PlainHttpGoesOnlyToLoopback) {
    using ZeluCore::ZeluCloud::CloudSettings;
    const std::vector<std::pair<std::string, bool>> hosts = {
        {"https://cloud.example/cloud/v2/prod/", true},
        {"http://127.0.0.1:8080/cloud/v2/prod/", true},
        {"http://localhost/cloud/", true},
        {"http://[::1]:9/cloud/", true},
        {"http://cloud.example/cloud/", false},
        {"http://127.0.0.1.example/", false},
        {"http://127.0.0.1@cloud.example/", false},
        {"http://localhost.example/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
    };
    for (const auto& [host, allowed] : hosts) {
        std::string why;
        EXPECT_EQ(CloudSettings::IsHostAllowed(host, why), allowed) << host;
    }
}

}  // namespace
}  // namespace test
