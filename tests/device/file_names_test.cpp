/*
 * Tests the check that keeps file names inside their folder, first by itself on a table of names
 * and then through FileManager, which must refuse an outside name without writing anything. The
 * last test also covers replacing a saved picture.
 */
#include "device/file_names.h"

#include <gtest/gtest.h>

#include "device/file_manager.h"
#include "device_fixture.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::StaysInFolder;

// The flag says whether subfolders are allowed: queue/1.json passes only with true. From
// queue/../../x the path enters queue, returns, and then leaves the folder, so it fails either
// way. Names like a//b and ./a are refused although they would resolve inside.
TEST(FileNames, OnlyNamesInsideTheFolderPass) {
    struct Case {
        const char* name;
        bool plain, nested;
    };
    const Case cases[] = {{"notes.txt", true, true},      {"queue/1.json", false, true},
                          {"../notes.txt", false, false}, {"queue/../../x", false, false},
                          {"/etc/passwd", false, false},  {"", false, false},
                          {"..", false, false},           {"a//b", false, false},
                          {"./a", false, false}};
    for (const auto& [name, plain, nested] : cases) {
        EXPECT_EQ(StaysInFolder(name, false), plain) << name;
        EXPECT_EQ(StaysInFolder(name, true), nested) << name;
    }
}

// Adds a phone for the store; the table test above needs none.
class PrivateNames : public DeviceTest {};

TEST_F(PrivateNames, TheStoreKeepsOutsideNamesInItsFolderAndShowsANewPictureAfterASave) {
    LoadServices({{"FileManager", "ZeluCore::FileManager"}});
    auto& store = *ZeluCore::FileManager::instance;
    ExpectError("bad file name[../../escape.txt]");
    // A refused name gives an empty path, so the same call logs a second error when saving.
    ExpectError("SaveTextFile: Failed! path[]");
    EXPECT_FALSE(store.SaveTextFile("../../escape.txt", std::string("x")));
    // Two parents up match the two steps in the name.
    EXPECT_FALSE(std::filesystem::exists(phone::Current().FilesDir().parent_path().parent_path() / "escape.txt"));

    const auto png = [](engine::Color color) {
        const auto bytes = engine::render::EncodePng(engine::render::Image(2, 2, color));
        return std::string(bytes.begin(), bytes.end());
    };
    store.SaveTexture("MyPizzeriaScreenshot", png(engine::kWhite), true);
    const auto first = store.GetSprite("MyPizzeriaScreenshot");
    // Same name with another colour; the sprite fetched before this save must not be returned
    // again.
    store.SaveTexture("MyPizzeriaScreenshot", png(engine::kBlack), true);
    EXPECT_NE(store.GetSprite("MyPizzeriaScreenshot"), first) << "saving over a picture drops its cached copy";
}

}  // namespace
}  // namespace test
