#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cloud/response.h"
#include "cloud/user.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace ZeluCore::ZeluCloud {

/// "get_game_data": the game's save, from the body's "game_data" ("NO_DATA", or Base64 of UTF-8 JSON). A missing
/// or undecodable save is a failure.
class GetGameDataResponse : public Response {
public:
    explicit GetGameDataResponse(std::string_view responseText);
    std::string TypeName() const override { return "ZeluCore.ZeluCloud.GetGameDataResponse"; }
    std::string gameDataJson;
    bool hasData = false;
};

/// A cloud copy of the game's own save: uploaded with "set_game_data", fetched back with "get_game_data" on a
/// fresh installation, after a login, or while an earlier transfer is pending. Idle until the game registers its
/// functions with `Init`. Lives on the cloud client's object.
class ZeluCloudGameDataManager : public engine::Extends<ZeluCloudGameDataManager, engine::Component> {
public:
    static void Describe(engine::Type<ZeluCloudGameDataManager>& type);

    static constexpr const char* DID_CHECK_KEY = "zelucore_zelucloud_did_check_for_game_data";
    static constexpr const char* SHOULD_GET_KEY = "zelucore_zelucloud_should_get_game_data";
    static constexpr const char* SHOULD_SEND_KEY = "zelucore_zelucloud_should_send_game_data";
    /// The longest an upload waits for another transfer.
    static constexpr float kMaxWaitSeconds = 10;

    static void Init(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                     std::function<void()> saver);
    static bool IsInitialized(bool logErrorIfFalse = false);
    bool IsCloudActionInProgress() const { return _isSendingGameDataInProgress || _isGettingGameDataInProgress; }

    using OnFinish = std::function<void(bool success)>;
    void GetGameData(OnFinish onFinish = {});
    void SendGameData(OnFinish onFinish = {});
    void OnUserMerge();
    void OnGameResume();

protected:
    void OnCreated() override;

private:
    engine::Routine ResumeWhenUsable();
    engine::Routine SendWhenFree(OnFinish onFinish);
    void OnSync(User::SyncType type);

    static inline std::function<std::string()> _gameDataGetter;
    static inline std::function<void(const std::string&)> _gameDataSetter;
    static inline std::function<void()> _gameDataSaver;
    bool _isSendingGameDataInProgress = false;
    bool _isGettingGameDataInProgress = false;
    bool _isResumeWaiting = false;
};

}  // namespace ZeluCore::ZeluCloud
