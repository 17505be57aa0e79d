/*
 * Gathers analytics events in a queue and sends them to the cloud in batches; they leave the queue
 * only after an OK reply, so a failed send keeps them for a later try. Creation opens the queue,
 * then compares stored records with the present to add events about the last run, the day, the
 * device and the install. After that, full scene loads, pauses, resumes and idle changes lead to
 * one send method. There a mark keeps normal batches from overlapping, and the pause counter tells
 * whether a reply still belongs to the stretch of play that asked for it.
 */
#include "cloud/analytics/analytics_manager.h"

#include <nlohmann/json.hpp>

#include "cloud/game_mode.h"
#include "cloud/platform.h"
#include "cloud/response.h"
#include "cloud/user.h"
#include "cloud/zelu_cloud_manager.h"
#include "device/android_keycain_manager.h"
#include "device/keychain_manager.h"
#include "engine/core/log.h"
#include "engine/host/activity.h"
#include "engine/platform/event.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/storage/file.h"
#include "engine/storage/preferences.h"
#include "phone/phone.h"
#include "shell/lifecycle/app_lifecycle_listener.h"
#include "shell/settings/game_settings.h"
#include "shell/singleton.h"
#include "shell/utils/text.h"

namespace ZeluCore::Analytics {
namespace {

using ZeluCloud::Platform::Game;

std::string ForEnvironment(const std::string& key) {
    return ZeluCloud::ZeluCloudManager::GetKeyForEnvironment(key);
}

/// "clientEvent": whether the service rejects this client's version.
class AnalyticsResponse : public ZeluCloud::Response {
public:
    // `message` belongs to the base, which is built before this member, so it can be read here.
    explicit AnalyticsResponse(std::string_view text) : Response(text), isBadVersion(message == "BAD_VERSION") {}
    std::string TypeName() const override { return "ZeluCore.Analytics.Internal.AnalyticsResponse"; }
    bool isBadVersion;
};

bool KeychainUsable() {
    return AndroidKeycainManager::Instance() != nullptr;
}

// The analytics change tracking's stores.
constexpr const char* kDeviceNewKey = "ZeluCore_Analytics_ChangeTracking_DeviceNew";
// The game's id is appended, so each game has a mark of its own: game 7 uses the name ending in
// "InstallNew_7".
constexpr const char* kInstallNewPrefix = "ZeluCore_Analytics_ChangeTracking_InstallNew_";
constexpr const char* kDeviceInfoKey = "ZeluCore_Analytics_ChangeTracking_DeviceInfo";
constexpr const char* kGameInfoKey = "ZeluCore_Analytics_ChangeTracking_GameInfo";

// The result is saved and later compared whole with a new one. An ordered object compares its keys
// in order too, so adding, renaming or even reordering a field here makes each device with a saved
// record report itself as modified once.
nlohmann::ordered_json CurrentDeviceInfo() {
    std::string language, country;
    ZeluCloud::Platform::LanguageAndCountry(language, country);
    return {{"system", ZeluCloud::Platform::OperatingSystem()},
            {"language", language},
            {"country", country},
            {"timezone", Utils::GetLocalTimeZoneDSTOffset()}};
}

nlohmann::ordered_json CurrentGameInfo() {
    return {{"buildNumber", Game().bundleVersionCode},
            {"zelucoreVersion", ZeluCloud::ZeluCloudManager::ZELUCORE_VERSION}};
}

/// Date ticks (100 ns steps since 1 January of year 1) of the local midnight that began today.
std::int64_t LocalMidnightTicks() {
    constexpr std::int64_t kDayMs = 86'400'000;
    constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    const std::int64_t local = Utils::ToLocalTime(Utils::GetTimeNow());
    // Rounds down also before 1970, where plain division would round towards zero: -1 ms gives day
    // -1, not day 0. For 90,000,000 ms the day is 1, and the result is the epoch plus
    // 864,000,000,000 ticks.
    const std::int64_t days = local >= 0 ? local / kDayMs : (local - kDayMs + 1) / kDayMs;
    return kUnixEpochTicks + days * kDayMs * 10'000;
}

}  // namespace

void AnalyticsManager::Describe(engine::Type<AnalyticsManager>& type) {
    type.Field("useAnalytics", &Self::useAnalytics).Field("sceneMap", &Self::sceneMap);
}

void AnalyticsManager::OnCreated() {
    // A second instance stops here: it gets no listeners, no queue and no probe, and the other
    // methods compare with `Instance` where that matters.
    if (!ClaimSingleton(Instance, *this)) return;
    if (!sceneMap.empty()) map_ = SceneMap(sceneMap);
    Listen(engine::World::Current().scenes().sceneLoaded,
           [this](engine::Scene& scene, engine::LoadMode mode) { OnSceneLoaded(scene, mode); });
    Listen(engine::World::Current().scenes().sceneUnloaded, [this](engine::Scene& scene) { OnSceneUnloaded(scene); });
    _queueManager.Init(phone::Current().FilesDir(), Game().gameId);
    probe_ = engine::activity::AddWorkProbe([this] { return _queueManager.Busy() || _aliveWork.Busy(); });
    // Must come after the queue's Init, which sets the folder the last event's time is read from,
    // and before the first new event. Queuing the GameStart event moves that time forward, past
    // the old alive stamp, and the alive event would be lost.
    AddAliveEventIfNeeded();
    EventDataFactory::CreateUseTimeStart(UseTimeEventType::GameStart);
    AddDailyActiveEventIfNeeded();
    AddChangeEventsIfNeeded();
}

void AnalyticsManager::OnStart() {
    // The base's method is named in full because this class has a StartRoutine of its own, which
    // hides it.
    if (Instance == this) Component::StartRoutine(StartRoutine());
}

void AnalyticsManager::OnDestroyed() {
    // The probe's function holds `this`, so it goes before the members it asks. A copy that did
    // not win the singleton has 0 here and nothing to remove.
    if (probe_) engine::activity::RemoveWorkProbe(probe_);
    probe_ = 0;
    _queueManager.Flush();
    _aliveWork.JoinAll();
    ReleaseSingleton(Instance, *this);
}

engine::Routine AnalyticsManager::StartRoutine() {
    ResetAliveTimer();
    ResetIdleTimer();
    // Events may be queued before the cloud can be used; the first batch just waits for it.
    co_await engine::Until([] { return ZeluCloud::User::CanUseCloud(); });
    SendNextEventBatch(false);
}

void AnalyticsManager::AddEventToBatch(const Internal::EventDataBase& event) {
    if (!IsAnalyticsClientEnabled()) return;
    _queueManager.AddItemToQueue(event);
}

int AnalyticsManager::GetNextBatchCount(bool isAboutToPauseGame) const {
    // After a failure normal batches ask for 1 event instead of 100, until a success sets the
    // count back to 0. A pause batch asks for 100 either way.
    return isAboutToPauseGame || _failuresCount == 0 ? kFullBatch : 1;
}

void AnalyticsManager::SendNextEventBatch(bool isGameAboutToPause) {
    if (!IsAnalyticsClientEnabled()) return;
    const auto* mode = ZeluGameMode::ZeluGameModeManager::Instance;
    if (!mode || !mode->ShouldSendAnalyticsEvents) return;
    if (!_queueManager.HasItemsToSend() || !ZeluCloud::User::CanUseCloud()) return;
    auto* cloud = ZeluCloud::ZeluCloudManager::Instance;
    if (!cloud) return;
    // A pause batch goes out beside a normal one; only the normal one owns the in-progress mark.
    const bool ownsMark = !isGameAboutToPause;
    if (ownsMark) {
        // Events stay queued until their reply arrives, so a second normal batch started meanwhile
        // would send the same ones again. Each way out below must call `release`, or no normal
        // batch could start any more.
        if (_isSendingToServerInProgress) return;
        _isSendingToServerInProgress = true;
    }
    ResetAliveTimer();
    // Taken before any waiting, then compared after the files are read and again when the reply
    // comes.
    const int pauseCount = AppLifecycleListener::ApplicationPauseCounter;
    const auto release = [this, ownsMark] {
        if (ownsMark) _isSendingToServerInProgress = false;
    };
    Component::StartRoutine(_queueManager.LoadNextBatch(
        isGameAboutToPause, GetNextBatchCount(isGameAboutToPause), pauseCount,
        [this, cloud, pauseCount, release](std::optional<std::vector<Internal::QueueItem>> items) {
            // No value means that a pause or resume came while the files were read; an empty list
            // means there was nothing to send.
            if (!items || items->empty()) return release();
            engine::Json events = engine::Json::array();
            // An item whose text is not a JSON object goes out as an empty object. It is then
            // deleted with the rest on success and does not block the queue.
            for (const auto& item : *items) events.push_back(item.CreateObject());
            engine::Json fields = engine::Json::object();
            fields["client_event_data"] = {{"configGuid", _queueManager.GetConfigGuid()},
                                           {"clientTimestamp", Utils::GetTimeNow()},
                                           {"data", std::move(events)}};
            cloud->SendOperation(
                "clientEvent", std::move(fields),
                [this, pauseCount, release, sent = std::move(*items)](const std::string& body) {
                    // The reply is ignored even when it is OK: nothing is deleted and the failure
                    // count stays as it was, so these events are sent again with a later batch.
                    if (pauseCount != AppLifecycleListener::ApplicationPauseCounter) {
                        engine::log::Info(
                            "Analytics(Stopping): SendOperation: ApplicationPause Count is different. stopping "
                            "process.");
                        return release();
                    }
                    const AnalyticsResponse response(body);
                    // Turns IsAnalyticsClientEnabled off, so new events are dropped and no further
                    // batch starts.
                    if (response.isBadVersion) IsBadClientVersion = true;
                    if (response.IsResultOk()) {
                        _failuresCount = 0;
                        // Deletes just the items of this batch; events queued while the reply was
                        // under way are not in `sent`.
                        _queueManager.DeleteEventItems(sent);
                    } else {
                        ++_failuresCount;
                    }
                    release();
                },
                false);
        }));
}

void AnalyticsManager::OnGamePause() {
    // Queued before the send, so that the pause batch can already carry it.
    EventDataFactory::CreateUseTimeEnd(UseTimeEventType::GamePause);
    SendNextEventBatch(true);
}

void AnalyticsManager::OnGameResume() {
    // Files written since the last listing become known here and can join the next batches even if
    // their events have left memory.
    _queueManager.LoadEventFilesNames();
    EventDataFactory::CreateUseTimeStart(UseTimeEventType::GameResume);
    AddDailyActiveEventIfNeeded();
    AddChangeEventsIfNeeded();
    // The time away must not count as idle. If the player was idle before the pause, this also
    // ends that state without an IdleEnd event; GameResume has already opened the new stretch.
    ResetIdleTimer();
    SendNextEventBatch(false);
}

// Scenes

void AnalyticsManager::SendSceneOpenEventIfNeeded(SceneName sceneName, const std::string& gameSceneName) {
    // Loading the same analytics scene again, even under another game scene's name, adds no event.
    if (sceneName == _currentSceneName) return;
    EventDataFactory::CreateSceneOpen(sceneName, gameSceneName);
    _currentSceneName = sceneName;
}

void AnalyticsManager::SendSceneOpenEventIfNeeded(const std::string& gameSceneName) {
    if (const auto value = map_.GetSceneName(gameSceneName)) SendSceneOpenEventIfNeeded(*value, gameSceneName);
}

void AnalyticsManager::OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode) {
    const std::string& name = scene.name();
    std::optional<SceneName> value;
    // These three names win over the template's map, so they work without an entry in it.
    if (name == "ForParents") {
        value = SceneName::ForParents;
    } else if (name == "FTUE") {
        value = SceneName::FTUE;
    } else if (name == "CompanySplash") {
        value = SceneName::CompanySplash;
    } else {
        value = map_.GetSceneName(name);
    }
    // The splash is remembered as the current scene but reports no opening.
    if (value == SceneName::CompanySplash) {
        _currentSceneName = SceneName::CompanySplash;
    } else if (value) {
        SendSceneOpenEventIfNeeded(*value, name);
    }
    _currentGameSceneName = name;
    _lastLoadSceneMode = mode;
    if (mode == engine::LoadMode::Single) SendNextEventBatch(false);
}

