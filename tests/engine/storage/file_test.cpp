/*
 * Exercises SaveFile and ReadFile on a real disk, each test in its own temporary folder. Saving
 * has to replace a file as a whole by renaming a new one over it, so the tests look at the bytes,
 * at what an already open reader sees, and at the folder's listing, where a leftover temporary
 * file would show up.
 */
#include "engine/storage/file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "temp_folder.h"

namespace engine::storage {
namespace {

// Directory iteration has no specified order, so the names are sorted before they are compared
// with a fixed list.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveFile, WritesReplacesAndLeavesNoTemporaryFile) {
    const test::TempFolder folder;
    // The length is given because construction from a plain literal would stop at the zero byte
    // and keep only "a". The four bytes are also shorter than the first version, so a leftover
    // tail would be noticed.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(SaveFile(folder / "data.bin", "first version, longer"));
    ASSERT_TRUE(SaveFile(folder / "data.bin", binary));
    EXPECT_EQ(ReadFile(folder / "data.bin"), binary);
    ASSERT_TRUE(SaveFile(folder / "empty", ""));
    EXPECT_EQ(ReadFile(folder / "empty"), "");
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"data.bin", "empty"}));
}

TEST(SaveFile, ReplacesTheFileWholeSoThatAReaderOfTheOldOneKeepsIt) {
    const test::TempFolder folder;
    // Long enough that a stream's usual buffer cannot hold it all, so the reader still has to go
    // to the file after the replacement.
    const std::string old_text(100000, 'o');
    ASSERT_TRUE(SaveFile(folder / "save.json", old_text));
    std::ifstream reader(folder / "save.json", std::ios::binary);
    ASSERT_TRUE(SaveFile(folder / "save.json", "new"));
    // Written in place, the open file would now hold the new bytes; renamed over, it is the old file still.
    const std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, old_text);
    EXPECT_EQ(ReadFile(folder / "save.json"), "new");
}

TEST(SaveFile, FailureKeepsTheOldFileAndSaysWhy) {
    const test::TempFolder folder;
    ASSERT_TRUE(SaveFile(folder / "keep.txt", "old"));
    std::filesystem::create_directory(folder / "taken");
    std::string why;
    EXPECT_FALSE(SaveFile(folder / "taken", "bytes", &why));  // the rename cannot replace a folder
    EXPECT_NE(why.find("taken"), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    EXPECT_FALSE(SaveFile(folder / "missing-folder" / "x", "new", &why));
    EXPECT_NE(why.find("missing-folder"), std::string::npos) << why;
    // Here a file stands where a folder is needed. The error argument is left out, which is
    // allowed.
    EXPECT_FALSE(SaveFile(folder / "keep.txt" / "x", "new"));
    EXPECT_EQ(ReadFile(folder / "keep.txt"), "old");
    // The failed saves must clean up after themselves too: only the two original entries remain.
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"keep.txt", "taken"}));
}

TEST(ReadFile, MissingFileOrFolderGivesNothing) {
    const test::TempFolder folder;
    std::string why;
    EXPECT_EQ(ReadFile(folder / "nothing", &why), std::nullopt);
    EXPECT_NE(why.find("nothing"), std::string::npos);
    EXPECT_EQ(ReadFile(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace engine::storage
