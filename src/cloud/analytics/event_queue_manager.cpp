/*
 * Keeps each event twice until it is sent, as an item in memory and as a file of its own, so that
 * events outlive a run that ends early. The file's name, game id and event number, ties the two
 * together: batches use it to drop doubles and deletion uses it to clear both. Init finds the
 * items folder through a stored guid, picks the next number and lists the files, and must run
 * before anything else. Lists and counters belong to the main thread; workers get copies of what
 * they need.
 */
#include "cloud/analytics/event_queue_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "cloud/analytics/events.h"
#include "cloud/platform.h"
#include "cloud/zelu_cloud_manager.h"
#include "engine/core/log.h"
#include "engine/storage/file.h"
#include "shell/lifecycle/app_lifecycle_listener.h"

namespace ZeluCore::Analytics::Internal {
namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// The number after the last "_"; 0 when there is none.
int NumberAfterUnderscore(const std::string& name) {
    // "7_42" gives 42. "7_4x", "7_" and a number too large for an int give 0, as the digits must
    // reach the end and fit.
    const auto at = name.rfind('_');
    if (at == std::string::npos) return 0;
    int number = 0;
    const char* begin = name.data() + at + 1;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end) return 0;
    return number;
}

/// `id` when an event may take it; past the numbers an int holds, or below 1, numbering starts again from 1.
int UsableId(std::int64_t id) {
    // The 64-bit parameter lets callers add 1 to the largest int without overflow: 2,147,483,648
    // arrives whole and comes back as 1.
    if (id >= 1 && id <= std::numeric_limits<int>::max()) return static_cast<int>(id);
    engine::log::Error("Analytics: event number " + std::to_string(id) + " is out of range; numbering starts again");
    return 1;
}

/// A save writes "." + name + "." and six random characters beside the file and renames that over the file. One
/// still there after a minute was left by a save cut short, the app killed in the middle, and nothing finishes it.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

bool IsLeftoverOfASave(const std::string& name) {
    // The shortest match has nine characters: two dots, a name of one and the six random ones. In
    // ".7_42.abc123" the second dot is seventh from the end.
    return name.size() > 8 && name.front() == '.' && name[name.size() - 7] == '.';
}

void RemoveLeftoverSaves(const std::filesystem::path& folder) {
    // Younger files are left alone, as a save may still be about to rename them.
    const auto before = std::filesystem::file_time_type::clock::now() - kLeftoverAge;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!IsLeftoverOfASave(it->path().filename().string())) continue;
        // Kept apart from `error`, so that one file that cannot be checked or removed does not end
        // the walk.
        std::error_code failed;
        const auto written = it->last_write_time(failed);
        if (!failed && it->is_regular_file(failed) && written < before) std::filesystem::remove(it->path(), failed);
    }
}

struct ReadResult {
    std::vector<QueueItem> items;
    std::vector<std::string> missing;
};

ReadResult LoadEvents(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    ReadResult result;
    for (const auto& name : names) {
        auto text = engine::storage::ReadFile(folder / name);
        if (!text) {
            result.missing.push_back(name);
            continue;
        }
        // A blank file is logged but still returned. It has to be in the batch to be deleted after
        // the send; otherwise it would be read again each time.
        if (IsBlank(*text)) {
            engine::log::Error("Analytics Load File Error ---> Analytics file content is null or white space!");
        }
        result.items.push_back({name, std::move(*text)});
    }
    return result;
}

}  // namespace

// Gives an object whatever the text holds: blank, broken or non-object text is logged and becomes
// an empty one, so one bad item cannot spoil a batch.
engine::Json QueueItem::CreateObject() const {
    if (IsBlank(dataString)) {
        engine::log::Error("stringData is null or empty filePath[" + fileName + "]");
        return engine::Json::object();
    }
    auto parsed = nlohmann::ordered_json::parse(dataString, nullptr, false);
    if (parsed.is_discarded()) {
        engine::log::Error("Failed to create object from stringData[" + dataString + "] exception[not JSON]");
        return engine::Json::object();
    }
    if (!parsed.is_object()) {
        engine::log::Error("result type is wrong! stringData[" + dataString + "] type[" + parsed.type_name() + "]");
        return engine::Json::object();
    }
    return parsed;
}

