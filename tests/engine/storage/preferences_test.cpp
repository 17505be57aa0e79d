/*
 * Checks a key-value store kept in one JSON file: typed setters and getters, and when changes
 * reach the disk. A setter only marks the store dirty; Tick, given the current time in seconds,
 * starts a save at most once a second, Settle waits for a save under way, and Flush or the
 * destructor writes what is pending. Tests read the file back directly or through a second
 * Preferences object.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>

#include "engine/storage/file.h"
#include "support/log_guard.h"
#include "temp_folder.h"

namespace engine::storage {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from folder, so it must be declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file = folder / "prefs.json";

    // The marker tells a file that does not exist from one that is empty.
    std::string OnDisk() const { return ReadFile(file).value_or("<none>"); }
};

TEST_F(PreferencesTest, KindsSurviveAReloadAndMismatchedReadsGiveTheDefault) {
    {
        Preferences prefs(file);
        prefs.SetInt("launches", 3);
        // 0.1 has no exact binary form, yet the reload is compared with plain equality, so the
        // text written must carry enough digits to give the same float back.
        prefs.SetFloat("volume", 0.1F);
        prefs.SetFloat("whole", 2.0F);
        prefs.SetString("name", "Zelu \"chef\"");
        prefs.SetInt("gone", 1);
        prefs.Delete("gone");
        EXPECT_TRUE(prefs.Flush());
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("launches"), 3);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1F);
    EXPECT_EQ(prefs.GetFloat("whole"), 2.0F);  // stays a float although it has no fraction
    EXPECT_EQ(prefs.GetString("name"), "Zelu \"chef\"");
    EXPECT_FALSE(prefs.Has("gone"));
    // The key exists but holds a float, so reading it as an integer gives the caller's default
    // rather than 2.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetString("launches", "x"), "x");
    EXPECT_EQ(prefs.GetInt("never", 7), 7);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsSavedReplacedAlongWithTheRest) {
    {
        Preferences prefs(file);
        prefs.SetInt("launches", 3);
        prefs.SetString("name", "caf\xE9");  // Latin-1, as a save from elsewhere may bring it
        EXPECT_TRUE(prefs.Flush());
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("launches"), 3);
    EXPECT_EQ(prefs.GetString("name"), "caf\uFFFD");
}

TEST_F(PreferencesTest, ChangeReachesTheDiskWithinASecondAndAtMostOnceASecond) {
    Preferences prefs(file);
    // Times are passed in, so the test needs no real waiting. The save at 10.016 closes the window
    // until 11.016, which is why the tick at 10.5 writes nothing; the save at 11.016 in turn holds
    // the next change back until 12.016.
    prefs.Tick(10.0);
    prefs.SetInt("a", 1);
    EXPECT_EQ(OnDisk(), "<none>");  // nothing is written inside the setter
    prefs.Tick(10.016);
    prefs.Settle();
    EXPECT_EQ(OnDisk(), R"({"a":1})");

    prefs.SetInt("a", 2);
    prefs.Tick(10.5);
    prefs.Settle();
    EXPECT_EQ(OnDisk(), R"({"a":1})");
    EXPECT_TRUE(prefs.Dirty());
    prefs.Tick(11.016);
    prefs.SetInt("a", 3);  // while the save of 2 may be under way
    prefs.Settle();
    // The save carries the value as it was at the tick, 2. The 3 set afterwards is not lost but
    // leaves the store dirty.
    EXPECT_EQ(OnDisk(), R"({"a":2})");
    EXPECT_TRUE(prefs.Dirty());
    prefs.Tick(11.5);  // the change waits for its second
    prefs.Settle();
    EXPECT_EQ(OnDisk(), R"({"a":2})");
    prefs.Tick(12.016);
    prefs.Settle();
    EXPECT_EQ(OnDisk(), R"({"a":3})");

    prefs.Tick(20.0);
    prefs.SetInt("a", 3);  // same value: nothing to save
    EXPECT_FALSE(prefs.Dirty());
    prefs.SetString("b", "x");
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(OnDisk(), R"({"a":3,"b":"x"})");
}

TEST_F(PreferencesTest, DestructionSavesPendingChanges) {
    {
        Preferences prefs(file);
        prefs.SetInt("coins", 5);
        prefs.DeleteAll();
        prefs.SetInt("stars", 2);
    }
    EXPECT_EQ(OnDisk(), R"({"stars":2})");
}

TEST_F(PreferencesTest, GarbledOrTruncatedFileStartsEmptyAndCanStillSave) {
    // In turn: a text cut short, bytes that are not JSON, valid JSON that is a list instead of a
    // dictionary, and an empty file.
    for (const char* content : {R"({"a":1,"b":)", "\x01\x02 not json", "[1,2]", ""}) {
        ASSERT_TRUE(SaveFile(file, content));
        test::ExpectError("prefs.json");
        Preferences prefs(file);
        EXPECT_FALSE(prefs.Has("a")) << content;
        prefs.SetInt("a", 9);
        EXPECT_TRUE(prefs.Flush());
        EXPECT_EQ(Preferences(file).GetInt("a"), 9);
    }
}

TEST_F(PreferencesTest, FailedSaveIsLoggedOnceAndRetried) {
    std::filesystem::create_directory(file);  // a folder where the file should be
    test::ExpectError("preferences could not be read");
    Preferences prefs(file);
    test::ExpectError("preferences could not be saved");
    prefs.SetInt("a", 1);
    // Two ticks and a flush all meet the folder in the way, but only one message about saving is
    // expected.
    prefs.Tick(0);
    prefs.Tick(1);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(prefs.Dirty());

    std::filesystem::remove(file);
    prefs.Tick(2);
    // The tick has handed the change to a save, so the store counts as clean already. It is
    // checked again after Settle because a failed save makes it dirty once more.
    EXPECT_FALSE(prefs.Dirty());
    prefs.Settle();
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(OnDisk(), R"({"a":1})");
}

}  // namespace
}  // namespace engine::storage