void AnalyticsManager::OnSceneUnloaded(engine::Scene& scene) {
    // Only the scene recorded last matters, and only after an additive load; a single load records
    // its new scene in OnSceneLoaded.
    if (_lastLoadSceneMode != engine::LoadMode::Additive || scene.name() != _currentGameSceneName) return;
    const auto loaded = engine::World::Current().scenes().loaded();
    std::vector<engine::Scene*> others;
    for (auto* other : loaded) {
        if (other != &scene) others.push_back(other);
    }
    if (others.size() > 1) {
        _currentGameSceneName = others[others.size() - 2]->name();
    } else if (engine::World::Current().scenes().hasActive()) {  // none while a single load unloads the old scenes
        _currentGameSceneName = engine::World::Current().scenes().active().name();
    }
}

// Alive

void AnalyticsManager::ResetAliveTimer() {
    if (!IsAnalyticsClientEnabled()) return;
    // Starts the wait afresh. Each batch that gets past the checks does this, so a stamp is
    // written only after 180 seconds without one: a batch at second 100 moves the next stamp to
    // second 280.
    StopRoutine(_aliveRoutine);
    _aliveRoutine = Component::StartRoutine(TrackAlive());
}

engine::Routine AnalyticsManager::TrackAlive() {
    while (true) {
        co_await engine::Seconds(kAliveSeconds);
        SaveAliveTime();
    }
}