std::filesystem::path EventQueueManager::StatePath(const std::string& name) const {
    return _privateFolder / ZeluCloud::ZeluCloudManager::GetKeyForEnvironment(name);
}

void EventQueueManager::Init(const std::filesystem::path& privateFolder, int gameId) {
    _privateFolder = privateFolder;
    _gameId = gameId;
    _baseFolder = StatePath(Keys::BASE_DIRECTORY);
    std::error_code error;
    std::filesystem::create_directories(_baseFolder, error);
    if (error) engine::log::Error("CreateDirectory: Failed! path[" + _baseFolder.string() + "]");
    // Sets `_itemsFolder`, which the clean-up and the listing below need.
    LoadState();
    RemoveLeftoverSaves(_baseFolder);
    RemoveLeftoverSaves(_itemsFolder);
    LoadEventFilesNames();
}

// Settles the guid, the items folder and the next event number. A missing state file gives a new
// guid; a garbled one falls back on the only items folder there is, or on a new guid when there is
// none or more than one.
void EventQueueManager::LoadState() {
    _configGuid.clear();
    bool read = false;
    if (const auto text = engine::storage::ReadFile(StatePath(Keys::GLOBAL_STATE))) {
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        read = json.is_object() && json.contains("configGuid") && json["configGuid"].is_string();
        if (read) {
            _configGuid = json["configGuid"].get<std::string>();
        } else {
            // The events waiting under the lost name are still to be sent: the queue goes on in their folder.
            _configGuid = SoleItemsFolder();
            engine::log::Error("Analytics state is garbled, path[" + StatePath(Keys::GLOBAL_STATE).string() +
                               "]; going on with the queue in [" + _configGuid + "]");
        }
    }
    if (_configGuid.empty()) _configGuid = ZeluCloud::Platform::NewGuid();
    // Written at once, so that the next run finds the same folder again.
    if (!read) {
        engine::storage::SaveFile(StatePath(Keys::GLOBAL_STATE), nlohmann::json{{"configGuid", _configGuid}}.dump());
    }
    _itemsFolder = _baseFolder / "Items" / _configGuid;
    std::error_code error;
    std::filesystem::create_directories(_itemsFolder, error);
    if (error) engine::log::Error("CreateDirectory: Failed! path[" + _itemsFolder.string() + "]");

    // The larger of the saved number and the highest on disk plus one wins: with 5 saved and a
    // file "7_9" waiting, game 7 goes on at 10. A missing or unusable state file counts as 1.
    std::int64_t next = 1;
    if (const auto text = engine::storage::ReadFile(StatePath(Keys::GAME_STATE_PREFIX + std::to_string(_gameId)))) {
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_object() && json.contains("nextEventId") && json["nextEventId"].is_number_integer()) {
            next = json["nextEventId"].get<std::int64_t>();
        }
    }
    // A lost or stale state file must not hand out numbers whose files still wait to be sent.
    _nextEventId = UsableId(std::max(next, std::int64_t{HighestEventIdOnDisk()} + 1));
}

std::string EventQueueManager::SoleItemsFolder() const {
    std::string sole;
    std::error_code error;
    for (std::filesystem::directory_iterator it(_baseFolder / "Items", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_directory(error)) continue;
        // With two folders nothing tells which one was in use, so neither is chosen.
        if (!sole.empty()) return {};
        sole = it->path().filename().string();
    }
    return sole;
}

int EventQueueManager::HighestEventIdOnDisk() const {
    int highest = 0;
    std::error_code error;
    // The underscore belongs to the prefix: for game 7 it keeps out "70_3", which a bare "7" would
    // let in.
    const std::string prefix = std::to_string(_gameId) + "_";
    for (std::filesystem::directory_iterator it(_itemsFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix)) highest = std::max(highest, NumberAfterUnderscore(name));
    }
    return highest;
}

void EventQueueManager::SaveGameState() const {
    if (!_nextEventId) return;
    engine::storage::SaveFile(StatePath(Keys::GAME_STATE_PREFIX + std::to_string(_gameId)),
                              nlohmann::json{{"nextEventId", *_nextEventId}}.dump());
}

