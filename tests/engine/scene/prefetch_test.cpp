#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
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

std::mutex asked_lock;
std::multiset<std::string> asked;

class Prefetch : public WorldTest {
protected:
    void SetUp() override {
        asked.clear();
        engine::Resources::AddLoader<Note>(
            ".note",
            [](std::string_view path, const engine::Bytes& bytes) -> std::shared_ptr<Note> {
                {
                    const std::lock_guard lock(asked_lock);
                    asked.emplace(path);
                }
                if (bytes.empty()) {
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
    engine::Resources::Prefetch({"Notes/a", "Notes/b", "Notes/a", "Notes/c", "Notes/d", "Notes/empty", "Notes/none"});
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/a", "Notes/b", "Notes/c", "Notes/d", "Notes/empty"));

    std::filesystem::remove(root() / "Notes/a.note");
    const auto a = engine::Resources::Load<Note>("Notes/a");  // from the prefetch, not the disk
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "Notes/a");
    EXPECT_FALSE(engine::Resources::Load<Note>("Notes/empty"));  // no second error
    engine::Resources::Prefetch({"Notes/a", "Notes/b"});         // loaded already
    EXPECT_EQ(asked.size(), 5U);
}

TEST_F(Prefetch, ASceneLoadFetchesWhatItAndTheTemplatesItPlacesName) {
    Write("Notes/scene.note", "1");
    Write("Notes/inner.note", "2");
    Write("Blocks/Inner.template", R"({"name": "Inner", "tag": "Notes/inner"})");
    Write("Blocks/Outer.template", R"({"name": "Outer", "children": [{"template": "Blocks/Inner"}]})");
    SetScenes({{"One", R"({"objects": [{"name": "Notes/scene", "children": [{"template": "Blocks/Outer"}]}]})"}});
    scenes().Load("One");
    world().Step();
    EXPECT_THAT(asked, ::testing::ElementsAre("Notes/inner", "Notes/scene"));
}

/// Holds a note for as long as it lives, as a picture on the screen holds its sprite.
class Holder : public engine::Extends<Holder, engine::Component> {
public:
    static void Describe(engine::Type<Holder>& type) { type.Field("note", &Self::note); }
    std::string note;
    std::shared_ptr<const Note> held;

protected:
    void OnCreated() override { held = engine::Resources::Load<Note>(note); }
};

TEST_F(Prefetch, WhatOnlyTheOldSceneUsedGoesBeforeTheNewOnesResourcesAreLoaded) {
    engine::Registry::Add<Holder>("Holder");
    for (const char* name : {"old", "shared", "new"}) Write(std::string("Notes/") + name + ".note", name);
    std::weak_ptr<const Note> old;
    bool old_gone_first = false;
    engine::Resources::AddLoader<Note>(
        ".note",
        [&](std::string_view path, const engine::Bytes& bytes) {
            const std::lock_guard lock(asked_lock);
            asked.emplace(path);
            if (path == "Notes/new") old_gone_first = old.expired();
            return std::make_shared<Note>(Note{std::string(bytes.begin(), bytes.end())});
        },
        true);
    const auto holding = [](std::initializer_list<const char*> notes) {
        std::string objects;
        for (const char* note : notes) {
            objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + note +
                       R"(", "components": [{"type": "Holder", "note": "Notes/)" + note + R"("}]})";
        }
        return R"({"objects": [)" + objects + "]}";
    };
    SetScenes({{"One", holding({"old", "shared"})}, {"Two", holding({"shared", "new"})}});
    scenes().Load("One");
    world().Step();
    old = engine::Resources::Load<Note>("Notes/old");
    ASSERT_FALSE(old.expired());
    scenes().Load("Two");
    world().Step();
    EXPECT_TRUE(old_gone_first);
    EXPECT_EQ(asked.count("Notes/shared"), 1U) << "what both scenes hold stays loaded";
}

}  // namespace
}  // namespace test
