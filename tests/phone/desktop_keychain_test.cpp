/*
 * Stores a value through a desktop phone and then looks at the files behind it: the text must not
 * be readable there, the permissions must be the owner's alone, and a damaged file must give an
 * error instead of a value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "phone/desktop/desktop_phone.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

class DesktopKeychain : public WorldTest {};

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(DesktopKeychain, KeepsValuesSealedAndOwnerOnly) {
    phone::desktop::DesktopPhone::Options options;
    options.folder = root() / "phone";
    options.explicitFolder = true;
    options.self.packageId = "com.rudevivoz.pizza";
    phone::desktop::DesktopPhone device(std::move(options));
    ASSERT_TRUE(device.keychain().SetValue("v2_jwt_passphrase", "very secret words", {}));
    const auto app = root() / "phone" / "apps" / "com.rudevivoz.pizza";
    EXPECT_EQ(Read(app / "keychain.bin").find("very secret"), std::string::npos) << "not in the clear";
    for (const char* file : {"keychain.bin", "keychain.key"}) {
        struct stat info {};
        ASSERT_EQ(::stat((app / file).c_str(), &info), 0) << file;
        // The mask drops the file type bits that st_mode also carries; 0600 is read and write for
        // the owner, nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    EXPECT_EQ(device.keychain().GetValue("v2_jwt_passphrase"), "very secret words");
    EXPECT_TRUE(device.keychain().CanGetFirstValue());

    std::string sealed = Read(app / "keychain.bin");
    // Flipping one bit in the middle keeps the length, so the size gives no hint of the change.
    sealed[sealed.size() / 2] ^= 1;
    // The stream is a temporary, closed and flushed at the end of this statement, before the
    // keychain is asked again.
    std::ofstream(app / "keychain.bin", std::ios::binary) << sealed;
    ExpectError("keychain: cannot be opened");
    EXPECT_FALSE(device.keychain().CanGetFirstValue()) << "a changed file is lost data";
}

}  // namespace
}  // namespace test