int EventQueueManager::GetNextEventID() {
    // The number is unset after DeleteAllData has cleared it, until the state is loaded again.
    if (!_nextEventId) LoadState();
    const int id = *_nextEventId;
    _nextEventId = UsableId(std::int64_t{id} + 1);
    // Saved before the caller gets the number, so a run that dies now leaves a gap in the
    // numbering instead of using a number twice.
    SaveGameState();
    return id;
}

// Writes the event to disk while there is room for its file, then keeps it in memory in any case.
// A full folder or a failed save therefore costs only the copy that would outlive the run.
void EventQueueManager::AddItemToQueue(const EventDataBase& event) {
    QueueItem item{std::to_string(event.gameId) + "_" + std::to_string(event.id), event.GetRequestObject().dump()};
    // Files written in this run count too: they join the known names only at the next listing, and a run that is
    // never resumed must not fill the disk.
    if (static_cast<int>(_eventfilesNames.size() + _unlistedFiles.size()) < MAX_FILES) {
        std::string why;
        if (engine::storage::SaveFile(_itemsFolder / item.fileName, item.dataString, &why)) {
            _unlistedFiles.insert(item.fileName);
        } else {
            engine::log::Error("Failed! _itemsFolder[" + _itemsFolder.string() + "] ---> " + why);
        }
        const bool now = EventTypeExtensionMethods::ShouldUpdateLastEventTimeInMainThread(event.type);
        // Ordinary events save their time only when it is at least 1000 past the last one saved:
        // after 5000, an event at 5900 is skipped and one at 6000 is saved. Some event types save
        // at once and wait for the disk.
        if (now || event.timestamp - _lastEventUpdateTime >= 1000) SaveLastEventTime(event.timestamp, now);
    }
    _queueItems.push_back(std::move(item));
    // The oldest goes first; its file, when it has one, still waits on disk.
    if (static_cast<int>(_queueItems.size()) > MAX_MEMORY_ITEMS) _queueItems.erase(_queueItems.begin());
}

void EventQueueManager::SaveLastEventTime(std::int64_t timestamp, bool now) {
    _lastEventUpdateTime = timestamp;
    const auto path = StatePath(Keys::LAST_EVENT_TIME);
    const std::string text = std::to_string(timestamp);
    if (now) {
        // Through the same lane, so that an earlier save still under way cannot land after this one.
        work_.Run([path, text] { engine::storage::SaveFile(path, text); }, "last-event");
        work_.JoinAll();
        return;
    }
    work_.Run([path, text] { engine::storage::SaveFile(path, text); }, "last-event");
}

// Gives 0 for a missing file and for text that is not wholly a number; even a trailing line break
// makes it 0. The alive check takes 0 as no known event.
std::int64_t EventQueueManager::GetLastEventTimestamp() const {
    const auto text = engine::storage::ReadFile(StatePath(Keys::LAST_EVENT_TIME));
    if (!text) return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) {
        engine::log::Error("Can't parse content[" + *text + "]");
        return 0;
    }
    return value;
}

void EventQueueManager::LoadEventFilesNames() {
    // Both sets start afresh, since files written in this run now turn up in the listing itself.
    _eventfilesNames.clear();
    _unlistedFiles.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(_itemsFolder, error);
    for (const std::filesystem::directory_iterator end;
         !error && it != end && static_cast<int>(_eventfilesNames.size()) < MAX_FILES; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Temporary files of a save cut short are not events.
        if (it->is_regular_file() && name.find('.') == std::string::npos) _eventfilesNames.push_back(name);
    }
    // A listing cut short is dropped as a whole; the files stay on disk for a later one.
    if (error) {
        engine::log::Error("LoadFilesNames: Failed! ---> " + error.message());
        _eventfilesNames.clear();
        return;
    }
    // Directory order is arbitrary, so the names are sorted oldest first. Comparing numbers puts
    // "7_9" before "7_10", which comparing text would turn round.
    std::stable_sort(_eventfilesNames.begin(), _eventfilesNames.end(),
                     [](const auto& a, const auto& b) { return NumberAfterUnderscore(a) < NumberAfterUnderscore(b); });
}

