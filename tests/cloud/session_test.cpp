/*
 * Follows the client's session with the local cloud through first start, restart, re-registration,
 * bad or absent answers and offline use. Where a test needs a fault, it sets the fault and
 * announces the expected errors before the Boot that triggers them. It then steps frames until the
 * static flags of User or the game mode show that the start-up has got far enough. The outcome is
 * judged from both ends: the operations the cloud recorded and what the client has stored.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "cloud/analytics/analytics_manager.h"
#include "cloud/game_mode.h"
#include "cloud/response.h"
#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "cloud_fixture.h"
#include "device/keychain_manager.h"
#include "support/log_guard.h"

namespace test {
namespace {

using testing::ElementsAre;
using zelu_cloud::Fault;
using ZeluCore::ZeluCloud::User;
using ZeluCore::ZeluGameMode::ZeluGameModeManager;

class Session : public CloudTest {};

// Leaves out clientEvent, because analytics events are sent alongside the start-up and may land
// between its steps. For {registerDevice, clientEvent, clientState} the result is {registerDevice,
// clientState}; fewer than four operations give a shorter list.
std::vector<std::string> FirstFour(const std::vector<std::string>& ops) {
    std::vector<std::string> first;
    for (const auto& op : ops) {
        if (op != "clientEvent" && first.size() < 4) first.push_back(op);
    }
    return first;
}

// Three boots share one phone folder: the first registers, the second finds the stored token and
// asks for the state, and the third meets a cloud that no longer knows the device.
TEST_F(Session, FirstStartRegistersARestartOnlyAsksForTheStateAForgottenDeviceRegistersAgain) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return ZeluGameModeManager::IsReceivcedGameMode; }));
    EXPECT_THAT(FirstFour(Ops()), ElementsAre("registerDevice", "clientState", "registerDownload", "gameConfig"));
    EXPECT_TRUE(User::CanUseCloud());
    EXPECT_FALSE(ZeluGameModeManager::Instance->IsGameInReview);
    const std::string token = User::GetDeviceToken();
    // Each side checks the other's signatures: every request reached an operation verified.
    const auto received = cloud->received();
    for (const auto& request : received) EXPECT_TRUE(request.payload.is_object()) << request.op;
    // The first request received is the registration. Its game_id of 7 comes from the fixture's
    // Game.template, and its call count is 0 because no registration has succeeded yet.
    const auto& registration = received.front().payload;
    EXPECT_FALSE(registration.contains("device_token")) << "a new device signs with the public passphrase";
    EXPECT_FALSE(registration.contains("access_token"));
    EXPECT_EQ(registration["game_id"], 7);
    EXPECT_EQ(registration["registerDevice_call_count"], 0);
    EXPECT_EQ(received.front().apiKey, cloud->ClientSettings()["apiKey"]);

    // Whatever the first run still had on the wire lands before the restart.
    ASSERT_TRUE(StepUntil([] { return !ZeluCore::ZeluCloud::ZeluCloudManager::Instance->Busy(); }));
    // The number of operations so far is also the index of the next one, so Ops()[before] is the
    // first request of the second run; the size check guards that access.
    const auto before = Ops().size();
    Boot();
    ASSERT_TRUE(StepUntil([] { return User::IsReadyForUserSpecificData; }));
    ASSERT_GT(Ops().size(), before);
    EXPECT_EQ(Ops()[before], "clientState");
    EXPECT_EQ(User::GetDeviceToken(), token);
    EXPECT_EQ(Count("registerDevice"), 1);
    EXPECT_EQ(Count("registerDownload"), 1) << "the build was accepted once";

    cloud->store().ForgetDevices();
    ExpectError("ClientStateResponse: op[clientState]");
    Boot();
    // The refused state request makes the client drop its token, and the start-up ends without a
    // new one. Registration is tried again on the resume that follows.
    ASSERT_TRUE(StepUntil([] { return !User::IsInitInProgress && !User::HasDeviceToken(); }));
    ZeluCore::ZeluCloud::ZeluCloudManager::Instance->OnGameResume();
    ASSERT_TRUE(StepUntil([] { return User::CanUseCloud(); }));
    EXPECT_EQ(Count("registerDevice"), 2);
    EXPECT_NE(User::GetDeviceToken(), token);
}

TEST_F(Session, AnswersSignedWithTheWrongPassphraseAreFailuresAndStoreNothing) {
    cloud->SetFault("registerDevice", Fault::WrongSignature);
    // The client makes five attempts before its counter stops it, and each attempt logs this same
    // set of errors.
    for (int i = 0; i < 5; ++i) {
        ExpectError("Invalid token specified");
        ExpectError("failed verification");
        ExpectError("RegisterDeviceResponse: op[registerDevice]");
    }
    ExpectError("_initSafeCounter reached max value!");
    Boot();
    ASSERT_TRUE(StepUntil([] { return !User::IsInitInProgress; }));
    EXPECT_EQ(Count("registerDevice"), 5);
    EXPECT_FALSE(User::HasDeviceToken());
    EXPECT_FALSE(User::HasJwtPassPhrase());
    // The count goes up when a registration is accepted, not when one is sent, so five refused
    // answers leave it at 0.
    EXPECT_EQ(ZeluCore::ZeluCloud::ZeluCloudDuplicatedDeviceTracker::GetRegisterDeviceCallCount(), 0);
}

TEST_F(Session, ARegistrationWithoutAPassphraseIsNotCounted) {
    cloud->AddOperation("registerDevice", [&](const zelu_cloud::LocalCloud::Call&) {
        // The answer is signed correctly, so it passes verification and fails solely for its
        // missing jwt_passphrase. This separates the case from a wrong signature.
        zelu_cloud::LocalCloud::Answer answer;
        answer.payload = {{"device_token", "half"}};
        answer.signWith = cloud->ClientSettings()["publicPassphrase"];
        return answer;
    });
    for (int i = 0; i < 5; ++i) {
        ExpectError("fromKey[jwt_passphrase]");
        ExpectError("jwtPassphrase is null or empty!");
    }
    ExpectError("_initSafeCounter reached max value!");
    Boot();
    ASSERT_TRUE(StepUntil([] { return !User::IsInitInProgress; }));
    // The device token "half" did arrive, but must not be stored without its passphrase.
    EXPECT_FALSE(User::HasDeviceToken());
    EXPECT_EQ(ZeluCore::ZeluCloud::ZeluCloudDuplicatedDeviceTracker::GetRegisterDeviceCallCount(), 0);
}

TEST_F(Session, AServerThatHangsTimesOutWithoutStallingAFrameAndTheNextStartRegisters) {
    timeoutSeconds = 1;
    cloud->SetFault("registerDevice", Fault::Hang);
    for (int i = 0; i < 5; ++i) {
        ExpectError("SendRequest: url[");
        ExpectError("responseText is null or empry!");
        ExpectError("RegisterDeviceResponse: op[registerDevice]");
    }
    ExpectError("_initSafeCounter reached max value!");
    Boot();
    double slowest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The condition steps a frame itself in order to time it, in addition to the frame
            // StepUntil steps between checks.
            const auto start = std::chrono::steady_clock::now();
            world().Step();
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            return !User::IsInitInProgress;
        },
        30))
        << "a request that never answers must not hold the start-up for good";
    // A frame that waited would take the whole second of the time-out; a loaded machine or a sanitizer can make an
    // ordinary frame take half of that.
    EXPECT_LT(slowest, 0.9) << "a frame waited for the request";
    EXPECT_EQ(Count("registerDevice"), 5);

    // Five failed attempts must leave nothing behind that keeps the next start from registering.
    cloud->SetFault("registerDevice", Fault::None);
    Boot();
    EXPECT_TRUE(StepUntil([] { return User::CanUseCloud(); }));
}

TEST_F(Session, JunkOrAServerErrorLeavesTheStoredSessionAlone) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return User::IsReadyForUserSpecificData; }));
    const std::string token = User::GetDeviceToken(), passphrase = User::GetJwtPassphrase();
    // The two faults fail at different stages: junk is delivered but does not parse, while a
    // server error is already reported by the sending step.
    for (const Fault fault : {Fault::Junk, Fault::ServerError}) {
        cloud->SetFault("clientState", fault);
        if (fault == Fault::Junk) {
            ExpectError("Failed to get response data!");
            ExpectError("data is empty!");
        } else {
            ExpectError("SendRequest: url[");
        }
        ExpectError("ClientStateResponse: op[clientState]");
        // Counts add up over the boots of this test, so the wait compares with the number before
        // this Boot; otherwise an earlier request would satisfy it.
        const int asked = Count("clientState");
        Boot();
        ASSERT_TRUE(StepUntil([&] { return Count("clientState") > asked && !User::IsInitInProgress; }));
        EXPECT_EQ(User::GetDeviceToken(), token);
        EXPECT_EQ(User::GetJwtPassphrase(), passphrase);
        EXPECT_TRUE(User::CanUseCloud());
    }
}

TEST_F(Session, TheLocalCloudRefusesAWrongKeyAndAForgedSignature) {
    Boot();
    // Quiet first: the start-up's own requests are all answered.
    ASSERT_TRUE(StepUntil([] {
        return ZeluGameModeManager::IsReceivcedGameMode && !ZeluCore::ZeluCloud::ZeluCloudManager::Instance->Busy();
    }));
    ExpectError("HTTP 401");
    ExpectError("BAD_API_KEY");
    ExpectError("BAD_SIGNATURE");
    auto& client = *ZeluCore::ZeluCloud::ZeluCloudManager::Instance;
    // A copy, so that the right key can be put back after the first question.
    const auto settings = client.settings;
    std::vector<std::string> messages;
    // Sends one operation and steps until the client is idle, so its message has been recorded
    // when the call returns. The assertion leaves just the lambda if it fails.
    const auto ask = [&] {
        client.SendOperation("clientState", engine::Json::object(), [&](const std::string& body) {
            const ZeluCore::ZeluCloud::Response response(body);
            response.Log("clientState");
            messages.push_back(response.message);
        });
        ASSERT_TRUE(StepUntil([&] { return !client.Busy(); }));
    };
    client.settings.apiKey = std::string(40, 'x');
    ask();
    // With the right key restored, the signature is the one thing wrong with the second request.
    client.settings = settings;
    // Answers come signed with the device's passphrase, which a forged request does not hold.
    ZeluCore::KeychainManager::SetString(User::Keys::JWT_PASSPHRASE, "not the device's");
    ask();
    EXPECT_THAT(messages, ElementsAre("BAD_API_KEY", "BAD_SIGNATURE"));
}

TEST_F(Session, WithNoHostNothingLeavesTheMachine) {
    Boot(false);
    // An absence gives no condition to wait for, so a fixed number of frames, two seconds at 60 a
    // second, gives the services time to send something.
    Steps(120);
    EXPECT_TRUE(Ops().empty());
    EXPECT_FALSE(User::CanUseCloud());
    EXPECT_FALSE(EventFiles().empty()) << "events wait on disk for a cloud";
}

}  // namespace
}  // namespace test
