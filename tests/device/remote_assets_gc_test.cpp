/*
 * Tests the registry that records which textures a key requires and deletes those that its next
 * report leaves out. The registry is static and saves its data through FileManager, so the fixture
 * resets it on both sides of a test and stores two real pictures to be kept or deleted.
 */
#include "device/remote_assets_gc_manager.h"

#include <gtest/gtest.h>

#include "device/file_manager.h"
#include "device_fixture.h"
#include "engine/render/image.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::FileManager;
using ZeluCore::RemoteAssetsGC::RemoteAssetsGCManager;

class AssetCleanUp : public DeviceTest {
protected:
    AssetCleanUp() {
        RemoteAssetsGCManager::Reset();
        LoadServices({{"FileManager", "ZeluCore::FileManager"}});
        const auto png = engine::render::EncodePng(engine::render::Image(1, 1, engine::kWhite));
        for (const char* name : {"RT_X", "RT_Y"}) store().SaveTexture(name, std::string(png.begin(), png.end()), true);
    }
    ~AssetCleanUp() override { RemoteAssetsGCManager::Reset(); }
    FileManager& store() { return *FileManager::instance; }
};

TEST_F(AssetCleanUp, AReportAfterARestartDeletesWhatTheKeyNoLongerHolds) {
    RemoteAssetsGCManager::SetRequiredTextures("Feed", {"RT_X", "RT_Y"}, false);
    std::optional<std::string> saved;
    ASSERT_TRUE(store().TryLoadTextFile("ZeluCore_RemoteAssetsGC_Data", saved));
    EXPECT_EQ(saved, R"({"_items":[{"key":"Feed","assetsNames":["RT_X","RT_Y"]}]})");

    // Reset clears the memory but not the saved file. Only by reading that file can the next
    // report learn that "Feed" once held RT_X.
    RemoteAssetsGCManager::Reset();  // as a new run finds it
    RemoteAssetsGCManager::SetRequiredTextures("Feed", {"RT_Y"}, false);
    EXPECT_FALSE(store().TextureExists("RT_X"));
    EXPECT_TRUE(store().TextureExists("RT_Y"));

    ExpectError("key is null or empty!");
    // An empty key is refused before its empty list can count as a report, so RT_Y stays.
    RemoteAssetsGCManager::SetRequiredTextures("", {}, false);
    EXPECT_TRUE(store().TextureExists("RT_Y"));
}

}  // namespace
}  // namespace test
