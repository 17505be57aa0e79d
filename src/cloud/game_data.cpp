/*
 * Moves the game's save to and from the cloud through functions the game registers with Init.
 * Integer marks in the preferences record which transfers are still owed, so they survive a
 * restart; two flags in memory keep a download and an upload from overlapping. Logins and merges
 * ask for a download, SendGameData asks for an upload, and a resume picks up one owed transfer
 * once the session is usable. A mark is removed only by an Ok answer.
 */
#include "cloud/game_data.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "cloud/zelu_cloud_manager.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"

namespace ZeluCore::ZeluCloud {
namespace {

engine::storage::Preferences& Prefs() {
    return phone::Current().preferences();
}

}  // namespace

// The base constructor has already judged the body; this one can only turn an Ok into an Error.
// After it, Ok with hasData false means that the service holds no save.
GetGameDataResponse::GetGameDataResponse(std::string_view responseText) : Response(responseText) {
    if (!IsResultOk()) return;
    const auto fail = [this](const std::string& why) {
        engine::log::Error(why);
        resultType = ResultType::Error;
    };
    const auto found = data->find("game_data");
    if (found == data->end()) {
        fail("Failed to get game_data (Key doesn't exist)");
        return;
    }
    if (!found->is_string()) {
        fail("Failed to get game_data (gameDataObject is not a string)");
        return;
    }
    const std::string text = found->get<std::string>();
    if (text.empty()) {
        fail("Failed to get game_data (gameDataString is null or empty)");
        return;
    }
    // Having no save is a valid answer: the result stays Ok and hasData stays false, so the setter
    // is not called.
    if (text == "NO_DATA") return;
    const auto decoded = engine::hash::Base64Decode(text);
    if (!decoded || decoded->empty()) {
        fail("gameDataString is null or empty after Base64String to String conversion! gameDataBase64String[" + text +
             "]");
        return;
    }
    gameDataJson = *decoded;
    hasData = true;
}

void ZeluCloudGameDataManager::Describe(engine::Type<ZeluCloudGameDataManager>&) {}

void ZeluCloudGameDataManager::Init(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                                    std::function<void()> saver) {
    _gameDataGetter = std::move(getter);
    _gameDataSetter = std::move(setter);
    _gameDataSaver = std::move(saver);
}

// All three functions must be set; one empty function makes the whole manager idle.
bool ZeluCloudGameDataManager::IsInitialized(bool logErrorIfFalse) {
    const bool ready = _gameDataGetter && _gameDataSetter && _gameDataSaver;
    if (!ready && logErrorIfFalse)
        engine::log::Error("ZeluCore.ZeluCloud.ZeluCloudGameDataManager Is Not Initialized!");
    return ready;
}

void ZeluCloudGameDataManager::OnCreated() {
    Listen(User::OnSyncAction, [this](User::SyncType type) { OnSync(type); });
}

void ZeluCloudGameDataManager::OnSync(User::SyncType type) {
    if (type != User::SyncType::Login) return;
    // The mark is written before the request, so a download that fails or is cut off is repeated
    // by a later resume.
    Prefs().SetInt(SHOULD_GET_KEY, 1);
    GetGameData();
}

void ZeluCloudGameDataManager::OnUserMerge() {
    if (IsCloudActionInProgress()) return;
    Prefs().SetInt(SHOULD_GET_KEY, 1);
    GetGameData();
}

void ZeluCloudGameDataManager::OnGameResume() {
    // _isResumeWaiting keeps repeated resumes from stacking up several waiting routines.
    if (!IsInitialized() || IsCloudActionInProgress() || _isResumeWaiting) return;
    // The client starts the session just before calling here, so the session is never usable at this moment:
    // the pending transfer waits for it instead of being dropped.
    StartRoutine(ResumeWhenUsable());
}

engine::Routine ZeluCloudGameDataManager::ResumeWhenUsable() {
    _isResumeWaiting = true;
    co_await engine::Until([] { return User::CanUseCloud(); });
    _isResumeWaiting = false;
    // Another transfer, such as the one after a login, may have begun during the wait.
    if (IsCloudActionInProgress()) co_return;
    // At most one transfer starts per resume, in this order: the first check, an owed upload, an
    // owed download. With the check done and both other marks at 1, the upload goes now and the
    // download is left for a later resume.
    if (Prefs().GetInt(DID_CHECK_KEY) != 1) {
        GetGameData([](bool success) {
            // "NO_DATA" counts as success too, so the first check is then finished; after a
            // failure the next resume asks again.
            if (success) Prefs().SetInt(DID_CHECK_KEY, 1);
        });
    } else if (Prefs().GetInt(SHOULD_SEND_KEY) == 1) {
        SendGameData();
    } else if (Prefs().GetInt(SHOULD_GET_KEY) == 1) {
        GetGameData();
    }
}

void ZeluCloudGameDataManager::GetGameData(OnFinish onFinish) {
    // Holds onFinish by reference, so it serves only the early exits before onFinish is moved into
    // the callback.
    const auto finish = [&onFinish](bool success) {
        if (onFinish) onFinish(success);
    };
    if (!IsInitialized(true)) return finish(false);
    if (IsCloudActionInProgress()) {
        engine::log::Error("GetGameData: IsCloudActionInProgress() is true!");
        return finish(false);
    }
    auto* cloud = ZeluCloudManager::Instance;
    if (!cloud) return finish(false);
    _isGettingGameDataInProgress = true;
    cloud->GetGameData([this, onFinish = std::move(onFinish)](const std::string& body) {
        const GetGameDataResponse response(body);
        response.Log("get_game_data");
        if (response.IsResultOk()) {
            Prefs().Delete(SHOULD_GET_KEY);
            // The in-progress flag is still set while the setter runs: a GetGameData from inside
            // it is refused, and a SendGameData waits its turn.
            if (response.hasData && _gameDataSetter) _gameDataSetter(response.gameDataJson);
        }
        // Cleared before onFinish is called, so that onFinish can start the next transfer.
        _isGettingGameDataInProgress = false;
        if (onFinish) onFinish(response.IsResultOk());
    });
}

void ZeluCloudGameDataManager::SendGameData(OnFinish onFinish) {
    if (!IsInitialized(true)) {
        if (onFinish) onFinish(false);
        return;
    }
    // Marked before any waiting, so an upload that times out or fails is still owed at the next
    // resume.
    Prefs().SetInt(SHOULD_SEND_KEY, 1);
    StartRoutine(SendWhenFree(std::move(onFinish)));
}

engine::Routine ZeluCloudGameDataManager::SendWhenFree(OnFinish onFinish) {
    const double start = engine::World::Current().time();
    // Looks again each frame and gives up after kMaxWaitSeconds of world time. With no transfer
    // running the loop is skipped and the upload starts at once.
    while (IsCloudActionInProgress()) {
        if (engine::World::Current().time() - start > kMaxWaitSeconds) {
            engine::log::Error("IsCloudActionInProgress() is true for more " +
                               std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds!");
            if (onFinish) onFinish(false);
            // The upload stays pending; the next resume tries again.
            co_return;
        }
        co_await engine::NextFrame();
    }
    auto* cloud = ZeluCloudManager::Instance;
    if (!cloud) {
        if (onFinish) onFinish(false);
        co_return;
    }
    _isSendingGameDataInProgress = true;
    // The getter is called after the wait, so the save sent is the one current now, not the one
    // from the time of the SendGameData call.
    cloud->SetGameData(_gameDataGetter(), [this, onFinish = std::move(onFinish)](const Response& response) {
        if (response.IsResultOk()) Prefs().Delete(SHOULD_SEND_KEY);
        _isSendingGameDataInProgress = false;
        if (onFinish) onFinish(response.IsResultOk());
    });
}

}  // namespace ZeluCore::ZeluCloud