void AnalyticsManager::SaveAliveTime() {
    const auto path = phone::Current().FilesDir() / ForEnvironment(kAliveKey);
    const std::string text =
        nlohmann::ordered_json{{"gameId", Game().gameId}, {"timestamp", Utils::GetTimeNow()}}.dump();
    // Path and text are made here and copied into the work, so the worker reads no member of this
    // object.
    _aliveWork.Run([path, text] { engine::storage::SaveFile(path, text); }, "alive");
}

// An alive stamp later than the last event shows that the earlier run went on after it. With the
// last event at 1,000 and the stamp at 181,000, an alive event is added for 181,000; with equal
// times, none. A missing or garbled stamp, or a last event time of 0, adds nothing.
void AnalyticsManager::AddAliveEventIfNeeded() {
    const std::int64_t lastEvent = _queueManager.GetLastEventTimestamp();
    const auto text = engine::storage::ReadFile(phone::Current().FilesDir() / ForEnvironment(kAliveKey));
    if (lastEvent == 0 || !text) return;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("timestamp") || !json["timestamp"].is_number_integer()) return;
    const auto timestamp = json["timestamp"].get<std::int64_t>();
    const int gameId = json.contains("gameId") && json["gameId"].is_number_integer() ? json["gameId"].get<int>() : 0;
    if (timestamp != 0 && lastEvent < timestamp) EventDataFactory::CreateAlive(gameId, timestamp);
}

