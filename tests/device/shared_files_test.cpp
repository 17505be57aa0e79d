/*
 * Runs the shared file store against the folder of another installed app on the test phone. The
 * fixture puts that app and its files on disk, then loads the services, and the tests call the
 * store. One test follows texture requests from a pending load to the cache, the other follows
 * text and audio writes. A callback comes either within the call or in a later frame, so frames
 * are run only where a load is pending.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "device/android_file_manager.h"
#include "device/file_manager.h"
#include "device_fixture.h"
#include "engine/render/image.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::FileManager;
using SpritePtr = FileManager::SpritePtr;

constexpr const char* kHolder = "com.rudevivoz.holder";

class SharedStore : public DeviceTest {
protected:
    SharedStore() {
        // The sibling app and its files are in place before the services load, so whatever those
        // look up while loading finds them.
        InstallSibling(kHolder);
        Put("exists.txt", "");
        const auto png = engine::render::EncodePng(engine::render::Image(4, 4, engine::kWhite));
        Put("icon.png", std::string(png.begin(), png.end()));
        LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"},
                      {"AndroidFileManager", "ZeluCore::AndroidFileManager"},
                      {"FileManager", "ZeluCore::FileManager"}});
    }
    void Put(const std::string& name, const std::string& bytes) const {
        const auto folder = phoneFolder() / "apps" / kHolder / "files" / "SharedFiles";
        std::filesystem::create_directories(folder);
        // Binary mode keeps the picture's bytes as they are, and the temporary stream closes the
        // file at the end of the statement.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    FileManager& store() { return *FileManager::instance; }
};

TEST_F(SharedStore, ThreeRequestsShareOneLoadAndAStopLetsTheNextStartAfresh) {
    ASSERT_EQ(ZeluCore::AndroidFileManager::Instance()->holder(), kHolder);
    std::vector<SpritePtr> got;
    const auto keep = [&got](SpritePtr texture) { got.push_back(std::move(texture)); };
    store().TryLoadSharedTextureAsync("icon", keep);
    store().StopAndDiscardAllAsyncOperations();
    // The load still finishes after the stop, finds nobody waiting under its full file name, and
    // is logged.
    ExpectError("OnAsyncTextureLoaded: Got textureName[icon.png] but not waiting for it!");
    world().Run(3);
    EXPECT_TRUE(got.empty()) << "a stopped load calls nothing back";

    for (int i = 0; i < 3; ++i) store().TryLoadSharedTextureAsync("icon", keep);
    world().Run(4);
    ASSERT_EQ(got.size(), 3u);
    // Checked first, since three null pictures would also be equal.
    EXPECT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0], got[2]);
    store().TryLoadSharedTextureAsync("icon", keep);
    EXPECT_EQ(got.size(), 4u) << "a cached picture is handed out at once";

    store().TryLoadSharedTextureAsync("missing", keep);
    // No frame runs before this check: a missing file calls back within the call, with null.
    EXPECT_EQ(got.size(), 5u);
    EXPECT_FALSE(got.back());
}

TEST_F(SharedStore, TextFilesReportWhatReallyHappenedAtTheHolder) {
    EXPECT_TRUE(store().SaveSharedTextFile("tracker.json", std::string("{\"a\":1}\n{\"b\":2}\n")));
    std::optional<std::string> content;
    EXPECT_TRUE(store().TryLoadSharedTextFile("tracker.json", content));
    EXPECT_EQ(content, "{\"a\":1}\n{\"b\":2}\n");

    // The holder goes away during the run: the write fails, and says so.
    std::filesystem::remove_all(phoneFolder() / "apps" / kHolder);
    ExpectError("SaveFileBytesToExternalApp: Failed! fileName[tracker.json]");
    EXPECT_FALSE(store().SaveSharedTextFile("tracker.json", std::string("{}")));
    ExpectError("SaveSharedAudioClip: ANDROID NOT SUPPORTED!");
    EXPECT_FALSE(store().SaveSharedAudioClip("tune", std::string("mp3")));
}

}  // namespace
}  // namespace test
