/*
 * Tests the store of pictures, texts and sound clips in the app's private folder, together with
 * the list of picture names kept in the preferences. Several tests change the folder or the
 * preference directly and then expect the store to bring its list back in line with the files.
 * Pictures are named without their extension, texts with it.
 */
#include "device/file_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device_fixture.h"
#include "engine/graphics/sprite.h"
#include "engine/render/image.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/utils/prefs.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::FileManager;

class Files : public DeviceTest {
protected:
    Files() { LoadServices({{"FileManager", "ZeluCore::FileManager"}}); }
    FileManager& store() { return *FileManager::instance; }
    std::filesystem::path Private(const std::string& name) const { return phone::Current().FilesDir() / name; }
    // Writes past the store, so its list knows nothing of the file.
    void Put(const std::string& name, const std::string& bytes) const { std::ofstream(Private(name)) << bytes; }
    // Width and height differ, so a picture loaded with its sides swapped would be noticed.
    static std::string Png() {
        const auto png = engine::render::EncodePng(engine::render::Image(3, 2, engine::kWhite));
        return {png.begin(), png.end()};
    }
    // Returns the raw JSON from the preferences, which shows that a change was stored and not just
    // held in memory.
    static std::string StoredList() { return ZeluCore::Utils::Prefs().GetString(FileManager::PREFS_KEY); }
};

TEST_F(Files, APictureIsSavedListedLoadedOnceAndDeleted) {
    store().SaveTexture("Pizzeria", Png(), false);
    EXPECT_TRUE(std::filesystem::exists(Private("Pizzeria.png")));
    EXPECT_EQ(StoredList(), R"({"list":["Pizzeria"]})");
    ExpectError("Texture Pizzeria already exists!");
    // The last argument decides about an existing name: false refuses with a logged error, true
    // replaces the file.
    store().SaveTexture("Pizzeria", std::string("other"), false);
    store().SaveTexture("Pizzeria", Png(), true);
    EXPECT_EQ(store().GetFilesList().size(), 1U) << "an overwrite lists it once";

    std::shared_ptr<const engine::Sprite> first, second;
    ASSERT_TRUE(store().TryLoadTexture("Pizzeria", first));
    ASSERT_TRUE(store().TryLoadTexture("Pizzeria", second));
    // Compares pointers, so a second decode of the same file would fail.
    EXPECT_EQ(first, second) << "one picture for every caller within a scene";
    EXPECT_EQ(first->size(), engine::Vec2(3, 2));

    EXPECT_TRUE(store().DeleteTexture("Pizzeria", true));
    EXPECT_FALSE(std::filesystem::exists(Private("Pizzeria.png")));
    EXPECT_EQ(StoredList(), R"({"list":[]})");
}

TEST_F(Files, TheFolderIsTheTruthAndTheListFollowsIt) {
    Put("Found.png", Png());
    ExpectError("Name Found is NOT in the list but actually exists!");
    // Asking about a picture is enough to repair the list: a file that is present but unlisted
    // gets added, and below a listed name without a file is taken out.
    EXPECT_TRUE(store().TextureExists("Found"));
    EXPECT_EQ(StoredList(), R"({"list":["Found"]})");
    std::filesystem::remove(Private("Found.png"));
    store().OnGameResume();
    ExpectError("Name Found is in the list but not actually exists!");
    EXPECT_FALSE(store().TextureExists("Found"));
    EXPECT_EQ(StoredList(), R"({"list":[]})");
}

TEST_F(Files, APictureThatDoesNotDecodeIsUnlistedButKept) {
    Put("Broken.png", "not a picture");
    // Two errors come from one load: first the file is found unlisted, then it fails to decode.
    // The name ends up off the list while the file stays.
    ExpectError("NOT in the list");
    ExpectError("Failed to load image for textureName[Broken]");  // a damaged stored file says so
    std::shared_ptr<const engine::Sprite> sprite;
    EXPECT_FALSE(store().TryLoadTexture("Broken", sprite));
    EXPECT_TRUE(store().GetFilesList().empty());
    EXPECT_TRUE(std::filesystem::exists(Private("Broken.png")));
}

TEST_F(Files, TextFilesAndClipsRoundTrip) {
    EXPECT_TRUE(store().SaveTextFile("notes.txt", std::string("hello")));
    std::optional<std::string> text;
    EXPECT_TRUE(store().TryLoadTextFile("notes.txt", text));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(store().TryLoadTextFile("missing.txt", text)) << "a missing file is no error";
    EXPECT_TRUE(store().DeleteTextFile("notes.txt", true));
    ExpectError("DeleteTextFile: fileName notes.txt doesn't exists!");
    // Deleting a missing text logs an error, whereas loading one above is silent; both return
    // false.
    EXPECT_FALSE(store().DeleteTextFile("notes.txt", true));

    int answers = 0;
    // The callback gets an empty optional for a missing clip. Counting the calls shows that it
    // answers exactly once, and not inside this call.
    store().TryLoadAudioClip("missing", [&](std::optional<engine::audio::Clip> clip) {
        ++answers;
        EXPECT_FALSE(clip);
    });
    EXPECT_EQ(answers, 0) << "answers come in a later frame";
    world().Run(2);
    EXPECT_EQ(answers, 1);
}

TEST_F(Files, AGarbledStoredListLeavesAnEmptyList) {
    ZeluCore::Utils::Prefs().SetString(FileManager::PREFS_KEY, "{broken");
    ExpectError("LoadFilesList: Failed! PREFS_KEY[ZeluCore_FilesList]");
    // The store was already loaded by the fixture, so the list has to be read again to meet the
    // broken text.
    store().LoadFilesList();
    EXPECT_TRUE(store().GetFilesList().empty());
}

}  // namespace
}  // namespace test
