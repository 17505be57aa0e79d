/*
 * Follows a deep link from its signed url to the offer of its content. AddDataToUrl packs content
 * into a token, OnDeepLinkActivated takes the url, and some frames later the content goes to the
 * subscribers of a static action, provided CanUseCloud agrees. The world has to run after an
 * activation before an offer can be seen. Links that fail the signature or data checks must end
 * without an offer.
 */
#include "device/deep_link_manager.h"

#include <gmock/gmock.h>

#include "device/jwt_service.h"
#include "device/keychain_manager.h"
#include "device_fixture.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::DeepLink::AppContentData;
using ZeluCore::DeepLink::DeepLinkManager;

// Stands in for the game: it decides when the cloud is ready and records each offer with its
// frame. The hook and the action are static, so both are set up and undone here.
class DeepLinks : public DeviceTest {
protected:
    DeepLinks() {
        // Set before the services load, because loading already steps the first frame.
        DeepLinkManager::CanUseCloud = [this] { return cloudReady; };
        subscription =
            DeepLinkManager::TryUseDeepLinkContentAction.Add([this](const AppContentData& content, bool& used) {
                offered.push_back(content);
                offeredAt.push_back(world().frame());
                // Reports the content as taken; InvokeDeepLinkContentAction returns this value.
                used = true;
            });
        LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"},
                      {"AndroidKeycainManager", "ZeluCore::AndroidKeycainManager"},
                      {"DeepLinks", "ZeluCore::DeepLink::DeepLinkManager"}});
        // Stored only once the keychain service is loaded. Links are signed and verified with this
        // passphrase, so a token made with another one fails its signature check.
        ZeluCore::KeychainManager::SetString("v2_jwt_passphrase", "shared passphrase");
    }
    // Both lambdas hold this fixture's address and must be detached before it goes away.
    ~DeepLinks() override {
        DeepLinkManager::TryUseDeepLinkContentAction.Remove(subscription);
        DeepLinkManager::CanUseCloud = nullptr;
    }

    static AppContentData Content(int id) { return {AppContentData::ActionType::GoToGameplay, {id}}; }
    DeepLinkManager& links() { return *DeepLinkManager::Instance(); }

    bool cloudReady = false;
    std::vector<AppContentData> offered;
    std::vector<long> offeredAt;
    engine::Event<const AppContentData&, bool&>::Id subscription = 0;
};

TEST_F(DeepLinks, ALinkWaitsForTheCloudAndTheNewestWins) {
    const std::string first = links().AddDataToUrl("zelupizza://", Content(3));
    const std::string second = links().AddDataToUrl("zelupizza://", Content(5));
    // Only the header up to the first dot is fixed; the parts after it depend on the content and
    // passphrase.
    EXPECT_THAT(first, testing::StartsWith("zelupizza://?eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9."));
    links().OnDeepLinkActivated(first);
    // Replaces the waiting link, so only content 5 is offered later and content 3 is dropped.
    links().OnDeepLinkActivated(second);
    world().Run(30);
    EXPECT_TRUE(offered.empty()) << "nothing before the cloud session can be used";

    cloudReady = true;
    const long ready = world().frame();
    world().Run(6);
    ASSERT_THAT(offered, testing::ElementsAre(Content(5)));
    // If ready is frame 40, frame 41 sees the cloud and the offer comes in frame 44. Six frames
    // are run, so a second offer in the two after it would fail the check above.
    EXPECT_EQ(offeredAt[0] - ready, 4) << "three frames after the frame that saw the cloud ready";
    EXPECT_EQ(links().LastContent(), Content(5));
}

TEST_F(DeepLinks, AForgedOrBrokenLinkOffersNothingAndKeepsItsTokenOutOfTheLog) {
    cloudReady = true;
    // The payload is well formed and only the passphrase differs, so the signature alone has to
    // stop it.
    const std::string forged =
        "zelupizza://?" + ZeluCore::JWTService::GenerateToken(std::string(R"({"appContentData":{"actionType":1,)"
                                                                          R"("appContent":[2]}})"),
                                                              std::string("a guessed passphrase"));
    ExpectError("Signature verification failed!");
    ExpectError("OnDeepLinkActivated: json is null or empty! jwt[] url[zelupizza://]");
    links().OnDeepLinkActivated(forged);
    links().OnDeepLinkActivated("zelupizza://no-token");  // ignored without a log
    world().Run(5);
    EXPECT_TRUE(offered.empty());
    for (const auto& error : LoggedErrors()) {
        // Searches for everything after the question mark, which is the whole token.
        EXPECT_EQ(error.find(forged.substr(forged.find('?') + 1)), std::string::npos) << error;
    }
}

TEST_F(DeepLinks, ASignedLinkWithANumberPastTheIntsRangeOffersNothing) {
    cloudReady = true;
    // Each payload is properly signed, so the data check must reject it. The number out of range
    // sits in turn in the version, the action type and the second content entry; that last case
    // shows one bad entry rejects the whole link, though the 2 before it is fine.
    for (const char* payload : {R"({"zelucoreVersion":9.2e99,"appContentData":{"actionType":1,"appContent":[2]}})",
                                R"({"appContentData":{"actionType":-1e20,"appContent":[2]}})",
                                R"({"appContentData":{"actionType":1,"appContent":[2,3e30]}})"}) {
        ExpectError("OnDeepLinkActivated: Can't get data!");
        links().OnDeepLinkActivated("zelupizza://?" +
                                    ZeluCore::JWTService::GenerateToken(payload, std::string("shared passphrase")));
        world().Run(5);
    }
    EXPECT_TRUE(offered.empty());
}

TEST_F(DeepLinks, TheRunningCopyGetsALinkOverItsSocket) {
    cloudReady = true;
    InstallSibling("com.rudevivoz.other");
    phone::desktop::AppManifest self;
    self.packageId = kSelf;
    self.signer = kSigner;
    // Registers the scheme for this app, so that the other app's phone can find who opens the url.
    self.linkSchemes = {"zelupizza"};
    phone::desktop::DesktopPhone::Install(phoneFolder(), self);

    phone::desktop::DesktopPhone::Options options;
    // Both phones share one folder, which is how the second finds the running copy.
    options.folder = phoneFolder();
    options.explicitFolder = true;
    options.self.packageId = "com.rudevivoz.other";
    phone::desktop::DesktopPhone other(std::move(options));
    ASSERT_TRUE(other.intents().OpenUrl(links().AddDataToUrl("zelupizza://", Content(8))));
    world().Run(6);
    EXPECT_THAT(offered, testing::ElementsAre(Content(8)));
}

TEST_F(DeepLinks, OfferingAsksEverySubscriberAndTheLastAnswers) {
    EXPECT_TRUE(DeepLinkManager::InvokeDeepLinkContentAction(Content(1)));
    // Runs after the fixture's handler and overwrites its true with false. The fixture is still
    // asked, hence two recorded offers.
    const auto second =
        DeepLinkManager::TryUseDeepLinkContentAction.Add([](const AppContentData&, bool& used) { used = false; });
    EXPECT_FALSE(DeepLinkManager::InvokeDeepLinkContentAction(Content(1)));
    EXPECT_EQ(offered.size(), 2u);
    DeepLinkManager::TryUseDeepLinkContentAction.Remove(second);
    DeepLinkManager::TryUseDeepLinkContentAction.Remove(subscription);
    // With no subscriber left, nothing sets the answer and it stays false.
    EXPECT_FALSE(DeepLinkManager::InvokeDeepLinkContentAction(Content(1)));
}

}  // namespace
}  // namespace test
