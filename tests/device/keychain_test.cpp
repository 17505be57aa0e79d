/*
 * Runs the keychain manager on a desktop phone whose folder is shared by several simulated apps,
 * each with its own package and signer. AsApp opens the phone as another app, and Start loads the
 * sibling lookup and the keychain service and lets the world run. The import tests store the
 * siblings' values before Start, because the manager takes them over while it starts.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "device/android_keycain_manager.h"
#include "device/keychain_manager.h"
#include "device_fixture.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "support/log_guard.h"

namespace test {
namespace {

using ZeluCore::AndroidKeycainManager;
using ZeluCore::KeychainManager;

class Keychain : public DeviceTest {
protected:
    /// Another app of the phone, as that app sees it.
    std::unique_ptr<phone::desktop::DesktopPhone> AsApp(const std::string& package, const std::string& signer) {
        // The folder is the same as that of the phone under test; package and signer tell the apps
        // apart. The tests drop the returned phone at the end of the statement, so a value must
        // have reached the folder for a later one to see it.
        phone::desktop::DesktopPhone::Options options;
        options.folder = phoneFolder();
        options.explicitFolder = true;
        options.self.packageId = package;
        options.self.signer = signer;
        options.self.receivers = {"com.rudevivoz.zeluapi.DataReceiver"};
        return std::make_unique<phone::desktop::DesktopPhone>(std::move(options));
    }
    void Start() {
        LoadServices({{"Siblings", "ZeluCore::AndroidRudeVivozOnDeviceGetter"},
                      {"AndroidKeycainManager", "ZeluCore::AndroidKeycainManager"}});
        world().Run(5);
    }
    int HaveData() { return phone::Current().preferences().GetInt(AndroidKeycainManager::HAVE_DATA, 0); }
};

TEST_F(Keychain, AFirstRunTakesOverATrustedSiblingsKeychain) {
    // Both siblings store the same key, so the value read back later shows whose keychain was
    // imported. The signer is what sets them apart.
    AsApp("com.rudevivoz.forged", "someone else")->keychain().SetValue("v2_jwt_passphrase", "forged", {});
    AsApp("com.rudevivoz.first", kSigner)->keychain().SetValue("v2_jwt_passphrase", "shared secret", {});
    Start();
    ASSERT_TRUE(AndroidKeycainManager::Instance()->IsReady());
    EXPECT_EQ(HaveData(), 1);
    EXPECT_EQ(KeychainManager::GetString("v2_jwt_passphrase"), "shared secret");

    // A value this app writes reaches the trusted sibling too, and only that one.
    EXPECT_TRUE(KeychainManager::SetInt("zelu_cloud_id", 42));
    EXPECT_EQ(AsApp("com.rudevivoz.first", kSigner)->keychain().GetValue("zelu_cloud_id"), "42");
    EXPECT_EQ(AsApp("com.rudevivoz.forged", "someone else")->keychain().GetValue("zelu_cloud_id"), std::nullopt);
    EXPECT_EQ(KeychainManager::GetInt("zelu_cloud_id"), 42);
}

TEST_F(Keychain, ALostKeychainIsClearedAndImportedAgain) {
    AsApp("com.rudevivoz.first", kSigner)->keychain().SetValue("v2_device_token", "token", {});
    // The flag says that data was saved before, while the file is then overwritten with bytes that
    // cannot be opened. The order matters: storing "old" after the damage could write a readable
    // file again.
    phone::Current().keychain().SetValue("v2_device_token", "old", {});
    phone::Current().preferences().SetInt(AndroidKeycainManager::HAVE_DATA, 1);
    std::ofstream(phoneFolder() / "apps" / kSelf / "keychain.bin", std::ios::binary) << "ZK1 damaged";
    ExpectError("keychain: cannot be opened");
    Start();
    EXPECT_EQ(KeychainManager::GetString("v2_device_token"), "token");
}

TEST_F(Keychain, KeysAreCheckedAndNumbersParsed) {
    Start();
    ExpectError("can't save key starts with type!");
    EXPECT_FALSE(KeychainManager::SetString("type!x", "1"));
    ExpectError("can't save key starts with aes!");
    EXPECT_FALSE(KeychainManager::SetString("aes!x", "1"));
    EXPECT_TRUE(KeychainManager::SetString("word", "pizza"));
    // Text that is not a number logs an error and reads as 0, so the result alone cannot tell it
    // from a stored 0.
    ExpectError("value in key[word] is not an int!");
    EXPECT_EQ(KeychainManager::GetInt("word"), 0);
    EXPECT_TRUE(KeychainManager::SetFloat("ratio", 0.25F));
    EXPECT_FLOAT_EQ(KeychainManager::GetFloat("ratio"), 0.25F);

    // With the environment "Dev" the key is stored as "Dev_v2_device_token". The last check reads
    // the phone's keychain directly, past the manager, to see the full key.
    KeychainManager::SetEnvironment("Dev");
    EXPECT_TRUE(KeychainManager::SetString("v2_device_token", "dev token"));
    KeychainManager::SetEnvironment(KeychainManager::kProduction);
    EXPECT_EQ(phone::Current().keychain().GetValue("Dev_v2_device_token"), "dev token");
}

}  // namespace
}  // namespace test
