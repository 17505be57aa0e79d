/*
 * Gives device tests a desktop phone in their own folder and builds small scenes from name and
 * class pairs. The phone becomes current and the types are registered before a scene can be
 * loaded, since scenes name their components by type.
 */
#include "device_fixture.h"

#include "device/register.h"
#include "engine/ui/register.h"
#include "phone/phone.h"
#include "shell/register.h"

namespace test {

DeviceTest::DeviceTest() {
    phone::desktop::DesktopPhone::Options options;
    options.folder = phoneFolder();
    options.explicitFolder = true;
    options.self.packageId = kSelf;
    options.self.signer = kSigner;
    options.self.receivers = {"com.rudevivoz.zeluapi.DataReceiver"};
    phone::SetCurrent(std::make_unique<phone::desktop::DesktopPhone>(std::move(options)));
    engine::ui::RegisterTypes();
    ZeluCore::RegisterShellTypes();
    ZeluCore::RegisterDeviceTypes();
}

DeviceTest::~DeviceTest() {
    // Runs after the derived fixture's destructor, so that one can still use the phone.
    phone::SetCurrent(nullptr);
}

void DeviceTest::InstallSibling(const std::string& packageId, const std::string& signer,
                                std::vector<std::string> receivers) const {
    phone::desktop::AppManifest manifest;
    manifest.packageId = packageId;
    manifest.signer = signer;
    manifest.receivers = std::move(receivers);
    // Goes to the phone's folder, not to the phone object, so apps can also be added while
    // services run.
    phone::desktop::DesktopPhone::Install(phoneFolder(), manifest);
}

void DeviceTest::LoadServices(std::initializer_list<std::pair<std::string_view, std::string_view>> objects) {
    std::string scene = R"({"objects": [)";
    bool first = true;
    for (const auto& [name, type] : objects) {
        // JSON allows no trailing comma, so one goes before each object but the first. Names are
        // pasted in unescaped and must hold no quotes.
        if (!first) scene += ",";
        first = false;
        scene +=
            R"({"name": ")" + std::string(name) + R"(", "components": [{"type": ")" + std::string(type) + R"("}]})";
    }
    scene += "]}";
    SetScenes({{"Start", scene}});
    scenes().Load("Start");
    world().Step();
}

}  // namespace test
