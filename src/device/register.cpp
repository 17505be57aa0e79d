#include "device/register.h"

#include "device/android_keycain_manager.h"
#include "device/android_rude_vivoz_on_device_getter.h"
#include "device/deep_link_manager.h"
#include "engine/scene/registry.h"

namespace ZeluCore {

void RegisterDeviceTypes() {
    using engine::Registry;
    Registry::Add<AndroidRudeVivozOnDeviceGetter>("ZeluCore::AndroidRudeVivozOnDeviceGetter");
    Registry::Add<AndroidKeycainManager>("ZeluCore::AndroidKeycainManager");
    Registry::Add<DeepLink::DeepLinkManager>("ZeluCore::DeepLink::DeepLinkManager");
}

}  // namespace ZeluCore