// Idle

void AnalyticsManager::ResetIdleTimer() {
    _lastInputTime = engine::World::Current().time();
    _isIdle = false;
}

// Switches between active and idle. While idle only a press counts and active time stands still.
// With the last press at second 10, second 70 is still active and the first frame after it turns
// idle. The quiet 60 seconds before that stay in the active time.
void AnalyticsManager::OnUpdate() {
    if (Instance != this) return;
    engine::World& world = engine::World::Current();
    bool pressed = false;
    for (const auto& event : world.input().events()) {
        if (event.kind == engine::platform::EventKind::PointerDown) pressed = true;
    }
    const double now = world.time();
    if (_isIdle) {
        if (!pressed) return;
        EventDataFactory::CreateUseTimeStart(UseTimeEventType::IdleEnd);
        // The date may have changed while nobody played.
        AddDailyActiveEventIfNeeded();
        _lastInputTime = now;
        _isIdle = false;
        SendNextEventBatch(false);
        return;
    }
    if (pressed) _lastInputTime = now;
    if (now - _lastInputTime > kIdleSeconds) {
        EventDataFactory::CreateUseTimeEnd(UseTimeEventType::IdleStart);
        _isIdle = true;
        SendNextEventBatch(false);
    } else {
        _activeTime += world.deltaTime();
    }
}

