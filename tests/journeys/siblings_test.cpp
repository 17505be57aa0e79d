// Two of the maker's apps on one phone, each the real game: the game runs first and holds the shared files; a
// second app of the maker (the same program with another package id) finds it as holder, reads and writes its
// files and takes over its keychain, so that both share one cloud session. With the game removed while the second
// app is away, the second holds the files itself on its return. An app that carries another signer never counts.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "device/android_file_manager.h"
#include "device/file_manager.h"
#include "device/keychain_manager.h"
#include "drive/driver.h"
#include "engine/render/image.h"
#include "phone/desktop/desktop_phone.h"
#include "phone/phone.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using Json = drive::Driver::Json;
using ZeluCore::AndroidFileManager;
using ZeluCore::FileManager;
using ZeluCore::KeychainManager;

constexpr const char* kGame = "com.zelu.pizza";
constexpr const char* kSibling = "com.rudevivoz.sibling";
/// Comes before the game in the phone's list, marks itself as holder and keeps a passphrase of its own.
constexpr const char* kForged = "com.rudevivoz.forged";

class SiblingsJourney : public ::testing::Test {
protected:
    SiblingsJourney() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        phone_ = fs::path(::testing::TempDir()) / ("siblings-journey-" + std::to_string(::getpid()));
        fs::remove_all(phone_);
    }
    ~SiblingsJourney() override {
        driver_.reset();
        std::error_code ignored;
        fs::remove_all(phone_, ignored);
    }

    fs::path SharedFolderOf(const std::string& package) const {
        return phone_ / "apps" / package / "files" / "SharedFiles";
    }
    void Shell(const std::string& command) const { ASSERT_EQ(std::system(command.c_str()), 0) << command; }
    std::string Phone(const std::string& arguments) const {
        return "'" + std::string(ZELU_PROGRAMS) + "/zelu-phone' --device '" + phone_.string() + "' " + arguments;
    }
    /// Another app's keychain, as that app sees it.
    std::optional<std::string> KeychainOf(const std::string& package, const std::string& signer, const std::string& key,
                                          const std::optional<std::string>& set = {}) const {
        phone::desktop::DesktopPhone::Options options;
        options.folder = phone_;
        options.explicitFolder = true;
        options.self.packageId = package;
        options.self.signer = signer;
        options.installSelf = false;
        phone::desktop::DesktopPhone app(std::move(options));
        if (set) app.keychain().SetValue(key, *set, {});
        return app.keychain().GetValue(key);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    Json Run(const std::string& command) {
        Json answer = driver_->Run(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }

    fs::path phone_;
    std::unique_ptr<drive::Driver> driver_;
};

TEST_F(SiblingsJourney, TheSecondAppSharesTheFirstsFilesAndKeychainAndHoldsTheFilesOnceItIsGone) {
    // The game runs once on its own, with the local cloud, and stops.
    Shell("printf 'step 600\\nquit\\n' | '" + std::string(ZELU_PROGRAMS) + "/zelu-drive' --device '" + phone_.string() +
          "' --size 1280x720 >/dev/null 2>&1");
    ASSERT_TRUE(fs::exists(SharedFolderOf(kGame) / "exists.txt")) << "the only app holds the files itself";
    const auto passphrase = KeychainOf(kGame, "zelu", "v2_jwt_passphrase");
    const auto deviceToken = KeychainOf(kGame, "zelu", "v2_device_token");
    ASSERT_TRUE(passphrase && deviceToken) << "the game registered with the cloud";
    const std::string installation = Read(SharedFolderOf(kGame) / "ZCAD_ZeluCore_ZCDDT_AID");
    ASSERT_FALSE(installation.empty());

    Shell(Phone("install " + std::string(kForged) + " --signer someone-else"));
    fs::create_directories(SharedFolderOf(kForged));
    const std::ofstream exists(SharedFolderOf(kForged) / "exists.txt");
    KeychainOf(kForged, "someone-else", "v2_jwt_passphrase", "not the maker's");

    app::Options options;
    options.size = glm::ivec2(1280, 720);
    options.device = phone_;
    options.package = kSibling;
    std::string error;
    driver_ = drive::Driver::Open(options, ZELU_RESOURCES, error);
    ASSERT_TRUE(driver_) << error;
    Run("step 600");
    ASSERT_EQ(Run("step 1")["scene"], "Home");

    EXPECT_EQ(Run("pref " + std::string(AndroidFileManager::SAVE_PACAKAGE))["value"], kGame);
    EXPECT_FALSE(fs::exists(SharedFolderOf(kSibling) / "exists.txt"));
    EXPECT_EQ(KeychainManager::GetString("v2_jwt_passphrase"), passphrase) << "the game's keychain was taken over";
    EXPECT_EQ(KeychainManager::GetString("v2_device_token"), deviceToken) << "one device, one cloud session";
    EXPECT_EQ(phone::Current().keychain().GetValue("v2_jwt_passphrase"), passphrase) << "and kept as its own";

    auto& files = *FileManager::instance;
    std::optional<std::string> text;
    ASSERT_TRUE(files.TryLoadSharedTextFile("ZCAD_ZeluCore_ZCDDT_AID", text));
    EXPECT_EQ(text, installation) << "the installation id the game left in its shared files";
    EXPECT_TRUE(files.SaveSharedTextFile("notes.txt", std::string("from the second app\nsecond line\n")));
    EXPECT_EQ(Read(SharedFolderOf(kGame) / "notes.txt"), "from the second app\nsecond line\n");
    ASSERT_TRUE(files.TryLoadSharedTextFile("notes.txt", text));
    EXPECT_EQ(text, "from the second app\nsecond line\n") << "lines and all, back from the holder";
    const auto png = engine::render::EncodePng(engine::render::Image(4, 4, engine::Color{0.9F, 0.3F, 0.1F, 1}));
    files.SaveSharedTexture("RT_SIBLING", std::string(png.begin(), png.end()), true);
    EXPECT_TRUE(fs::exists(SharedFolderOf(kGame) / "RT_SIBLING.png"));
    EXPECT_TRUE(files.SharedTextureExists("RT_SIBLING"));
    EXPECT_FALSE(fs::exists(SharedFolderOf(kSibling) / "notes.txt") ||
                 fs::exists(SharedFolderOf(kSibling) / "RT_SIBLING.png"))
        << "what the file store shares lands with the holder only";

    // The game is removed while the second app is in the background.
    Run("pause");
    Shell(Phone(std::string("remove ") + kGame));
    Run("step 30");
    Run("resume");
    Run("step 30");
    EXPECT_EQ(AndroidFileManager::Instance()->holder(), kSibling);
    EXPECT_EQ(Run("pref " + std::string(AndroidFileManager::SAVE_PACAKAGE))["value"], kSibling);
    EXPECT_TRUE(fs::exists(SharedFolderOf(kSibling) / "exists.txt"));
    EXPECT_TRUE(files.SaveSharedTextFile("notes.txt", std::string("mine now\n")));
    EXPECT_EQ(Read(SharedFolderOf(kSibling) / "notes.txt"), "mine now\n");
    EXPECT_EQ(KeychainManager::GetString("v2_jwt_passphrase"), passphrase) << "the keychain stays its own";
    EXPECT_EQ(KeychainOf(kForged, "someone-else", "v2_jwt_passphrase"), "not the maker's")
        << "writes never reach an app of another signer";
    EXPECT_EQ(Run("errors")["lines"], Json::array());
}

}  // namespace
}  // namespace test
