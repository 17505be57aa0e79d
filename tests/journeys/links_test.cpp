// Links in the running game, with its cloud session on the local cloud: a link signed with the passphrase that the
// maker's apps share opens the selection screen on its chef, whether it starts the game or reaches the running copy
// through the phone; a forged one changes nothing.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "device/jwt_service.h"
#include "drive/driver.h"
#include "engine/scene/world.h"
#include "kitchen/select/scroll_extensions.h"
#include "kitchen/select/select_character_manager.h"
#include "phone/desktop/desktop_phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;
using kitchen::CharacterKind;

constexpr const char* kGame = "com.zelu.pizza";

class LinksJourney : public ::testing::Test {
protected:
    LinksJourney() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        phone_ = fs::path(::testing::TempDir()) / ("links-journey-" + std::to_string(::getpid()));
        fs::remove_all(phone_);
    }
    ~LinksJourney() override {
        driver_.reset();
        std::error_code ignored;
        fs::remove_all(phone_, ignored);
    }

    /// Runs the game once to its home screen in a process of its own, so that the phone holds a cloud session.
    void FirstRun() const {
        const std::string command = "printf 'step 600\\nquit\\n' | '" + std::string(ZELU_PROGRAMS) +
                                    "/zelu-drive' --device '" + phone_.string() + "' --size 1280x720 >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    /// The passphrase the maker's apps share, read from the game's keychain as another app of the maker reads it.
    std::string SharedPassphrase() const {
        phone::desktop::DesktopPhone::Options options;
        options.folder = phone_;
        options.explicitFolder = true;
        options.self.packageId = kGame;
        options.installSelf = false;
        phone::desktop::DesktopPhone phone(std::move(options));
        return phone.keychain().GetValue("v2_jwt_passphrase").value_or("");
    }
    /// A link to the game's selection screen with `chef` in focus, as the games library of a sibling builds it.
    static std::string LinkTo(CharacterKind chef, const std::string& passphrase) {
        const Json payload = {{"gameId", 12},
                              {"zelucoreVersion", 92},
                              {"buildNumber", 345},
                              {"appContentData", {{"actionType", 2}, {"appContent", {static_cast<int>(chef) + 1}}}}};
        return "zelupizza://?" + ZeluCore::JWTService::GenerateToken(payload.dump(), passphrase);
    }

    void Open(const std::string& link) {
        app::Options options;
        options.size = glm::ivec2(1280, 720);
        options.device = phone_;
        options.link = link;
        std::string error;
        driver_ = drive::Driver::Open(options, ZELU_RESOURCES, error);
        ASSERT_TRUE(driver_) << error;
    }
    Json Run(const std::string& command) {
        Json answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }
    /// Steps until `scene` is active, at most `frames` frames; whether it came.
    bool StepUntil(const std::string& scene, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (Run("step 1")["scene"] == scene) return true;
        }
        return false;
    }
    /// The phone hands a link to whichever app takes its scheme: here the running game, over its socket.
    void OpenWithThePhone(const std::string& link) const {
        const std::string command =
            "'" + std::string(ZELU_PROGRAMS) + "/zelu-phone' --device '" + phone_.string() + "' open '" + link + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    /// The chef the selection screen's carousel has come to rest on.
    static CharacterKind ChefInFocus() {
        const auto* select = kitchen::SelectCharacterManager::Instance;
        if (!select || !select->carousel()) return CharacterKind::None;
        const auto* current = select->carousel()->GetCurrentItem();
        for (const auto& button : select->buttons()) {
            if (button && current && button->MyDynamicScrollPoint() == current) return button->MyCharacterKind();
        }
        return CharacterKind::None;
    }
    void BackHome() {
        Run("back");
        EXPECT_TRUE(StepUntil("Home", 240)) << "the back key leads from the selection screen to Home";
        Run("step 60");
    }

    fs::path phone_;
    std::unique_ptr<drive::Driver> driver_;
};

TEST_F(LinksJourney, ASignedLinkOpensItsChefAtLaunchAndInTheRunningCopyAndAForgedOneDoesNothing) {
    FirstRun();
    const std::string passphrase = SharedPassphrase();
    ASSERT_FALSE(passphrase.empty()) << "the first run registered the device with the local cloud";

    Open(LinkTo(CharacterKind::Pirate, passphrase));
    ASSERT_TRUE(StepUntil("Select", 600)) << "the link that started the game leads to the selection screen";
    Run("step 90");
    EXPECT_EQ(ChefInFocus(), CharacterKind::Pirate);
    EXPECT_EQ(Run("errors")["lines"], Json::array());
    const auto manifest = phone::desktop::DesktopPhone::ReadManifest(phone_, kGame);
    ASSERT_TRUE(manifest);
    EXPECT_THAT(manifest->commandLine, testing::ElementsAre(testing::_, "--device", fs::absolute(phone_).string()))
        << "a link that finds no running copy starts one on this phone";

    BackHome();
    OpenWithThePhone(LinkTo(CharacterKind::Unicorn, passphrase));
    ASSERT_TRUE(StepUntil("Select", 60)) << "the running copy takes the link within a second";
    Run("step 90");
    EXPECT_EQ(ChefInFocus(), CharacterKind::Unicorn);
    EXPECT_EQ(Run("errors")["lines"], Json::array());

    BackHome();
    ExpectError("Invalid token specified: Signature verification failed!");
    ExpectError("OnDeepLinkActivated: json is null or empty!");
    OpenWithThePhone(LinkTo(CharacterKind::Kawaii, "a guessed passphrase"));
    Run("step 120");
    EXPECT_EQ(Run("step 0")["scene"], "Home") << "a forged link leads nowhere";
    EXPECT_THAT(Run("errors")["lines"],
                testing::ElementsAre(testing::HasSubstr("Signature verification failed!"),
                                     testing::HasSubstr("OnDeepLinkActivated: json is null or empty!")));
}

}  // namespace
}  // namespace test
