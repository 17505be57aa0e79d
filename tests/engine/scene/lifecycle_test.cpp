/*
 * These tests pin down when the engine calls a component and in what order, from creation through
 * the steps of a frame to destruction. Probe components write their callbacks to one shared
 * journal, which the tests compare with the expected sequence, while Counter components count
 * their updates. Most changes are asked for first and take effect in a later call to Step, so a
 * test makes its request, steps the world and then looks. The last tests leave the frame aside and
 * check the geometry of transforms.
 */
#include <gmock/gmock.h>

#include "engine/animation/tween.h"
#include "engine/core/event.h"
#include "engine/scene/copier.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "probe.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public WorldTest {
protected:
    // The journal is static and outlives a test, while the fixture is built anew for each one, so
    // it is emptied here.
    Lifecycle() {
        Probe::Register();
        Probe::Journal().clear();
    }
    std::vector<std::string>& journal() { return Probe::Journal(); }
};

TEST_F(Lifecycle, AFrameRunsItsStepsInTheirOrder) {
    SetScenes({{"One", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})"}});
    // Builds a system that writes the name of its step. The pointer is kept rather than the text,
    // which is fine for the string literals passed here.
    const auto note = [this](const char* step) { return [this, step] { journal().push_back(step); }; };
    world().AddSystem(engine::Phase::Input, note("input"));
    world().AddSystem(engine::Phase::FixedStep, note("fixed"));
    world().AddSystem(engine::Phase::Animation, note("animation"));
    world().AddSystem(engine::Phase::Layout, note("layout"));
    world().AddSystem(engine::Phase::Draw, note("draw"));
    scenes().sceneLoaded.Add([this](engine::Scene&, engine::LoadMode) { journal().push_back("loaded"); });
    world().Step();  // the first frame is too short for a fixed step: the second holds one
    auto& host = engine::Object::Create("Host").Add<Counter>();
    auto& early = engine::Object::Create("Early").Add<Counter>();
    auto& late = engine::Object::Create("Late").Add<Counter>();
    // The lambda captures nothing and takes the counters as parameters. A coroutine's parameters
    // live on in its frame, but captures belong to the lambda object, which is gone at the end of
    // this statement, before the routine resumes.
    host.StartRoutine([](Counter& doomed_now, Counter& doomed_later) -> engine::Routine {
        co_await engine::NextFrame();
        Probe::Journal().push_back("routine");
        engine::Destroy(doomed_now.object());
        co_await engine::EndOfFrame();
        Probe::Journal().push_back("end of frame");
        engine::Destroy(doomed_later.object());
    }(early, late));
    scenes().Load("One", engine::LoadMode::Additive);  // the routine's objects stay
    world().SendMessage("P", "Hello", "");
    // Host, Early and Late came after the first Step, so their start still lies ahead and belongs
    // to the frame under test. What is cleared here is the noise from before it.
    journal().clear();

    world().Step();
    // Destruction happens at two points of the frame. Early, doomed by the routine, goes after the
    // animation step and before layout, so it is not laid out or drawn. Late is doomed only at the
    // end of the frame, after that first point, and still goes in the same frame. The scene's
    // objects are created before "loaded" is raised, and the message arrives between input and the
    // fixed step.
    EXPECT_THAT(journal(), ElementsAre("P:created", "P:enabled", "loaded", "input", "P:hello", "fixed", "Host:start",
                                       "Early:start", "Late:start", "P:start", "P:update", "routine", "animation",
                                       "Early:disabled", "Early:destroyed", "layout", "draw", "end of frame",
                                       "Late:disabled", "Late:destroyed"));
}

TEST_F(Lifecycle, InstantiateResolvesReferencesAndCreatesBeforeReturning) {
    // The peer "B" is named from the root, and the "." on B leads to the root of the tree, not to
    // B itself.
    Write("Things/Pair.template", R"({"name": "Pair", "components": [{"type": "Probe", "peer": "B"}],
        "children": [{"name": "B", "components": [{"type": "Probe", "other": "."}]}]})");
    const auto original = engine::Resources::Load<engine::Template>("Things/Pair");
    ASSERT_TRUE(original);
    EXPECT_THAT(journal(), IsEmpty()) << "a template is inert";

    engine::Object& copy = engine::Instantiate(*original);
    // Nothing has stepped the world yet: both callbacks ran inside Instantiate, the parent's
    // before the child's.
    EXPECT_THAT(journal(), ElementsAre("Pair:created", "Pair:enabled", "B:created", "B:enabled"));
    // References inside the copy lead to the copy, not to the template.
    Probe* top = copy.Get<Probe>();
    EXPECT_EQ(top->peer.Get(), copy.Find("B")->Get<Probe>());
    EXPECT_EQ(copy.Find("B")->Get<Probe>()->other.Get(), &copy);
}

