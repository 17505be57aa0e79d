/*
 * Installs the same app twice unchanged and once with an added link scheme, and reads from the
 * manifest file's modification time whether an install wrote it.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

#include "phone/desktop/desktop_phone.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using phone::desktop::AppManifest;
using phone::desktop::DesktopPhone;
namespace fs = std::filesystem;

// Installed again as it is, an app keeps its manifest file untouched; a changed manifest is written.
TEST_F(WorldTest, InstallingAnAppAgainWritesItsManifestOnlyWhenItChanged) {
    const fs::path phone = root() / "phone";
    AppManifest game{.packageId = "com.rudevivoz.game", .signer = "rudevivoz", .linkSchemes = {"zelugame"}};
    ASSERT_TRUE(DesktopPhone::Install(phone, game));
    const fs::path file = phone / "apps" / game.packageId / "manifest.json";
    // Moving the time back a day makes a rewrite visible: two writes in quick succession could
    // otherwise carry the same timestamp on a coarse file clock.
    const auto long_ago = fs::last_write_time(file) - std::chrono::hours(24);
    fs::last_write_time(file, long_ago);

    ASSERT_TRUE(DesktopPhone::Install(phone, game));
    EXPECT_EQ(fs::last_write_time(file), long_ago);

    game.linkSchemes = {"zelugame", "zelu"};
    ASSERT_TRUE(DesktopPhone::Install(phone, game));
    EXPECT_NE(fs::last_write_time(file), long_ago);
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The quotes belong to the match, so "zelugame", present from the first install, cannot
    // satisfy it.
    EXPECT_THAT(text, testing::HasSubstr(R"("zelu")"));
}

}  // namespace
}  // namespace test
