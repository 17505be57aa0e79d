#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cloud/analytics/file_work.h"
#include "engine/core/json.h"
#include "engine/scene/routine.h"

namespace ZeluCore::Analytics::Internal {

struct EventDataBase;

/// One queued event: its file name (also its key in a batch) and its JSON text.
struct QueueItem {
    std::string fileName;
    std::string dataString;
    /// The event as a JSON object; an empty object, after an error log, when the text is not one.
    engine::Json CreateObject() const;
};

/// Keeps events until the service has taken them: in memory (the newest `MAX_MEMORY_ITEMS`), and, while fewer than
/// `MAX_FILES` event files are known or written since, as one file per event in the private folder, so that they
/// outlive the app. A run that is never sent (offline, or with analytics switched off) stays within both bounds. Event
/// numbers go on across runs; a lost state file resumes above the highest number on disk. Main thread only; file work
/// that may wait runs on short-lived worker threads.
class EventQueueManager {
public:
    struct Keys {
        static constexpr const char* VERSION = "1";
        static constexpr const char* BASE_DIRECTORY = "ZeluCore_Analytics_1/";
        static constexpr const char* GLOBAL_STATE = "ZeluCore_Analytics_1/State_Global";
        static constexpr const char* GAME_STATE_PREFIX = "ZeluCore_Analytics_1/State_Game_";
        static constexpr const char* LAST_EVENT_TIME = "ZeluCore_Analytics_1/LastEventTime";
    };
    static constexpr int MAX_FILES = 1000;
    static constexpr int MAX_MEMORY_ITEMS = 1000;

    EventQueueManager() = default;
    EventQueueManager(const EventQueueManager&) = delete;
    EventQueueManager& operator=(const EventQueueManager&) = delete;

    /// Sets the folders under `privateFolder`, loads the state, clears what saves cut short left in its folders
    /// and scans the event files.
    void Init(const std::filesystem::path& privateFolder, int gameId);
    int GetNextEventID();
    void AddItemToQueue(const EventDataBase& event);
    bool HasItemsToSend() const { return !_eventfilesNames.empty() || !_queueItems.empty(); }
    const std::string& GetConfigGuid() const { return _configGuid; }
    /// Delivers at most `maxEvents` memory items and `maxEvents` file items through `useItems`; none (a null
    /// list) when the app paused or resumed while the files were read on a worker thread.
    engine::Routine LoadNextBatch(bool shouldLoadEventsOnMainThread, int maxEvents, int applicationPauseCount,
                                  std::function<void(std::optional<std::vector<QueueItem>>)> useItems);
    void DeleteEventItems(const std::vector<QueueItem>& items);
    std::int64_t GetLastEventTimestamp() const;
    void LoadEventFilesNames();
    void DeleteAllData();

    /// File work under way; for the driver.
    bool Busy() { return work_.Busy(); }
    /// Waits for every file job; at the end of a run and in tests.
    void Flush() { work_.JoinAll(); }

    const std::vector<std::string>& eventFileNames() const { return _eventfilesNames; }
    const std::vector<QueueItem>& queueItems() const { return _queueItems; }

private:
    void LoadState();
    void SaveGameState() const;
    std::filesystem::path StatePath(const std::string& name) const;
    /// The one folder of events under the queue's folder; empty when there are none or several.
    std::string SoleItemsFolder() const;
    /// The highest event number of this game among the files on disk; 0 when there are none.
    int HighestEventIdOnDisk() const;
    void SaveLastEventTime(std::int64_t timestamp, bool now);

    std::filesystem::path _privateFolder;
    std::filesystem::path _baseFolder;
    std::filesystem::path _itemsFolder;
    int _gameId = 0;
    std::string _configGuid;
    std::optional<int> _nextEventId;
    std::int64_t _lastEventUpdateTime = 0;
    std::vector<std::string> _eventfilesNames;
    /// Event files written since the folder was last listed, which count towards `MAX_FILES` until then.
    std::set<std::string> _unlistedFiles;
    std::vector<QueueItem> _queueItems;
    FileWork work_;
};

}  // namespace ZeluCore::Analytics::Internal