TEST_F(Lifecycle, CreationStepsOfASceneAllPrecedeItsFirstFrameSteps) {
    // Hidden stands between A and B in the file, so its missing entries show that an inactive
    // object is passed over without holding up those after it.
    SetScenes({{"One", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Probe"}]}]})"}});
    scenes().Load("One");
    world().Step();
    EXPECT_THAT(journal(), ElementsAre("A:created", "A:enabled", "B:created", "B:enabled", "A:start", "B:start",
                                       "A:update", "B:update"));
    journal().clear();
    engine::Object* hidden = scenes().active().Root("Hidden");
    hidden->SetActive(true);
    // No Step comes between SetActive and this check, so creation runs inside the call that
    // activates the object.
    EXPECT_THAT(journal(), ElementsAre("Hidden:created", "Hidden:enabled")) << "created when first activated";
}

TEST_F(Lifecycle, DestroyIsDeferredHarmlessTwiceAndSparesAChildMovedAway) {
    engine::Object& parent = engine::Object::Create("Parent");
    engine::Object& kept = engine::Object::Create("Kept", &parent);
    engine::Object& lost = engine::Object::Create("Lost", &parent);
    lost.Add<Probe>();
    // References are used for the checks because they can tell that their target is gone, whereas
    // the plain C++ references above would dangle after the Step.
    const engine::Ref<engine::Object> parent_ref(parent), kept_ref(kept), lost_ref(lost);

    engine::Destroy(parent);
    engine::Destroy(parent);
    EXPECT_TRUE(parent_ref) << "nothing is destroyed before the frame's destruction step";
    // The move comes after Destroy but before the destruction step. What goes with the parent is
    // therefore decided by its children at that step, not at the time of the request.
    kept.SetParent(nullptr);
    world().Step();

    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(lost_ref);
    EXPECT_TRUE(kept_ref);
    // Lost was doomed before the frame began, yet it still gets its start and its update.
    EXPECT_THAT(journal(), ElementsAre("Lost:created", "Lost:enabled", "Lost:start", "Lost:update", "Lost:disabled",
                                       "Lost:destroyed"))
        << "destruction waits for the end of the frame";
}

TEST_F(Lifecycle, AnInertTreeCannotBeMovedByItsRootSinceItsHolderOwnsIt) {
    engine::Object& parent = engine::Object::Create("Parent");
    const auto copy = engine::Copier::Copy(parent);
    // Moving to another parent and moving to the top level are both refused, and the refused call
    // leaves the parent without children.
    EXPECT_THROW(copy->SetParent(&parent), std::logic_error);
    EXPECT_THROW(copy->SetParent(nullptr), std::logic_error);
    EXPECT_TRUE(parent.children().empty());
}