// Joins the oldest items in memory with the oldest listed files and hands them to `useItems`. The
// limit holds for each source, so a limit of 100 can give up to 200 items. Each way out calls
// `useItems` once, which the sender needs to clear its in-progress mark.
engine::Routine EventQueueManager::LoadNextBatch(bool shouldLoadEventsOnMainThread, int maxEvents,
                                                 int applicationPauseCount,
                                                 std::function<void(std::optional<std::vector<QueueItem>>)> useItems) {
    std::vector<QueueItem> batch;
    for (int i = 0; i < std::min(static_cast<int>(_queueItems.size()), maxEvents); ++i) batch.push_back(_queueItems[i]);
    if (_eventfilesNames.empty()) {
        useItems(std::move(batch));
        co_return;
    }
    const std::vector<std::string> names(
        _eventfilesNames.begin(),
        _eventfilesNames.begin() + std::min(static_cast<int>(_eventfilesNames.size()), maxEvents));
    ReadResult read;
    if (shouldLoadEventsOnMainThread) {
        // Nothing is awaited on this path, so a pause batch is ready without waiting for a later
        // frame.
        read = LoadEvents(_itemsFolder, names);
    } else {
        struct Shared {
            ReadResult result;
            std::atomic<bool> done = false;
        };
        auto shared = std::make_shared<Shared>();
        // The worker gets its own copies of the folder and names, as the members may change while
        // it reads.
        work_.Run([shared, folder = _itemsFolder, names] {
            shared->result = LoadEvents(folder, names);
            // Set last, with release order: whoever sees `done` through the acquiring load also
            // sees the finished result.
            shared->done.store(true, std::memory_order_release);
        });
        // Only a plain pointer in the awaited condition: the frame's own `shared` keeps the state alive.
        const Shared* state = shared.get();
        co_await engine::Until([state] { return state->done.load(std::memory_order_acquire); });
        read = std::move(shared->result);
        if (AppLifecycleListener::ApplicationPauseCounter != applicationPauseCount) {
            engine::log::Info("Analytics(Stopping): Queue: ApplicationPause Count is different. stopping process.");
            useItems(std::nullopt);
            co_return;
        }
    }
    // Names whose files could not be read leave the list, or they would take up places at its head
    // in each later batch.
    std::erase_if(_eventfilesNames, [&](const std::string& name) {
        return std::find(read.missing.begin(), read.missing.end(), name) != read.missing.end();
    });
    for (auto& item : read.items) {
        // An event written in this run can be both in memory and in the list; the copy from memory
        // stays and the one from disk is dropped.
        const bool known =
            std::any_of(batch.begin(), batch.end(), [&](const QueueItem& in) { return in.fileName == item.fileName; });
        if (!known) batch.push_back(std::move(item));
    }
    useItems(std::move(batch));
}

void EventQueueManager::DeleteEventItems(const std::vector<QueueItem>& items) {
    // The next number goes to disk before the files do, because once they are gone it can no
    // longer be worked out from their names.
    SaveGameState();
    std::vector<std::filesystem::path> paths;
    for (const auto& item : items) {
        std::erase(_eventfilesNames, item.fileName);
        _unlistedFiles.erase(item.fileName);
        std::erase_if(_queueItems, [&](const QueueItem& queued) { return queued.fileName == item.fileName; });
        paths.push_back(_itemsFolder / item.fileName);
    }
    // Removal errors are ignored, since an item that lived only in memory has no file to remove.
    work_.Run([paths = std::move(paths)] {
        for (const auto& path : paths) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    });
}

void EventQueueManager::DeleteAllData() {
    // Saves still under way must end first, or they could write files into the folder after it was
    // removed.
    work_.JoinAll();
    _eventfilesNames.clear();
    _unlistedFiles.clear();
    std::error_code ignored;
    std::filesystem::remove_all(_baseFolder, ignored);
    // The state files lie beside the base folder, not inside it, so they are removed one by one.
    std::filesystem::remove(StatePath(Keys::GLOBAL_STATE), ignored);
    std::filesystem::remove(StatePath(Keys::GAME_STATE_PREFIX + std::to_string(_gameId)), ignored);
    _queueItems.clear();
    _nextEventId.reset();
    // With the state gone, this makes a new guid and an empty items folder and starts the numbers
    // again at 1.
    Init(_privateFolder, _gameId);
    SaveGameState();
}

}  // namespace ZeluCore::Analytics::Internal
