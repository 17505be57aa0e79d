#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine.h"

namespace ZeluCore {

/// The keychain backend over the phone's keychain. On the first run it takes over the keychain of the first
/// trusted sibling app that can give it (or reads one remotely for the run, when the phone says so), and then
/// reports `IsReady`; on later runs it only checks that its own data can still be read. The phone answers an
/// import with the messages "OnGetAllData" and "CanGetDataFromExternalApp", sent to the object named
/// `kObjectName`, which must hold this component. A framework singleton; main thread only.
class AndroidKeycainManager : public engine::Extends<AndroidKeycainManager, engine::Component> {
public:
    static constexpr const char* kObjectName = "AndroidKeycainManager";
    /// Integer preference: 1 once this app's keychain holds its own data.
    static constexpr const char* HAVE_DATA = "v2_ZeluCore_AndroidKeychain_HaveData";

    static void Describe(engine::Type<AndroidKeycainManager>& type);
    static AndroidKeycainManager* Instance() { return instance_; }

    bool IsReady() const { return isReady_; }

    /// Keys starting with "type!" or "aes!" are refused. A value equal to the stored one is not written again.
    bool SetString(const std::string& key, const std::string& value);
    std::optional<std::string> GetString(const std::string& key);
    bool DeleteKey(const std::string& key);

    // The phone's answers.
    void OnGetAllData(const std::string& success);
    void CanGetDataFromExternalApp(const std::string& packageName);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    engine::Routine StartUp();

    static inline AndroidKeycainManager* instance_ = nullptr;
    bool _getDataResult = false;
    bool isReady_ = false;
    bool _haveData = false;
    std::string temporaryGetPackage_;
};

}  // namespace ZeluCore
