/*
 * Checks AndroidFileManager against app folders on a simulated phone, where one app holds the
 * shared files for the others. Tests install a sibling as holder, start the services, and then
 * compare what the manager reports with what lies in the holder's SharedFiles folder. Siblings
 * have to be installed before the services start, since the holder is expected to be known right
 * after that. Stopped and failed loads are followed through the errors they log.
 */
#include "device/android_file_manager.h"

#include <gmock/gmock.h>

#include <fstream>

#include "device/android_rude_vivoz_on_device_getter.h"
#include "device_fixture.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::AndroidFileManager;
using ZeluCore::AndroidRudeVivozOnDeviceGetter;
using TexturePtr = ZeluCore::AndroidFileManager::TexturePtr;

constexpr const char* kSibling = "com.rudevivoz.sibling";

// The string is built from iterators, so zero bytes inside the PNG are kept.
std::string Png(const engine::render::Image& image) {
    const auto bytes = engine::render::EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

// Reaches the shared folders directly through the file system, so a test can set up or inspect
// files without relying on the manager it is testing.
class SharedFiles : public DeviceTest {
protected:
    std::filesystem::path SharedFolderOf(const std::string& package) const {
        return phoneFolder() / "apps" / package / "files" / "SharedFiles";
    }
    // The folder is created first because an output stream does not create directories. Binary
    // mode keeps picture bytes and line ends as given.
    void Put(const std::string& package, const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(SharedFolderOf(package));
        std::ofstream(SharedFolderOf(package) / name, std::ios::binary) << bytes;
    }
    // The empty exists.txt is what marks an app as holder; the first test checks that this app
    // writes the same file when it takes over.
    void InstallHolder(const std::string& package, const std::string& signer = kSigner) const {
        InstallSibling(package, signer);
        Put(package, "exists.txt", "");
    }
    AndroidFileManager& Start() {
        LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"},
                      {"AndroidFileManager", "ZeluCore::AndroidFileManager"}});
        return *AndroidFileManager::Instance();
    }
    // The getter keeps its list of apps until its own resume, so it goes first; the other way
    // round the manager would still be working with the list from before the change.
    void Resume() {
        AndroidRudeVivozOnDeviceGetter::Instance()->OnGameResume();
        AndroidFileManager::Instance()->OnGameResume();
    }
    // Reads the stored preference rather than the manager's value in memory, so tests can check
    // that both name the same app.
    std::string Holder() const { return phone::Current().preferences().GetString(AndroidFileManager::SAVE_PACAKAGE); }
};

TEST_F(SharedFiles, ASecondAppUsesTheFirstAsHolderAndTakesItsBackWhenItGoes) {
    InstallHolder(kSibling);
    InstallHolder("com.rudevivoz.forged", "someone else");  // marked, but not signed by the maker
    int changes = 0;
    // Added before Start, so the count of 1 checked after the first Resume also covers the choice
    // made at startup.
    const auto id = AndroidFileManager::OnChangedSavingFilesAppsPackageAction.Add([&changes] { ++changes; });
    auto& files = Start();
    EXPECT_EQ(files.holder(), kSibling);
    EXPECT_EQ(Holder(), kSibling);

    // Written after Start, so the manager has to read the folder when asked and not from a copy
    // made while loading.
    Put(kSibling, "notes.txt", "line one\nline two\n");
    EXPECT_EQ(files.GetText("notes.txt"), "line one\nline two\n") << "text comes back unchanged";
    EXPECT_TRUE(files.SaveFileText("mine.txt", "from the second app\n"));
    std::ifstream written(SharedFolderOf(kSibling) / "mine.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "from the second app\n");
    EXPECT_TRUE(files.TextFileExists("mine.txt"));
    EXPECT_TRUE(files.DeleteFile("mine.txt", true));
    EXPECT_FALSE(files.DeleteFile("mine.txt", true)) << "nothing was deleted the second time";

    // The holder is removed while this app is away; on its return this app holds the files itself.
    std::filesystem::remove_all(phoneFolder() / "apps" / kSibling);
    Resume();
    EXPECT_EQ(files.holder(), kSelf);
    EXPECT_EQ(Holder(), kSelf);
    EXPECT_TRUE(std::filesystem::exists(SharedFolderOf(kSelf) / "exists.txt"));
    EXPECT_EQ(changes, 1);
    Resume();
    EXPECT_EQ(changes, 1) << "an own holding is kept without asking";
    // The action is static and the handler refers to a local counter, so it must be gone before
    // the test returns.
    AndroidFileManager::OnChangedSavingFilesAppsPackageAction.Remove(id);
}

TEST_F(SharedFiles, PicturesFromAnotherHolderArriveAsThePhoneHandsThemOver) {
    InstallHolder(kSibling);
    auto clear = engine::render::Image(8, 8, engine::Color{1, 0, 0, 0.5F});
    auto opaque = engine::render::Image(8, 8, engine::Color{0.2F, 0.6F, 0.9F, 1});
    Put(kSibling, "clear.png", Png(clear));
    Put(kSibling, "opaque.png", Png(opaque));
    Put(kSibling, "junk.png", "not a picture at all");
    auto& files = Start();

    const TexturePtr kept = files.GetTexture2D("clear");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), engine::Vec2(8, 8));
    EXPECT_TRUE(files.GetTexture2D("opaque"));
    // The caller passes "junk" and the log says junk.png: the manager adds the extension to
    // picture names itself.
    ExpectError("GetTextureBytesFromExternalApp: Failed! fileName[junk.png]");
    EXPECT_FALSE(files.GetTexture2D("junk")) << "no blank picture for a corrupt file";
}

