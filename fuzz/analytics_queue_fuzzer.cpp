// The analytics queue's files, kept across runs until the service takes the events. The input's lines are the
// global state, the game's state and the last event time, then pairs of an event file's name and its text; the
// queue starts over them, numbers the next event and reads every event back.
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "cloud/analytics/event_queue_manager.h"
#include "support.h"

using ZeluCore::Analytics::Internal::EventQueueManager;
using ZeluCore::Analytics::Internal::QueueItem;

namespace {

constexpr int kGameId = 7;

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const auto stop = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

void Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// A name that stays a single file inside its folder.
bool IsFileName(std::string_view name) {
    return !name.empty() && name.size() < 100 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = Lines(fuzz::Text(data, size));
    const auto folder = fuzz::Scratch() / "private";
    std::filesystem::remove_all(folder);
    const auto base = folder / EventQueueManager::Keys::BASE_DIRECTORY;
    const auto line = [&lines](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
    Write(folder / EventQueueManager::Keys::GLOBAL_STATE, line(0));
    Write(folder / (EventQueueManager::Keys::GAME_STATE_PREFIX + std::to_string(kGameId)), line(1));
    Write(folder / EventQueueManager::Keys::LAST_EVENT_TIME, line(2));
    // The events sit in a folder named after the global state's id, which the input may give.
    {
        EventQueueManager probe;
        probe.Init(folder, kGameId);
        for (std::size_t i = 3; i + 1 < lines.size(); i += 2) {
            if (IsFileName(lines[i])) Write(base / "Items" / probe.GetConfigGuid() / lines[i], lines[i + 1]);
        }
    }

    EventQueueManager queue;
    queue.Init(folder, kGameId);
    queue.GetNextEventID();
    queue.GetLastEventTimestamp();
    for (const auto& name : queue.eventFileNames()) {
        std::ifstream file(base / "Items" / queue.GetConfigGuid() / name, std::ios::binary);
        QueueItem{name, std::string(std::istreambuf_iterator<char>(file), {})}.CreateObject();
    }
    queue.Flush();
    return 0;
}
