/*
 * These tests check which files are loaded ahead of need, on which terms and how often. A loader
 * for ".note" files records the paths it is asked for, and the tests compare that record with the
 * names written in scenes, templates and lists. Loaders may run on other threads while a test goes
 * on, so the record is guarded by a lock, and the slow note can be held back to stretch a load
 * over several frames.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

/// A resource whose loader may run on any thread and notes each file it was asked for.
struct Note {
    std::string text;
};

// Guards the two records below and slow_read_again, which loaders may write from several threads
// at once.
std::mutex asked_lock;
// A multiset, so a file that is loaded twice shows up twice.
std::multiset<std::string> asked;
std::set<std::string> asked_ahead;  // those whose loader was told that nobody waits for it
// While set, the loader of the note "Notes/slow" waits until it is cleared; then it reads its file once more.
std::atomic<bool> hold_slow = false;
std::string slow_read_again;

class Prefetch : public WorldTest {
protected:
    void SetUp() override {
        asked.clear();
        asked_ahead.clear();
        engine::Resources::AddLoader<Note>(
            ".note",
            [](std::string_view path, const engine::Bytes& bytes) -> std::shared_ptr<Note> {
                {
                    // The lock is confined to this block. Held through the wait below, it would
                    // block a test that calls Asked() before it clears hold_slow.
                    const std::lock_guard lock(asked_lock);
                    asked.emplace(path);
                    if (engine::Resources::LoadingAhead()) asked_ahead.emplace(path);
                }
                if (path == "Notes/slow") {
                    while (hold_slow) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    const auto again = engine::Resources::ReadFile("Notes/slow.note");
                    const std::lock_guard lock(asked_lock);
                    slow_read_again = again ? std::string(again->begin(), again->end()) : "nothing";
                }
                if (bytes.empty()) {
                    // The error is logged where the loader runs, so the number of errors tells how
                    // often the loader met the empty file.
                    engine::log::Error("The note [" + std::string(path) + ".note] is empty");
                    return nullptr;
                }
                return std::make_shared<Note>(Note{std::string(bytes.begin(), bytes.end())});
            },
            true);
    }
};

TEST_F(Prefetch, LoadsEachNamedFileOnceAndABrokenOneIsLoggedOnce) {
    for (const char* name : {"Notes/a", "Notes/b", "Notes/c", "Notes/d"}) Write(std::string(name) + ".note", name);
    Write("Notes/empty.note", "");
    ExpectError("Notes/empty.note");
    // Six different names are given, one of them twice. "Notes/none" has no file and so does not
    // reach the loader, which leaves five.
    engine::Resources::Prefetch({"Notes/a", "Notes/b", "Notes/a", "Notes/c", "Notes/d", "Notes/empty", "Notes/none"});
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/a", "Notes/b", "Notes/c", "Notes/d", "Notes/empty"));

    std::filesystem::remove(root() / "Notes/a.note");
    const auto a = engine::Resources::Load<Note>("Notes/a");  // from the prefetch, not the disk
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "Notes/a");
    // The failure is remembered as well: trying again would run the loader a second time and raise
    // the count checked below.
    EXPECT_FALSE(engine::Resources::Load<Note>("Notes/empty"));  // no second error
    engine::Resources::Prefetch({"Notes/a", "Notes/b"});         // loaded already
    EXPECT_EQ(asked.size(), 5U);
}

TEST_F(Prefetch, ASceneLoadFetchesWhatItAndTheTemplatesItPlacesName) {
    Write("Notes/scene.note", "1");
    Write("Notes/inner.note", "2");
    // The note is two templates away from the scene, which names Outer, which in turn names Inner.
    // The names sit in ordinary fields such as "name" and "tag".
    Write("Blocks/Inner.template", R"({"name": "Inner", "tag": "Notes/inner"})");
    Write("Blocks/Outer.template", R"({"name": "Outer", "children": [{"template": "Blocks/Inner"}]})");
    SetScenes({{"One", R"({"objects": [{"name": "Notes/scene", "children": [{"template": "Blocks/Outer"}]}]})"}});
    scenes().Load("One");
    world().Step();
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/inner", "Notes/scene"));
    // Nobody waited for them: they were loaded ahead, and may finish their work where they ran.
    EXPECT_THAT(asked_ahead, ::testing::ElementsAre("Notes/inner", "Notes/scene"));
    // Outside a loader the answer is no: it describes the load under way, not the program.
    EXPECT_FALSE(engine::Resources::LoadingAhead());
}

TEST_F(Prefetch, NamesAreFetchedAsTheGameWillFillThemIn) {
    Write("Notes/blue.note", "1");
    Write("Blocks/Inner.template", R"({"name": "Inner", "tag": "Notes/{colour}"})");
    SetScenes({{"One", R"({"objects": [{"name": "Notes/plain", "children": [{"template": "Blocks/Inner"}]}]})"}});
    // The resolver turns "Notes/{colour}" into "Notes/blue", where 8 is the length of "{colour}"
    // with its braces. A name without the mark passes through unchanged, and "Notes/plain" has no
    // file to fetch.
    engine::SceneManager::ResolveNamesAhead([](std::string_view name) {
        std::string resolved(name);
        if (const auto at = resolved.find("{colour}"); at != std::string::npos) resolved.replace(at, 8, "blue");
        return resolved;
    });
    scenes().Load("One");
    world().Step();
    // The resolver was set through a static call, not on this world's scenes, so it is replaced by
    // an empty one here.
    engine::SceneManager::ResolveNamesAhead({});
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/blue"));
}

TEST_F(Prefetch, ASceneLoadFetchesWhatTheFilesOfAFollowedKindItNamesName) {
    Write("Notes/played.note", "1");
    Write("Notes/unseen.note", "2");
    Write("Lists/played.list", R"({"keys": [[0, "Notes/played"]]})");
    Write("Lists/other.other", R"(["Notes/unseen"])");
    // From here on, files ending in ".list" are searched for names too, even inside nested arrays
    // as in this one.
    engine::SceneManager::ReadNamesInside(".list");
    SetScenes({{"One", R"({"objects": [{"name": "Lists/played", "tag": "Lists/other"}]})"}});
    scenes().Load("One");
    world().Step();
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/played"));  // a kind nobody follows is not read
}

TEST_F(Prefetch, ATemplateLoadedByCodeFetchesWhatItAndItsTemplatesName) {
    Write("Notes/outer.note", "1");
    Write("Notes/inner.note", "2");
    Write("Blocks/Inner.template", R"({"name": "Inner", "tag": "Notes/inner"})");
    Write("Blocks/Outer.template",
          R"({"name": "Outer", "tag": "Notes/outer", "children": [{"template": "Blocks/Inner"}]})");
    // No scene and no Step is involved: the notes are loaded by the time Load returns.
    ASSERT_TRUE(engine::Resources::Load<engine::Template>("Blocks/Outer"));
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/inner", "Notes/outer"));
    EXPECT_THAT(asked_ahead, ::testing::IsEmpty());  // the code that loads the template waits for them
}

// Returns a copy made under the lock, so a test can look at the record while loaders are still
// adding to it.
std::multiset<std::string> Asked() {
    const std::lock_guard lock(asked_lock);
    return asked;
}

// Gives up after 5000 naps of a millisecond, at least five seconds in all. A load that hangs then
// fails the next check instead of stopping the whole run.
void WaitWhile(const std::function<bool()>& busy) {
    for (int i = 0; i < 5000 && busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(Prefetch, ALoadStartsDecodingWhenAskedForAndMayWaitForIt) {
    Write("Notes/slow.note", "1");
    Write("Notes/empty.note", "");
    SetScenes({{"Zero", R"({"objects": [{"name": "Here"}]})"},
               {"One", R"({"objects": [{"name": "Notes/slow", "children": [{"name": "Notes/empty"}]}]})"}});
    scenes().Load("Zero");
    world().Step();
    // With this set, a frame does not wait for the scene's files, so Zero stays active through the
    // two Steps below.
    scenes().LoadWhenPrepared(true);
    // Set before the load is asked for, or the loader could pass its waiting loop before the test
    // had looked.
    hold_slow = true;
    ExpectError("Notes/empty.note");  // once, though the scene reads its name again
    scenes().Load("One");
    WaitWhile([] { return Asked().size() < 2; });
    EXPECT_THAT(Asked(), ::testing::ElementsAre("Notes/empty", "Notes/slow"));  // before any frame
    EXPECT_TRUE(scenes().preparing());
    world().Step();
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Zero");  // the old scene runs on meanwhile
    hold_slow = false;
    // Being prepared does not switch the scenes: One becomes active only in the Step that follows.
    WaitWhile([this] { return scenes().preparing(); });
    world().Step();
    EXPECT_EQ(scenes().active().name(), "One");
    EXPECT_EQ(Asked().size(), 2U);
}

TEST_F(Prefetch, ALoaderReadsTheTreeItsPrefetchBeganInThoughTheRootMovesMeanwhile) {
    Write("Notes/slow.note", "old");
    Write("Other/Notes/slow.note", "new");
    hold_slow = true;
    const auto batch = engine::Resources::StartPrefetch({"Notes/slow"});
    // Waits until the loader has noted its path, so that the root moves while the load is under
    // way and not before it begins.
    WaitWhile([] { return Asked().empty(); });
    engine::Resources::SetRoot(root() / "Other");
    hold_slow = false;
    // The loader has been released but may still be reading, and the check below counts on the
    // batch being finished once Keep returns.
    engine::Resources::Keep(*batch);
    EXPECT_EQ(slow_read_again, "old");
    const auto note = engine::Resources::Load<Note>("Notes/slow");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, "new") << "what the old tree gave is not kept";
}

TEST_F(Prefetch, TheNextFrameWaitsForWhatIsLeftToDecode) {
    Write("Notes/slow.note", "1");
    SetScenes({{"One", R"({"objects": [{"name": "Notes/slow"}]})"}});
    hold_slow = true;
    scenes().Load("One");
    // Another thread has to clear the flag, because Step keeps this one waiting until the note is
    // loaded.
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        hold_slow = false;
    });
    world().Step();
    // A thread must be joined before it is destroyed, or the program is terminated.
    release.join();
    EXPECT_EQ(scenes().active().name(), "One");
    EXPECT_FALSE(scenes().preparing());
}

TEST_F(Prefetch, AScenePreparedAheadServesItsLaterLoadAndAnotherSingleLoadDropsIt) {
    Write("Notes/a.note", "1");
    Write("Notes/b.note", "2");
    SetScenes({{"Zero", R"({"objects": [{"name": "Here"}]})"},
               {"One", R"({"objects": [{"name": "Notes/a"}]})"},
               {"Two", R"({"objects": [{"name": "Notes/b"}]})"}});
    scenes().Load("Zero");
    scenes().PrepareAhead("One");  // asked for while the first load still waits
    WaitWhile([] { return Asked().empty(); });
    EXPECT_THAT(Asked(), ::testing::ElementsAre("Notes/a"));  // before any frame
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Zero");
    scenes().Load("One");
    world().Step();
    EXPECT_EQ(scenes().active().name(), "One");
    EXPECT_THAT(Asked(), ::testing::ElementsAre("Notes/a"));  // not fetched again

    scenes().PrepareAhead("Two");
    // Lets the loader reach the note of Two before the batch is dropped, so this fetch is sure to
    // be in the record.
    WaitWhile([] { return Asked().size() < 2; });
    scenes().Load("Zero");  // another scene comes first: what was prepared is let go
    world().Step();
    scenes().Load("Two");
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Two");
    // The second "Notes/b" is the price of dropping: the load of Two had to fetch it again, while
    // One was served from what had been prepared.
    EXPECT_THAT(Asked(), ::testing::ElementsAre("Notes/a", "Notes/b", "Notes/b"));
}

}  // namespace
}  // namespace test