TEST_F(SharedFiles, AsynchronousLoadsJoinAndAStoppedOneLeavesNothingBehind) {
    InstallHolder(kSibling);
    Put(kSibling, "pic.png", Png(engine::render::Image(4, 4, engine::Color{0, 1, 0, 1})));
    auto& files = Start();

    std::vector<TexturePtr> got;
    const auto keep = [&got](TexturePtr texture) { got.push_back(std::move(texture)); };
    const auto stopped = files.StartRoutine(files.GetTexture2DAsync("pic", keep));
    // Stopped before a single frame has run, yet the answer still arrives below. The request
    // therefore goes out inside StartRoutine, and stopping only removes the one waiting for it.
    files.StopRoutine(stopped);
    ExpectError("OnAsyncTextureLoaded: Got textureName[pic.png] but not waiting for it!");
    world().Run(3);
    EXPECT_TRUE(got.empty());

    files.StartRoutine(files.GetTexture2DAsync("pic", keep));
    files.StartRoutine(files.GetTexture2DAsync("pic", keep));
    world().Run(3);
    ASSERT_EQ(got.size(), 2u) << "a stopped load must not swallow the next one";
    EXPECT_TRUE(got[0]);
    // Both callbacks receive the same pointer, which two separate decodes would not give.
    EXPECT_EQ(got[0], got[1]) << "one transfer for both";

    // A stopped save must not swallow the next one either.
    const std::string blue = Png(engine::render::Image(4, 4, engine::Color{0, 0, 1, 1}));
    files.StopRoutine(files.StartRoutine(files.SaveTextureBytesAsync("saved", blue)));
    ExpectError("OnAsyncFileSaved: Got fileName[saved.png] but not waiting for it!");
    world().Run(3);
    // With the file from the stopped save removed, the bytes read back below can only come from
    // the second save.
    std::filesystem::remove(SharedFolderOf(kSibling) / "saved.png");
    files.StartRoutine(files.SaveTextureBytesAsync("saved", blue));
    world().Run(3);
    std::ifstream saved(SharedFolderOf(kSibling) / "saved.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), blue);

    Put(kSibling, "junk.png", "garbage");
    // Starts out as a valid picture, so the final check proves the callback ran with null and was
    // not merely skipped.
    TexturePtr junk = got[0];
    files.StartRoutine(files.GetTexture2DAsync("junk", [&junk](TexturePtr texture) { junk = std::move(texture); }));
    ExpectError("GetTexture2DAsync: texture name[junk.png]");
    world().Run(3);
    EXPECT_FALSE(junk);
}

TEST_F(SharedFiles, AsAHolderItKeepsNamesInsideItsFolder) {
    // No sibling is installed, so this app becomes the holder itself.
    auto& files = Start();
    EXPECT_EQ(files.holder(), kSelf);
    ExpectError("SaveFileText: bad file name[../escape.txt]");
    EXPECT_FALSE(files.SaveFileText("../escape.txt", "x"));
    // One step up from files/SharedFiles is files, which is where the refused name would have
    // landed.
    EXPECT_FALSE(std::filesystem::exists(phoneFolder() / "apps" / kSelf / "files" / "escape.txt"));
    EXPECT_TRUE(files.SaveTextureBytes("pic", Png(engine::render::Image(2, 2, engine::Color{1, 1, 1, 1}))));
    EXPECT_TRUE(files.TextureExists("pic"));
    EXPECT_TRUE(files.GetTexture2D("pic"));
}

}  // namespace
}  // namespace test
