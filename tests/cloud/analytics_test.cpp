/*
 * Checks the analytics event queue on its own in a temporary folder, then the manager that sends
 * from it with the game booted against a local cloud. An event goes from the game into the queue's
 * memory, from there to a file named by game and number under Items, and out in a clientEvent
 * batch whose answer clears it away. The tests look at both ends of that path: the files and items
 * in memory here, the requests and events the cloud recorded there. File work may lag behind the
 * calls, so the tests flush or step frames before they judge the folder.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "cloud/analytics/analytics_manager.h"
#include "cloud/analytics/event_queue_manager.h"
#include "cloud/analytics/events.h"
#include "cloud/game_mode.h"
#include "cloud/user.h"
#include "cloud_fixture.h"
#include "engine/platform/event.h"
#include "engine/storage/file.h"
#include "support/log_guard.h"

namespace test {
namespace {

using zelu_cloud::Fault;
using ZeluCore::Analytics::AnalyticsManager;
using ZeluCore::Analytics::EventType;
using ZeluCore::Analytics::Internal::EventDataBase;
using ZeluCore::Analytics::Internal::EventQueueManager;
using ZeluCore::GameContent::GameContentAnalytics::GameContentEventDataFactory;
using ZeluCore::GameContent::GameContentAnalytics::GameContentEventType;
using ZeluCore::ZeluCloud::User;

// The comparison is on the dumped text, so the order of the keys counts as well as their values. A
// null inside data is written as null, while a list that is empty or not set takes its key with
// it.
TEST(AnalyticsEvent, WritesItsHeadInOrderAndLeavesOutAnEmptyContext) {
    EventDataBase event;
    event.id = 41;
    event.gameId = 7;
    event.buildNumber = 12;
    event.type = EventType::SceneOpen;
    event.timestamp = 1234;
    event.context = std::vector<std::string>{};
    event.data = std::vector<std::optional<std::string>>{"0", std::nullopt};
    EXPECT_EQ(event.GetRequestObject().dump(),
              R"({"structureVersion":7,"gameId":7,"zelucoreVersion":92,"buildNumber":12,"id":41,"type":7,)"
              R"("timestamp":1234,"data":["0",null]})");
    event.context = std::vector<std::string>{"Library", "Game"};
    event.data.reset();
    EXPECT_EQ(event.GetRequestObject().dump(),
              R"({"structureVersion":7,"gameId":7,"zelucoreVersion":92,"buildNumber":12,"id":41,"type":7,)"
              R"("timestamp":1234,"context":["Library","Game"]})");
}

class Queue : public ::testing::Test {
protected:
    Queue() {
        // The random number gives each test a folder of its own, so runs side by side do not see
        // each other's events.
        folder = std::filesystem::temp_directory_path() / ("zelu-queue-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    ~Queue() override {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The number comes from the queue itself, so its stored count moves on with every event. The
    // final Flush lets callers look at the files straight away.
    static void Add(EventQueueManager& queue, int count) {
        for (int i = 0; i < count; ++i) {
            EventDataBase event;
            event.gameId = 7;
            event.id = queue.GetNextEventID();
            event.type = EventType::GameEvent;
            event.data = std::vector<std::optional<std::string>>{"made in run " + std::to_string(i)};
            queue.AddItemToQueue(event);
        }
        queue.Flush();
    }
    /// A run that queues `count` events and ends; its folder's name.
    std::string RunWith(int count) {
        // The queue is a local and ends with this call, so a later queue on the same folder can
        // know of these events only from the disk.
        EventQueueManager queue;
        queue.Init(folder, 7);
        Add(queue, count);
        return queue.GetConfigGuid();
    }
    std::filesystem::path folder;
};

TEST_F(Queue, ALostStateFileGoesOnAboveTheHighestEventOnDiskAndOverwritesNothing) {
    std::map<std::string, std::string> before;
    {
        EventQueueManager queue;
        queue.Init(folder, 7);
        Add(queue, 3);
        // The names go in with an empty text first and the items then fill it in. A name without
        // an item in memory would keep the empty text and show up in the comparison at the end.
        for (const auto& name : queue.eventFileNames()) before[name] = "";
        for (const auto& item : queue.queueItems()) before[item.fileName] = item.dataString;
    }
    // Only the state of game 7 goes. State_Global stays, so the next queue still finds its folder,
    // and the next number has to come from the files: the highest is 7_3, which gives 4.
    ASSERT_TRUE(std::filesystem::remove(folder / "ZeluCore_Analytics_1/State_Game_7"));

    EventQueueManager queue;
    queue.Init(folder, 7);
    EXPECT_THAT(queue.eventFileNames(), testing::ElementsAre("7_1", "7_2", "7_3"));
    EXPECT_EQ(queue.GetNextEventID(), 4);
    // Read after a new number was handed out, so an old event written over by a restarted count
    // would show as a changed text.
    for (const auto& [name, text] : before) {
        EXPECT_EQ(engine::storage::ReadFile(folder / "ZeluCore_Analytics_1/Items" / queue.GetConfigGuid() / name),
                  text);
    }
}

// A garbled state file loses the folder's name, not the events waiting in it: the queue goes on there, says so
// once, and writes the state whole again.
TEST_F(Queue, AGarbledStateGoesOnWithTheEventsWaitingOnDisk) {
    const std::string guid = RunWith(3);
    // The text breaks off inside the key, so the guid can only be recovered from the name of the
    // folder under Items.
    ASSERT_TRUE(engine::storage::SaveFile(folder / "ZeluCore_Analytics_1/State_Global", "{\"configGu"));
    // Expected once for two starts: the second must find the state that the first wrote again.
    test::ExpectError("Analytics state is garbled");
    for (int start = 0; start < 2; ++start) {
        EventQueueManager queue;
        queue.Init(folder, 7);
        EXPECT_EQ(queue.GetConfigGuid(), guid);
        EXPECT_THAT(queue.eventFileNames(), testing::ElementsAre("7_1", "7_2", "7_3"));
        // The first start hands out 4 and queues nothing, yet the second gives 5. A number counts
        // as used once it is given, even when no file bears it.
        EXPECT_EQ(queue.GetNextEventID(), 4 + start);
    }
}

// A kill between a save's write and its rename leaves the temporary beside the file. The next start clears the old
// ones of the queue's folders, and leaves alone a fresh one, which a save under way may still rename, and the rest.
TEST_F(Queue, AStartClearsWhatSavesCutShortLeftAndNothingElse) {
    const std::string guid = RunWith(2);
    const auto base = folder / "ZeluCore_Analytics_1";
    const auto items = base / "Items" / guid;
    // The time is set back after the write, since writing would make the file fresh again. All the
    // files hold the same text, so only name, place and age can decide what is cleared.
    const auto make = [](const std::filesystem::path& path, std::chrono::minutes age) {
        std::ofstream(path) << R"({"nextEventId":3})";
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
        return path;
    };
    const std::filesystem::path left[] = {
        make(base / ".State_Game_7.k2Lw9q", std::chrono::minutes(5)),
        make(items / ".7_3.Xo81bA", std::chrono::minutes(2)),
    };
    // Each of these misses one condition: the first has the name of a temporary but is new, the
    // second is old but names no file of the queue, the third is old but has no leading dot.
    const std::filesystem::path kept[] = {
        make(items / ".7_4.fr35hh", std::chrono::minutes(0)),
        make(base / ".hidden", std::chrono::minutes(5)),
        make(base / "State_Other", std::chrono::minutes(5)),
    };

    EventQueueManager queue;
    queue.Init(folder, 7);
    for (const auto& path : left) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // Neither .7_3 nor .7_4 counts as an event, so the list ends at 7_2 and the next number is 3.
    EXPECT_THAT(queue.eventFileNames(), testing::ElementsAre("7_1", "7_2"));
    EXPECT_EQ(queue.GetNextEventID(), 3);
}

TEST_F(Queue, NumbersOutOfRangeStartAgainFromOne) {
    const int last = std::numeric_limits<int>::max();
    struct Case {
        const char* state;
        const char* fileOnDisk;
        std::vector<int> ids;
        int errors;
    };
    // The first state still yields 2147483647 itself, and only the step past it logs an error and
    // goes back to 1. A negative number starts at 1 silently, and one too large for an int does so
    // with an error. In the last case the file on disk outranks the stored 5, and since no int
    // lies above it the count starts again.
    const Case cases[] = {
        {R"({"nextEventId":2147483647})", nullptr, {last, 1, 2}, 1},
        {R"({"nextEventId":-3})", nullptr, {1, 2}, 0},
        {R"({"nextEventId":99999999999})", nullptr, {1, 2}, 1},
        {R"({"nextEventId":5})", "7_2147483647", {1, 2}, 1},
    };
    for (const auto& [state, fileOnDisk, ids, errors] : cases) {
        // Every case begins with an empty tree and the fixed guid "g", so the test knows where to
        // put the event file before a queue exists.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "ZeluCore_Analytics_1/Items/g");
        ASSERT_TRUE(engine::storage::SaveFile(folder / "ZeluCore_Analytics_1/State_Global", R"({"configGuid":"g"})"));
        ASSERT_TRUE(engine::storage::SaveFile(folder / "ZeluCore_Analytics_1/State_Game_7", state));
        if (fileOnDisk) {
            ASSERT_TRUE(engine::storage::SaveFile(folder / "ZeluCore_Analytics_1/Items/g" / fileOnDisk, "{}"));
        }
        // Announced before the queue is made, because the error may come from Init or from a later
        // GetNextEventID.
        for (int i = 0; i < errors; ++i) test::ExpectError("out of range");
        EventQueueManager queue;
        queue.Init(folder, 7);
        std::vector<int> given;
        for (std::size_t i = 0; i < ids.size(); ++i) given.push_back(queue.GetNextEventID());
        EXPECT_EQ(given, ids) << state;
    }
}

// A long run that never sends and never lists its folder again (offline, never sent away) keeps within the bounds
// on disk and in memory: the oldest events on disk, the newest in memory.
TEST_F(Queue, ARunThatIsNeverSentStaysWithinItsBoundsOnDiskAndInMemory) {
    constexpr int kMax = EventQueueManager::MAX_FILES;
    EventQueueManager queue;
    queue.Init(folder, 7);
    const auto items = folder / "ZeluCore_Analytics_1/Items" / queue.GetConfigGuid();
    // Counts every entry of the folder; the empty braces stand for the end iterator.
    const auto files = [&] { return std::distance(std::filesystem::directory_iterator(items), {}); };
    // Left by earlier runs, nearly full.
    for (int id = 1; id <= kMax - 50; ++id) std::ofstream(items / ("7_" + std::to_string(id))) << "{}";
    // The files above were made behind the queue's back after Init, so it has to list the folder
    // again before its count is right.
    queue.LoadEventFilesNames();
    int id = kMax - 50;
    // Numbers the events itself, going on from the files made by hand, so the expected names can
    // be worked out from id.
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            EventDataBase event;
            event.gameId = 7;
            event.id = ++id;
            event.type = EventType::GameEvent;
            queue.AddItemToQueue(event);
        }
        queue.Flush();
    };
    // Only 50 places are free for these 100 events. The first 50 fill them up to the file numbered
    // kMax, and the other 50 get no file.
    add(100);
    EXPECT_EQ(files(), kMax) << "the files of this run count as they are written";
    EXPECT_TRUE(std::filesystem::exists(items / ("7_" + std::to_string(kMax))));
    // As many events again as memory can hold, so older items must give way. The last item must
    // bear the newest number although no file was written for it.
    add(EventQueueManager::MAX_MEMORY_ITEMS);
    ASSERT_EQ(queue.queueItems().size(), static_cast<std::size_t>(EventQueueManager::MAX_MEMORY_ITEMS));
    EXPECT_EQ(queue.queueItems().back().fileName, "7_" + std::to_string(id));
    EXPECT_EQ(files(), kMax);
}

class Analytics : public CloudTest {
protected:
    /// Boots online and waits until the game mode lets analytics send.
    void BootReady() {
        Boot();
        // ASSERT_TRUE needs a function returning void, and a failure leaves this helper, not the
        // test that called it.
        ASSERT_TRUE(StepUntil(
            [] { return ZeluCore::ZeluGameMode::ZeluGameModeManager::IsReceivcedGameMode && User::CanUseCloud(); }));
    }
    // A set folds repeats, so an event that arrived twice counts once.
    std::set<std::int64_t> StoredIds() {
        std::set<std::int64_t> ids;
        for (const auto& event : cloud->store().Events()) ids.insert(event.eventId);
        return ids;
    }
    /// Sends batches until the files are gone.
    bool DrainQueue(double seconds = 15) {
        // The condition does the work: each poll asks for another batch and flushes before it
        // looks at the folder. Files and memory must both be empty, and false means the time ran
        // out first.
        return StepUntil(
            [this] {
                AnalyticsManager::Instance->SendNextEventBatch(false);
                AnalyticsManager::Instance->QueueManager().Flush();
                return EventFiles().empty() && AnalyticsManager::Instance->QueueManager().queueItems().empty();
            },
            seconds);
    }
};

TEST_F(Analytics, EventsOfAnOfflineRunKilledHardAllArriveAfterARestartAndTheirFilesGo) {
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "the thread sanitizer cannot follow a child that starts threads after a fork";
#endif
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer's allocator takes no lock around a fork: a child forked while one of the local
    // cloud's threads allocates can wait for ever on a lock that no thread of the child holds.
    GTEST_SKIP() << "the address sanitizer's allocator can leave a forked child waiting on its lock";
#endif
    // The fork comes before the parent boots, so only the child has played when the parent reads
    // the folder they share.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Boot(false);
        world().scenes().Load("Select");
        Steps(3);
        for (int i = 0; i < 5; ++i) GameContentEventDataFactory::Create(GameContentEventType::PlayNextClick, i + 1, i);
        // No Flush here: the events have to reach the disk through ordinary frames. SIGKILL then
        // ends the child without destructors or exit handlers, so nothing can be saved late.
        Steps(3);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::int64_t> onDisk;
    // The number follows the last underscore, so 7_12 gives 12.
    for (const auto& name : EventFiles()) onDisk.insert(std::stoll(name.substr(name.rfind('_') + 1)));
    ASSERT_GE(onDisk.size(), 8U) << "start, daily, device, install, scene, five choices";

    BootReady();
    ASSERT_TRUE(DrainQueue());
    const auto stored = StoredIds();
    for (const auto id : onDisk) EXPECT_TRUE(stored.contains(id)) << "event " << id << " was lost";
    EXPECT_GT(*stored.rbegin(), *onDisk.rbegin()) << "the new run numbers its events above the old ones";
}

TEST_F(Analytics, ANewDeviceAndAnInstallAreReportedOnceAndAnUnchangedDeviceNotAgain) {
    // Both starts are offline, so nothing is sent away and the files keep a record of the two runs
    // together.
    Boot(false);
    Boot(false);
    std::map<int, int> types;
    for (const auto& guid : std::filesystem::directory_iterator(ItemsFolder())) {
        for (const auto& file : std::filesystem::directory_iterator(guid.path())) {
            // Parsing without exceptions turns an unreadable file into a value that is no object,
            // which the next line passes over.
            const auto json =
                nlohmann::json::parse(engine::storage::ReadFile(file.path()).value_or(""), nullptr, false);
            if (json.is_object()) ++types[json["type"].get<int>()];
        }
    }
    EXPECT_EQ(types[static_cast<int>(EventType::DeviceNew)], 1);
    EXPECT_EQ(types[static_cast<int>(EventType::DownloadInstall)], 1);
    // The map gives 0 for a type it never met, which is what this line relies on.
    EXPECT_EQ(types[static_cast<int>(EventType::DeviceModified)], 0);
    EXPECT_EQ(types[static_cast<int>(EventType::DailyActive)], 1) << "both starts fall on one day";
    EXPECT_EQ(types[static_cast<int>(EventType::UseTimeStart)], 2);
}

TEST_F(Analytics, ARejectedVersionStillTakesItsBatchAndThenEndsAnalyticsForTheRun) {
    cloud->AddOperation("clientEvent", [](const zelu_cloud::LocalCloud::Call&) {
        zelu_cloud::LocalCloud::Answer answer;
        answer.message = "BAD_VERSION";
        return answer;
    });
    BootReady();
    // Sent now rather than when the game next loads a scene or falls idle, which is a minute of frames away.
    ASSERT_TRUE(StepUntil([] {
        AnalyticsManager::Instance->SendNextEventBatch(false);
        return AnalyticsManager::Instance->IsBadClientVersion;
    }));
    // The rejected batch must still leave the disk, or its events would wait there for good.
    ASSERT_TRUE(StepUntil([this] {
        AnalyticsManager::Instance->QueueManager().Flush();
        return EventFiles().empty();
    }));
    const int sent = Count("clientEvent");
    GameContentEventDataFactory::Create(GameContentEventType::SelectionClick, 1, 0);
    AnalyticsManager::Instance->SendNextEventBatch(false);
    // A condition that never holds just lets 0.3 seconds of frames pass, time for an unwanted
    // request to reach the cloud before the count is compared.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(Count("clientEvent"), sent);
    EXPECT_TRUE(EventFiles().empty()) << "events after the rejection are dropped";
}

TEST_F(Analytics, AMinuteWithoutATouchEndsTheUseTimeAndATouchStartsItAgain) {
    Boot(false);
    const auto lastType = [] {
        const auto& items = AnalyticsManager::Instance->QueueManager().queueItems();
        const auto json = nlohmann::json::parse(items.back().dataString);
        return std::make_pair(json["type"].get<int>(), json["data"][0].get<std::string>());
    };
    // 3600 frames make the minute at 60 a second, and two more let the end of the use time be
    // noticed and queued.
    Steps(60 * 60 + 2);
    EXPECT_EQ(lastType(), std::make_pair(static_cast<int>(EventType::UseTimeEnd), std::string("4")));
    const double active = AnalyticsManager::GetActiveTime();
    Steps(60);
    // Exact equality is meant: the sum must not be touched at all while idle.
    EXPECT_EQ(AnalyticsManager::GetActiveTime(), active) << "idle time is not active time";
    world().input().Push({.kind = engine::platform::EventKind::PointerDown, .position = {10, 10}});
    Steps(1);
    EXPECT_EQ(lastType(), std::make_pair(static_cast<int>(EventType::UseTimeStart), std::string("5")));
}

TEST_F(Analytics, FailedBatchesKeepTheEventsAndShrinkToOneOfEachUntilASuccess) {
    cloud->SetFault("clientEvent", Fault::ServerError);
    // One expected error for each of the two batches that fail below.
    for (int i = 0; i < 2; ++i) {
        ExpectError("SendRequest: url[");
    }
    BootReady();
    ASSERT_TRUE(StepUntil([&] {
        AnalyticsManager::Instance->SendNextEventBatch(false);
        return Count("clientEvent") >= 2;
    }));
    // The second request is counted when it arrives, so its answer may still be on the way; only
    // when the manager is no longer busy has that failure been dealt with.
    ASSERT_TRUE(StepUntil([&] { return !AnalyticsManager::Instance->Busy(); }));
    const auto received = cloud->received();
    std::vector<std::size_t> sizes;
    for (const auto& request : received) {
        if (request.op == "clientEvent") sizes.push_back(request.payload["client_event_data"]["data"].size());
    }
    // The first batch must hold more than two events, or the limit of two after the failure would
    // prove nothing.
    EXPECT_GT(sizes[0], 2U);
    EXPECT_LE(sizes[1], 2U) << "after a failure: one from memory and one from the files";
    EXPECT_FALSE(EventFiles().empty());

    cloud->SetFault("clientEvent", Fault::None);
    // The failures were logged by now; what follows must be quiet.
    StepUntil([] { return false; }, 0.2);
    ASSERT_TRUE(DrainQueue());
    EXPECT_FALSE(cloud->store().Events().empty());
}

TEST_F(Analytics, APauseBatchLeavesTheMarkOfABatchStillUnderWayAlone) {
    BootReady();
    ASSERT_TRUE(DrainQueue());
    // The next normal batch hangs for a while; the pause batch beside it is answered at once.
    int calls = 0;
    // Only the first call sleeps, so the normal batch stays open for 1.5 seconds while later calls
    // get their answer at once.
    cloud->AddOperation("clientEvent", [&calls](const zelu_cloud::LocalCloud::Call&) {
        if (++calls == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return zelu_cloud::LocalCloud::Answer{};
    });
    GameContentEventDataFactory::Create(GameContentEventType::SelectionClick, 1, 0);
    AnalyticsManager::Instance->SendNextEventBatch(false);
    // Earlier batches already count as clientEvent, so it is calls that shows the slow one has
    // reached the cloud.
    ASSERT_TRUE(StepUntil([&] { return Count("clientEvent") >= 1 && calls == 1; }));
    const int before = Count("clientEvent");
    AnalyticsManager::Instance->OnGamePause();
    // The pause batch's answer has taken its events off the queue.
    ASSERT_TRUE(StepUntil([&] { return AnalyticsManager::Instance->QueueManager().queueItems().empty(); }));
    GameContentEventDataFactory::Create(GameContentEventType::SelectionClick, 2, 0);
    AnalyticsManager::Instance->SendNextEventBatch(false);
    // This wait has to end within the 1.5 seconds of the slow answer, while the first batch is
    // still open. The one request above the earlier count is the pause batch.
    StepUntil([] { return false; }, 0.3);
    EXPECT_EQ(Count("clientEvent"), before + 1) << "a normal batch is still under way, so no second one starts";
}

}  // namespace
}  // namespace test
