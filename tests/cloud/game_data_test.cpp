/*
 * Checks how an answer with a saved game is read, and how an upload behaves when it is left
 * pending or has to wait. The first test feeds response bodies straight to the parser; the others
 * run the client against the local cloud, with callbacks that supply a fixed save and record what
 * gets applied. The link between runs is the SHOULD_SEND_KEY preference, which stays on the phone
 * until an upload has gone through.
 */
#include <gmock/gmock.h>

#include "cloud/game_data.h"
#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "cloud_fixture.h"
#include "engine/core/hash.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::ZeluCloud::GetGameDataResponse;
using ZeluCore::ZeluCloud::User;
using ZeluCore::ZeluCloud::ZeluCloudGameDataManager;
using ZeluCore::ZeluCloud::ZeluCloudManager;

// "NO_DATA" is a success that carries no save, while an absent key, a number, an empty string and
// text that is not base64 are failures, each with its own error.
TEST(GameDataAnswer, AMissingOrUndecodableSaveIsAFailure) {
    const std::string save = engine::hash::Base64Encode(R"({"level":3})");
    struct Case {
        std::string body;
        bool ok;
        bool hasData;
        const char* error;
    };
    const std::vector<Case> cases = {
        {R"({"result":"1","game_data":")" + save + R"("})", true, true, nullptr},
        {R"({"result":"1","game_data":"NO_DATA"})", true, false, nullptr},
        {R"({"result":"1"})", false, false, "Key doesn't exist"},
        {R"({"result":"1","game_data":5})", false, false, "is not a string"},
        {R"({"result":"1","game_data":""})", false, false, "gameDataString is null or empty)"},
        {R"({"result":"1","game_data":"%%not base64%%"})", false, false, "after Base64String to String"},
    };
    for (const auto& test : cases) {
        // Errors are announced before the response is built, because its constructor does the
        // parsing. The status and message errors are expected for each case, since none of the
        // bodies has those keys.
        if (test.error) ExpectError(test.error);
        ExpectError("fromKey[status]");
        ExpectError("fromKey[message]");
        const GetGameDataResponse response(test.body);
        EXPECT_EQ(response.IsResultOk(), test.ok) << test.body;
        EXPECT_EQ(response.hasData, test.hasData) << test.body;
        if (test.hasData) {
            EXPECT_EQ(response.gameDataJson, R"({"level":3})");
        }
    }
}

class GameData : public CloudTest {
protected:
    // Init is static and runs before a Boot creates the services, so the callbacks are in place
    // when the first fetch is made.
    GameData() {
        ZeluCloudGameDataManager::Init([] { return std::string(R"({"level":3})"); },
                                       [this](const std::string& json) { applied.push_back(json); }, [] {});
    }
    // Goes through Instance on each call because a Boot replaces the services; it must not be
    // called before the first Boot.
    static ZeluCloudGameDataManager& Manager() { return *ZeluCloudManager::Instance->GameDataManager(); }
    std::vector<std::string> applied;
};

TEST_F(GameData, APendingUploadIsSentOnceTheSessionIsUsable) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return User::IsReadyForUserSpecificData; }));
    // The cloud counts a request when it arrives, before the client has handled the answer, so the
    // test also waits for the transfer to end.
    ASSERT_TRUE(StepUntil([this] { return Count("get_game_data") == 1 && !Manager().IsCloudActionInProgress(); }));
    EXPECT_TRUE(applied.empty()) << "a fresh installation finds no save";
    // Marks an upload as pending by hand. The next Boot first shuts down this run, which flushes
    // the preference to the phone folder, where the new run finds it.
    phone::Current().preferences().SetInt(ZeluCloudGameDataManager::SHOULD_SEND_KEY, 1);

    Boot();
    EXPECT_TRUE(StepUntil([this] { return Count("set_game_data") == 1; }))
        << "the start-up's resume retries the pending upload";
    EXPECT_TRUE(
        StepUntil([] { return !phone::Current().preferences().Has(ZeluCloudGameDataManager::SHOULD_SEND_KEY); }));
    // The 3 is the gameDataVersion of the fixture's scene, and the cloud keeps the save in its
    // base64 form.
    ASSERT_EQ(cloud->store().GameData(User::GetDeviceToken(), 3),
              std::optional<std::string>(engine::hash::Base64Encode(R"({"level":3})")));
}

TEST_F(GameData, AnUploadThatWaitsTooLongReportsFalseOnceAndStops) {
    timeoutSeconds = 2;
    Boot();
    ASSERT_TRUE(StepUntil([] { return User::CanUseCloud(); }));
    // A fetch that never answers holds the transfer slot.
    cloud->SetFault("get_game_data", zelu_cloud::Fault::Hang);
    ASSERT_TRUE(StepUntil([] { return Manager().IsCloudActionInProgress(); }));
    std::vector<bool> reports;
    Manager().SendGameData([&reports](bool success) { reports.push_back(success); });
    ExpectError("IsCloudActionInProgress() is true for more 10 seconds!");
    // 720 frames are 12 seconds at 60 a second, past the 10 seconds the upload is willing to wait.
    // Steps does not sleep, so the frames pass faster than real time.
    Steps(60 * 12);
    EXPECT_THAT(reports, testing::ElementsAre(false));
    // Once the fetch gives up, the abandoned upload must not go on after all.
    ExpectError("SendRequest: url[");
    ExpectError("responseText is null or empry!");
    ExpectError("GetGameDataResponse: op[get_game_data]");
    ASSERT_TRUE(StepUntil([] { return !Manager().IsCloudActionInProgress(); }));
    // The condition never holds, so this simply runs frames for 0.3 seconds to give a late upload
    // the chance to show itself; the false result is expected.
    StepUntil([] { return false; }, 0.3);
    EXPECT_THAT(reports, testing::ElementsAre(false));
    EXPECT_EQ(Count("set_game_data"), 0);
    EXPECT_TRUE(phone::Current().preferences().Has(ZeluCloudGameDataManager::SHOULD_SEND_KEY))
        << "the upload stays pending for the next resume";
}

}  // namespace
}  // namespace test
