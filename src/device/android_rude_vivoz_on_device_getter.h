#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace ZeluCore {

/// Finds the maker's other apps on the phone that it trusts: they declare the maker's data receiver, have a
/// package id of the maker, and pass the maker's signature check. The list decides with whom files and keychain
/// values are shared. Cached until the next resume. A framework singleton; main thread only.
class AndroidRudeVivozOnDeviceGetter : public engine::Extends<AndroidRudeVivozOnDeviceGetter, engine::Component> {
public:
    static constexpr const char* kDataReceiver = "com.rudevivoz.zeluapi.DataReceiver";
    static constexpr const char* kPackagePrefix = "com.rudevivoz";

    static void Describe(engine::Type<AndroidRudeVivozOnDeviceGetter>& type);
    static AndroidRudeVivozOnDeviceGetter* Instance() { return instance_; }

    /// Older package ids of the maker that lack the common prefix.
    std::vector<std::string> legacyPackageIds;

    /// The cached list, computed when there is none.
    const std::vector<std::string>& GetZeluAppsOnDeviceNotThis();
    std::vector<std::string> GetZeluAppsOnDeviceNotThisInternal() const;
    /// Forgets the list, so apps installed or removed in the background are seen.
    void OnGameResume() { _zeluAppsOnDeviceNotThis.reset(); }

    /// The list of the singleton; empty, with an error log, when there is none.
    static std::vector<std::string> Siblings();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static inline AndroidRudeVivozOnDeviceGetter* instance_ = nullptr;
    std::optional<std::vector<std::string>> _zeluAppsOnDeviceNotThis;
};

}  // namespace ZeluCore
