#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "phone/desktop/desktop_phone.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using phone::desktop::AppManifest;
using phone::desktop::DesktopPhone;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DesktopIntents : public WorldTest {
protected:
    DesktopPhone::Options As(const std::string& package) const {
        DesktopPhone::Options options;
        options.folder = root() / "phone";
        options.explicitFolder = true;
        options.self.packageId = package;
        return options;
    }
};

// A link goes to the app that declares its scheme: a copy that runs gets it over its socket, and one that does not
// is started with the link as its last argument, as one argument whatever it holds.
TEST_F(DesktopIntents, ALinkReachesTheRunningCopyOrStartsTheApp) {
    const auto started = root() / "started-with";
    AppManifest game{.packageId = "com.rudevivoz.game",
                     .signer = "rudevivoz",
                     .linkSchemes = {"zelugame"},
                     .commandLine = {"/bin/sh", "-c", "printf %s \"$1\" > \"$0\"", started.string()}};
    ASSERT_TRUE(DesktopPhone::Install(root() / "phone", game));
    DesktopPhone other(As("com.rudevivoz.other"));

    const std::string link = "ZeluGame://?a.b.c; rm -rf $HOME 'quoted'";
    EXPECT_TRUE(other.intents().CanOpen("zelugame"));
    ASSERT_TRUE(other.intents().OpenUrl(link)) << "the app is started";
    for (int i = 0; i < 200 && Read(started).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Read(started), link);

    {
        auto options = As("com.rudevivoz.game");
        options.self = game;
        DesktopPhone running(std::move(options));
        std::vector<std::string> got;
        running.intents().linkActivated.Add([&got](const std::string& url) { got.push_back(url); });
        ASSERT_TRUE(other.intents().OpenUrl("zelugame://?one"));
        running.intents().Poll();
        EXPECT_THAT(got, testing::ElementsAre("zelugame://?one")) << "the running copy takes it";
    }

    EXPECT_FALSE(other.intents().CanOpen("nobody://x"));
    EXPECT_FALSE(other.intents().OpenUrl("nobody://x"));
    EXPECT_TRUE(other.intents().OpenUrl("https://example.com/page")) << "a given phone only logs web addresses";
    const std::string log = Read(root() / "phone" / "intents.log");
    EXPECT_THAT(log, testing::HasSubstr(R"("outcome":"started")"));
    EXPECT_THAT(log, testing::HasSubstr(R"("outcome":"sent")"));
    EXPECT_THAT(log, testing::HasSubstr(R"("outcome":"no app")"));
    EXPECT_THAT(log, testing::HasSubstr(R"("to":"browser","outcome":"logged only")"));
}

// A second start of a running app hands over: the running copy keeps its socket, is opened again with the link or
// without one, and a copy that only looked in finds nobody to hand to once the first has ended.
TEST_F(DesktopIntents, ASecondStartHandsOverToTheRunningCopy) {
    const auto folder = root() / "phone";
    EXPECT_FALSE(DesktopPhone::HandToRunningCopy(folder, "com.rudevivoz.game", "")) << "nothing runs yet";
    {
        DesktopPhone running(As("com.rudevivoz.game"));
        std::vector<std::string> links;
        int opened = 0;
        running.intents().linkActivated.Add([&links](const std::string& url) { links.push_back(url); });
        running.intents().openedAgain.Add([&opened] { ++opened; });

        // Another phone object of the same app, such as the driver's, listens nowhere rather than take the socket.
        { DesktopPhone looker(As("com.rudevivoz.game")); }
        running.intents().Poll();
        EXPECT_EQ(opened, 0) << "a look is not an opening";

        EXPECT_TRUE(DesktopPhone::HandToRunningCopy(folder, "com.rudevivoz.game", "zelugame://?two"));
        EXPECT_TRUE(DesktopPhone::HandToRunningCopy(folder, "com.rudevivoz.game", ""));
        running.intents().Poll();
        EXPECT_EQ(opened, 2);
        EXPECT_THAT(links, testing::ElementsAre("zelugame://?two"));
        EXPECT_FALSE(DesktopPhone::HandToRunningCopy(folder, "../escape", "")) << "only package ids name apps";
    }
    EXPECT_FALSE(DesktopPhone::HandToRunningCopy(folder, "com.rudevivoz.game", "")) << "the first copy has ended";
}

}  // namespace
}  // namespace test
