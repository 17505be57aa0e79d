#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "phone/desktop/desktop_phone.h"
#include "support/world_fixture.h"

namespace test {

/// A world with a fresh phone in the test's folder, on which this app is "com.rudevivoz.pizza" signed by the
/// maker, and the interface, shell and device classes registered.
class DeviceTest : public WorldTest {
protected:
    static constexpr const char* kSelf = "com.rudevivoz.pizza";
    static constexpr const char* kSigner = "rudevivoz";

    DeviceTest();
    ~DeviceTest() override;

    /// Installs another app on the phone; by default one of the maker's, with its receiver and signer.
    void InstallSibling(const std::string& packageId, const std::string& signer = kSigner,
                        std::vector<std::string> receivers = {"com.rudevivoz.zeluapi.DataReceiver"}) const;
    std::filesystem::path phoneFolder() const { return root() / "phone"; }
    /// Loads a scene made of one object per (name, class) pair and steps into its first frame.
    void LoadServices(std::initializer_list<std::pair<std::string_view, std::string_view>> objects);
};

}  // namespace test
