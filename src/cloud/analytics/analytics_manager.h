#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cloud/analytics/event_queue_manager.h"
#include "cloud/analytics/events.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

namespace ZeluCore::Analytics {

/// The way of every analytics event: accepts events from the factories, follows the analytics scene the player
/// is in, and sends the queued events with "clientEvent" in batches: at start-up, on full scene loads, on pause and
/// resume, and when the player goes idle or comes back. A rejected client version ("BAD_VERSION") ends analytics
/// for the run; a batch whose reading or reply straddles a pause or resume is abandoned and sent again later.
/// Around the queue: the alive timer, the idle tracker, the daily-active check and the change events. A framework
/// service; main thread only, apart from its file work.
class AnalyticsManager : public engine::Extends<AnalyticsManager, engine::Component> {
public:
    static void Describe(engine::Type<AnalyticsManager>& type);

    static inline AnalyticsManager* Instance = nullptr;
    static constexpr int kFullBatch = 100;
    static constexpr float kAliveSeconds = 180;
    static constexpr float kIdleSeconds = 60;
    static constexpr const char* kAliveKey = "ZeluCore_Analytics_AliveTracker";
    static constexpr const char* kDailyActiveKey = "ZeluCore_Analytics_DailyActive_SavedTime";

    /// Template fields: whether this game reports analytics, and its scene map.
    bool useAnalytics = true;
    std::vector<SceneMap::Item> sceneMap;

    bool IsAnalyticsClientEnabled() const { return useAnalytics && !IsBadClientVersion; }
    void AddEventToBatch(const Internal::EventDataBase& event);
    void SendNextEventBatch(bool isGameAboutToPause);
    int GetNextBatchCount(bool isAboutToPauseGame) const;
    void OnGamePause();
    void OnGameResume();

    void SendSceneOpenEventIfNeeded(SceneName sceneName, const std::string& gameSceneName);
    void SendSceneOpenEventIfNeeded(const std::string& gameSceneName);
    const SceneMap& Map() const { return map_; }

    /// Seconds of active play in this run.
    static double GetActiveTime() { return Instance ? Instance->_activeTime : 0; }
    void AddDailyActiveEventIfNeeded();
    void AddChangeEventsIfNeeded();
    void AddAliveEventIfNeeded();

    Internal::EventQueueManager& QueueManager() { return _queueManager; }
    bool IsBadClientVersion = false;
    /// File work or a batch under way; for the driver.
    bool Busy() { return _queueManager.Busy(); }

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Routine StartRoutine();
    engine::Routine TrackAlive();
    void ResetAliveTimer();
    void SaveAliveTime();
    void ResetIdleTimer();
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);
    void OnSceneUnloaded(engine::Scene& scene);

    Internal::EventQueueManager _queueManager;
    SceneMap map_;
    SceneName _currentSceneName = SceneName::None;
    std::string _currentGameSceneName;
    engine::LoadMode _lastLoadSceneMode = engine::LoadMode::Single;
    bool _isSendingToServerInProgress = false;
    int _failuresCount = 0;
    engine::RoutineHandle _aliveRoutine;
    Internal::FileWork _aliveWork;
    double _lastInputTime = 0;
    bool _isIdle = false;
    double _activeTime = 0;
    int probe_ = 0;
};

}  // namespace ZeluCore::Analytics