// Daily active

void AnalyticsManager::AddDailyActiveEventIfNeeded() {
    auto& preferences = phone::Current().preferences();
    const std::string key = ForEnvironment(kDailyActiveKey);
    const std::string stored = preferences.GetString(key);
    const std::int64_t today = LocalMidnightTicks();
    // Any difference counts as a new day, also an earlier date after the clock or time zone was
    // moved back.
    if (!stored.empty() && stored == std::to_string(today)) return;
    // The event comes before the stored date: if the app dies between the two, the day is reported
    // twice rather than not at all.
    EventDataFactory::CreateDailyActiveEvent();
    preferences.SetString(key, std::to_string(today));
}

// Change events

void AnalyticsManager::AddChangeEventsIfNeeded() {
    // Without the keychain a new device could not be told from a known one whose file is gone, nor
    // an install from a reinstall.
    if (!IsAnalyticsClientEnabled() || !KeychainUsable()) return;
    const std::string deviceFile = ForEnvironment(kDeviceInfoKey);
    const auto devicePath = phone::Current().files().SharedFolder() / deviceFile;
    const auto current = CurrentDeviceInfo();
    const auto saveDevice = [&] { ZeluCloud::Platform::SaveSharedText(deviceFile, current.dump()); };
    const auto deviceText = engine::storage::ReadFile(devicePath);
    const auto device =
        deviceText ? nlohmann::ordered_json::parse(*deviceText, nullptr, false) : nlohmann::ordered_json();
    // A missing file and an unreadable one end up here alike. The keychain mark then decides: no
    // mark means a new device, a mark means a known one that lost its record.
    if (!device.is_object()) {
        if (KeychainManager::GetString(kDeviceNewKey).value_or("") != "1") {
            EventDataFactory::CreateDeviceNew();
            saveDevice();
            KeychainManager::SetString(kDeviceNewKey, "1");
        } else {
            EventDataFactory::CreateDeviceModified();
            saveDevice();
        }
    } else if (device != current) {
        EventDataFactory::CreateDeviceModified();
        saveDevice();
    }

    auto& preferences = phone::Current().preferences();
    const std::string gameKey = ForEnvironment(kGameInfoKey);
    const auto gameCurrent = CurrentGameInfo();
    const std::string gameText = preferences.GetString(gameKey);
    const auto game =
        gameText.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(gameText, nullptr, false);
    // A record in the preferences means the game was already here, so only its build or core
    // version can have changed: build 41 stored and 42 running gives an update. The keychain is
    // not asked.
    if (game.is_object()) {
        if (game != gameCurrent) {
            EventDataFactory::CreateDownloadUpdate();
            preferences.SetString(gameKey, gameCurrent.dump());
        }
        return;
    }
    // With no usable record in the preferences, the keychain mark tells a first install from a
    // reinstall. This rests on the mark outliving the preferences.
    const std::string installKey = kInstallNewPrefix + std::to_string(Game().gameId);
    if (KeychainManager::GetString(installKey).value_or("") != "1") {
        EventDataFactory::CreateDownloadInstall();
        preferences.SetString(gameKey, gameCurrent.dump());
        KeychainManager::SetString(installKey, "1");
    } else {
        EventDataFactory::CreateDownloadReinstall();
        preferences.SetString(gameKey, gameCurrent.dump());
    }
}

}  // namespace ZeluCore::Analytics