TEST_F(Lifecycle, ADeadReferenceThrowsAndTheEngineLogsItAndCarriesOn) {
    engine::Object& object = engine::Object::Create("Gone");
    engine::Ref<engine::Object> ref(object);
    engine::Destroy(object);
    world().Step();
    EXPECT_FALSE(ref);
    EXPECT_THROW((void)ref->name(), engine::DeadReference);

    ExpectError("after its target was destroyed");
    // Guard catches what the call throws and logs it, so the exception does not leave this line,
    // unlike the bare access above.
    engine::World::Guard([&] { (void)ref->name(); }, "a test");
}

/// Game code that runs a given call from each of the engine's callbacks.
class Fragile : public engine::Extends<Fragile, engine::Component> {
public:
    static void Describe(engine::Type<Fragile>& type) { type.Method("Use", &Self::Use); }
    std::function<void()> onStart, onUpdate, use;
    void Use() { use(); }

protected:
    void OnStart() override { onStart ? onStart() : void(); }
    void OnUpdate() override { onUpdate ? onUpdate() : void(); }
};

TEST_F(Lifecycle, ADeadReferenceInAnyCallbackIsLoggedAndTheFrameGoesOn) {
    engine::Registry::Add<Fragile>("Fragile");
    // Each case plants the same failing call in a different callback, so one loop below can check
    // them all.
    const struct {
        const char* callback;
        std::function<void(Fragile&, std::function<void()>)> hook;
    } cases[] = {
        {"a first-frame step", [](Fragile& f, auto use) { f.onStart = use; }},
        {"an update", [](Fragile& f, auto use) { f.onUpdate = use; }},
        {"a routine",
         [](Fragile& f, auto use) {
             // The call is passed as a parameter so that the coroutine's frame owns it. A captured
             // one would be gone by the time the routine resumes in the next frame.
             f.StartRoutine([](std::function<void()> call) -> engine::Routine {
                 co_await engine::NextFrame();
                 call();
             }(use));
         }},
        {"a tween's completion",
         [](Fragile& f, auto use) { engine::Tween(f.object()).MoveLocalX(5).Over(0).Then(use); }},
        {"a message",
         [this](Fragile& f, auto use) {
             f.use = use;
             world().SendMessage(f.name(), "Use", "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        engine::Object& gone = engine::Object::Create("Gone");
        const engine::Ref<engine::Object> dead(gone);
        engine::Destroy(gone);
        // This Step makes the reference dead before the hook is planted. It also carries out the
        // destruction asked for at the end of the previous case.
        world().Step();
        auto& fragile = engine::Object::Create(std::string("Fragile ") + c.callback).Add<Fragile>();
        auto& witness = engine::Object::Create("Witness").Add<Counter>();  // updated after the fragile one
        auto fired = std::make_shared<bool>(false);
        // Only the first call touches the dead reference, so OnUpdate, which runs in all three
        // frames, still gives one error. The flag is shared because std::function copies its
        // target, and it is set before the access since that throws.
        c.hook(fragile, [dead, fired] {
            if (!std::exchange(*fired, true)) (void)dead->name();
        });
        ExpectError("after its target was destroyed");
        world().Run(3);
        EXPECT_TRUE(*fired);
        EXPECT_EQ(witness.frames, 3) << "the rest of each frame still runs";
        engine::Destroy(fragile.object());
        engine::Destroy(witness.object());
    }
}

TEST_F(Lifecycle, AListenedEventEndsWithTheComponent) {
    engine::Event<int> event;
    int heard = 0;
    auto& listener = engine::Object::Create("Listener").Add<Probe>();
    listener.Listen(event, [&](int amount) { heard += amount; });
    event(1);
    engine::Destroy(listener.object());
    event(10);  // still there until the frame's destruction step
    world().Step();
    event(100);
    // 1 + 10 = 11: the raise of 100 came after the destruction step and found no listener.
    EXPECT_EQ(heard, 11);
    EXPECT_FALSE(event.HasHandlers());
}

// A game's static events outlive its world. The world's end takes every listener off them, on active, inactive
// and kept objects alike, so that the next world's raise reaches nothing of the last.
TEST(WorldEnd, TakesItsListenersOffEventsThatOutliveIt) {
    static engine::Event<int> event;
    int heard = 0;
    for (int round = 0; round < 2; ++round) {
        engine::World world;
        Probe::Register();
        // In the second round this comes before any listener of the new world exists. One left
        // over from the first would add 100 to the sum and spoil the total of 6.
        event(100);
        std::vector<engine::Object*> objects;
        for (const char* name : {"Active", "Inactive", "Kept"}) {
            objects.push_back(&engine::Object::Create(name));
            objects.back()->Add<Probe>().Listen(event, [&heard](int amount) { heard += amount; });
        }
        // Listening does not depend on being active: this object still hears the raise below, as
        // the count of three for each world needs.
        objects[1]->SetActive(false);
        world.scenes().KeepAcrossLoads(*objects[2]);
        world.Step();
        event(1);
    }
    EXPECT_EQ(heard, 6) << "three listeners, once in each world";
    EXPECT_FALSE(event.HasHandlers());
}

TEST_F(Lifecycle, SingleLoadReplacesTheSceneAndAdditiveLoadKeepsTheActiveOne) {
    SetScenes({{"One", R"({"objects": [{"name": "First", "components": [{"type": "Probe"}]}]})"},
               {"Two", R"({"objects": [{"name": "Second", "components": [{"type": "Probe"}]}]})"}});
    std::vector<std::string> loaded;
    scenes().sceneLoaded.Add([&](engine::Scene& scene, engine::LoadMode) {
        loaded.push_back(scene.name());
        journal().push_back("loaded " + scene.name());
    });
    engine::Object& survivor = engine::Object::Create("Survivor");
    scenes().KeepAcrossLoads(survivor);

    // Loads by position in the list of scenes, so 0 is "One".
    scenes().Load(0);
    world().Step();
    journal().clear();
    scenes().Load("Two");
    world().Step();
    EXPECT_THAT(journal(), testing::IsSupersetOf({"First:destroyed", "Second:created", "loaded Two"}));
    // A step that is missing would be found at the end and pass for the latest one, so the check
    // above first makes sure that all three are there.
    const auto order = [&](const std::string& step) { return std::find(journal().begin(), journal().end(), step); };
    EXPECT_LT(order("First:destroyed"), order("Second:created"));
    EXPECT_LT(order("Second:created"), order("loaded Two"));
    EXPECT_NE(scenes().Find("Survivor"), nullptr);

    scenes().Load("One", engine::LoadMode::Additive);
    world().Step();
    EXPECT_EQ(scenes().active().name(), "Two");
    EXPECT_NE(scenes().Find("First"), nullptr);
    EXPECT_EQ(scenes().active().buildIndex(), 1);
}

TEST_F(Lifecycle, ASingleLoadFreesWhatOnlyTheOldScenesHeld) {
    SetScenes({{"One", R"({"objects": []})"}, {"Two", R"({"objects": []})"}});
    for (const char* name : {"Things/Kept", "Things/Dropped"})
        Write(std::string(name) + ".template", R"({"name": "T"})");
    const auto kept = engine::Resources::Load<engine::Template>("Things/Kept");
    // Only a weak pointer is kept, so after this line the cache alone holds the template. Keeping
    // a shared one would stop the later load from freeing it.
    std::weak_ptr<const engine::Template> dropped = engine::Resources::Load<engine::Template>("Things/Dropped");
    ASSERT_TRUE(kept && !dropped.expired()) << "the cache holds a resource that nothing else does";

    scenes().Load("One", engine::LoadMode::Additive);
    world().Step();
    EXPECT_FALSE(dropped.expired()) << "an additive load leaves the cache alone";

    scenes().Load("Two");
    world().Step();
    EXPECT_TRUE(dropped.expired());
    // Compares pointers: the same object comes back, not a second one read from the file.
    EXPECT_EQ(engine::Resources::Load<engine::Template>("Things/Kept"), kept) << "what is held stays cached";
}

TEST_F(Lifecycle, AsyncLoadIsDoneInALaterFrame) {
    SetScenes({{"One", R"({"objects": []})"}});
    const auto load = scenes().LoadAsync("One");
    // Asking for the load does not finish it, even for an empty scene: that takes a Step.
    EXPECT_FALSE(load->isDone());
    world().Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
}

TEST_F(Lifecycle, MessagesReachTheNamedObjectWithTheFrame) {
    engine::Object& target = engine::Object::Create("Receiver");
    target.Add<Probe>();
    world().SendMessage("Receiver", "Hello", "");
    EXPECT_THAT(journal(), ElementsAre("Receiver:created", "Receiver:enabled"));
    world().Step();
    // Entries 0 and 1 are the creation that Add ran at once. The message waited for the frame and
    // comes ahead of the receiver's own start.
    EXPECT_EQ(journal()[2], "Receiver:hello");

    ExpectError("has no receiver");
    world().SendMessage("Nobody", "Hello", "");
    world().Step();
}

TEST_F(Lifecycle, UpdatesRunForActiveEnabledComponentsOnly) {
    engine::Object& object = engine::Object::Create("Ticker");
    auto& counter = object.Add<Counter>();
    world().Run(3);
    EXPECT_EQ(counter.frames, 3);
    counter.SetEnabled(false);
    world().Run(2);
    counter.SetEnabled(true);
    object.SetActive(false);
    world().Run(2);
    object.SetActive(true);
    world().Step();
    // 3 + 0 while disabled + 0 while inactive + 1 = 4. Enabling the component again does not help
    // while its object is inactive.
    EXPECT_EQ(counter.frames, 4);
}

TEST_F(Lifecycle, RectTransformFollowsItsAnchors) {
    engine::Object& parent = engine::Object::CreateRect("Parent");
    auto& outer = static_cast<engine::RectTransform&>(parent.transform());
    outer.sizeDelta = {400, 200};
    engine::Object& child = engine::Object::CreateRect("Child", &parent);
    auto& inner = static_cast<engine::RectTransform&>(child.transform());
    inner.anchorMin = {1, 0};
    inner.anchorMax = {1, 1};
    inner.pivot = {1, 0.5F};
    inner.sizeDelta = {50, -20};
    // The anchors sit on the parent's right edge and span its height. The width is 0 * 400 + 50 =
    // 50 and the height 1 * 200 - 20 = 180. With the pivot on its own right edge, the child
    // reaches from x = 150 to 200, and from y = -90 to 90.
    EXPECT_EQ(inner.size(), engine::Vec2(50, 180));
    EXPECT_EQ(inner.WorldRect(), engine::Rect::Between({150, -90}, {200, 90}));
    inner.SetLocalPosition(engine::Vec2(0, 0));
    // Setting the local position rewrites the anchored one. The anchor lies at x = 200, so a local
    // x of 0 is -200 from it.
    EXPECT_EQ(inner.anchoredPosition, engine::Vec2(-200, 0));
}

TEST_F(Lifecycle, MirroredAndFlattenedTransformsStillMapPoints) {
    engine::Object& object = engine::Object::Create("Mirror");
    object.transform().SetLocalEulerAngles({0, 180, 0});
    object.transform().SetLocalPosition(engine::Vec2(10, 0));
    // Half a turn about y flips x, so 3 becomes -3 and 10 - 3 = 7, while y stays 2.
    const engine::Vec2 mapped = object.transform().WorldMatrix().Point({3, 2});
    EXPECT_NEAR(mapped.x, 7, 1e-4);
    EXPECT_NEAR(mapped.y, 2, 1e-4);
    object.transform().SetLocalScale({1, 1, 0});
    EXPECT_NE(object.transform().WorldMatrix().Determinant(), 0) << "a z scale of 0 changes nothing flat";
}

}  // namespace
}  // namespace test
