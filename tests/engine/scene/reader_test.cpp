/*
 * Checks how templates and scenes written as JSON text turn into object trees, and how faulty text
 * is reported. Tests write their files through the fixture, load them as a resource or as a scene,
 * and then look at the resulting objects or at the logged errors. Expected errors are announced
 * before the load that raises them. Probe and Counter serve as the components under test, and
 * their shared journal shows which calls arrived.
 */
#include <gmock/gmock.h>

#include "engine/scene/reader.h"
#include "engine/scene/transform.h"
#include "probe.h"
#include "support/log_guard.h"
#include "support/world_fixture.h"

namespace test {
namespace {

using ::testing::ElementsAre;

class Reader : public WorldTest {
protected:
    Reader() {
        // The texts name components by class, so the classes are registered before a test loads
        // anything.
        Probe::Register();
        // The journal is static and would otherwise still hold the steps of an earlier test.
        Probe::Journal().clear();
    }
    std::shared_ptr<const engine::Template> Load(std::string_view path) {
        return engine::Resources::Load<engine::Template>(path);
    }
};

TEST_F(Reader, TemplatesExtendOthersAndOverrideAFewValues) {
    Write("Base.template", R"({"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [300, 120]},
        {"type": "Probe", "count": 1, "speed": 2}],
        "children": [{"name": "Label", "components": [{"type": "Probe", "count": 5}]}]})");
    // The keys of "set" are paths within the base: "." is the root and "Label" its child. Under a
    // path, a class name leads to that component's fields, while "active" belongs to the object
    // itself.
    Write("Big.template", R"({"template": "Base", "name": "Big",
        "set": {".": {"Probe": {"count": 7}}, "Label": {"Probe": {"count": 9}, "active": false}},
        "children": [{"name": "Extra"}]})");
    const auto big = Load("Big");
    ASSERT_TRUE(big);
    const engine::Object& root = big->root();
    EXPECT_EQ(root.name(), "Big");
    EXPECT_EQ(root.Get<Probe>()->count, 7);
    EXPECT_EQ(root.Get<Probe>()->speed, 2) << "what is not overridden comes from the base";
    EXPECT_EQ(static_cast<const engine::RectTransform&>(root.transform()).sizeDelta, engine::Vec2(300, 120));
    EXPECT_EQ(root.Find("Label")->Get<Probe>()->count, 9);
    EXPECT_FALSE(root.Find("Label")->activeSelf());
    EXPECT_NE(root.Find("Extra"), nullptr);
    // Had the override been written into the shared base rather than into Big's own objects, this
    // would read 7.
    EXPECT_EQ(Load("Base")->root().Get<Probe>()->count, 1) << "the base is untouched";
}

TEST_F(Reader, BoundEventsCallDescribedMethodsEvenOnInactiveTargets) {
    // The method is given once with its class, "Probe.Poke", and once bare, "Hello". The target
    // carries a Counter, so both have to be found through its base class.
    SetScenes({{"One", R"({"objects": [
        {"name": "Button", "components": [{"type": "Probe",
            "onPoke": [{"target": "Sleeper", "method": "Probe.Poke", "argument": 3}, {"target": "Sleeper", "method": "Hello"}]}]},
        {"name": "Sleeper", "active": false, "components": [{"type": "Counter"}]}]})"}});
    scenes().Load("One");
    world().Step();
    // Loading and the first frame journal steps of their own; clearing them leaves just the two
    // bound calls to compare.
    Probe::Journal().clear();
    scenes().active().Root("Button")->Get<Probe>()->onPoke.Invoke();
    EXPECT_THAT(Probe::Journal(), ElementsAre("Sleeper:poke3", "Sleeper:hello"));
    EXPECT_EQ(scenes().active().Root("Sleeper")->Get<Counter>()->count, 3);
}

TEST_F(Reader, ReferencesToComponentsGoByBaseClassToo) {
    // Both fields are declared as references to Probe, yet B has only a Counter. A also names B
    // before B appears in the text, and lists itself among its peers.
    SetScenes({{"One", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "peer": "B", "peers": ["B", "A"]}]},
        {"name": "B", "components": [{"type": "Counter"}]}]})"}});
    scenes().Load("One");
    world().Step();
    const auto* a = scenes().active().Root("A")->Get<Probe>();
    EXPECT_EQ(a->peer.Get(), scenes().active().Root("B")->Get<Counter>());
    ASSERT_EQ(a->peers.size(), 2U);
    EXPECT_EQ(a->peers[1].Get(), a);
}

struct Broken {
    // Serves as the test's name, once cleaned of spaces and hyphens, and as the message on
    // failure.
    const char* what;
    const char* text;
    // Part of the last error logged, not the whole of it.
    const char* error;
    const char* nested = nullptr;  // a fault reported first, under the nested file's own name
};

class BrokenFiles : public Reader, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenFiles, AreAnErrorNamingTheFileAndNeverACrash) {
    // Written for every case, though only "self-nesting" refers to it.
    Write("Loop.template", R"({"template": "Loop"})");
    Write("Thing.template", GetParam().text);
    // The nested file's error is announced ahead of the outer one, in the order in which they are
    // logged.
    if (GetParam().nested) ExpectError(GetParam().nested);
    ExpectError(std::string("Thing.template"));
    const auto loaded = Load("Thing");
    const auto errors = LoggedErrors();
    ASSERT_FALSE(errors.empty());
    // The last error is the one compared, because a fault in a nested file is logged before that
    // of Thing itself.
    EXPECT_THAT(errors.back(), testing::HasSubstr(GetParam().error)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, BrokenFiles,
    ::testing::Values(
        Broken{"truncated", R"({"name": "A", "compon)", "not valid JSON"},
        Broken{"unknown class", R"({"components": [{"type": "Nope"}]})", "unknown class"},
        Broken{"unknown field", R"({"components": [{"type": "Probe", "colour": 1}]})", "unknown field"},
        Broken{"wrong type", R"({"components": [{"type": "Probe", "count": "many"}]})", "a number is needed"},
        Broken{"fraction for a whole number", R"({"components": [{"type": "Probe", "count": 1.5}]})", "a whole number"},
        Broken{"unknown reference", R"({"components": [{"type": "Probe", "other": "Missing"}]})",
               "no object [Missing]"},
        Broken{"unknown method", R"({"components": [{"type": "Probe", "onPoke": [{"target": ".", "method": "Fly"}]}]})",
               "no method [Fly]"},
        Broken{"missing template", R"({"template": "Nowhere"})", "missing or broken template"},
        Broken{"self-nesting", R"({"children": [{"template": "Loop"}]})", "missing or broken template",
               "Loop.template: the template [Loop] contains itself"},
        Broken{"including itself", R"({"children": [{"template": "Thing"}]})", "contains itself"},
        Broken{"children not a list", R"({"children": 3})", "children are a list"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "self-nesting" becomes "self_nesting". Two cases whose texts differ only in punctuation
        // would collide.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(Reader, NestingIsBoundedSoThatAChainOfTemplatesEndsInAnError) {
    // Files 0 to too_deep - 1 each nest the next one, and file too_deep ends the chain. The count
    // follows kMaxNesting, but the error expected below spells out files 10 and 11, so a new bound
    // can call for new numbers there.
    const int too_deep = engine::SceneReader::kMaxNesting + 2;
    for (int level = 0; level < too_deep; ++level) {
        Write("Chain/" + std::to_string(level) + ".template",
              R"({"children": [{"template": "Chain/)" + std::to_string(level + 1) + R"("}]})");
    }
    Write("Chain/" + std::to_string(too_deep) + ".template", R"({"name": "End"})");
    // Short enters the chain three files before its end: Short, too_deep - 3, too_deep - 2,
    // too_deep - 1 and too_deep make the nesting of 5 checked below.
    Write("Chain/Short.template", R"({"children": [{"template": "Chain/)" + std::to_string(too_deep - 3) + R"("}]})");
    // This has to load before Chain/0, since it is what puts the end of the chain into the cache.
    const auto short_chain = Load("Chain/Short");
    ASSERT_TRUE(short_chain) << "a chain within the bound reads";
    EXPECT_EQ(short_chain->nesting(), 5);
    // The end of the chain is cached now, and still counts towards the bound.
    ExpectError("Chain/10.template: Object: templates nest too deeply at [Chain/11]");
    Load("Chain/0");
}

TEST_F(Reader, ABrokenSceneIsAnErrorNamingItsFileAndStillLoads) {
    Write("Loop.template", R"({"template": "Loop"})");
    // The second case fails while parsing, as 1e999 lies beyond the largest double, about 1.8e308.
    // The later ones are valid JSON of the wrong shape or content.
    const struct {
        const char* what;
        const char* text;
        const char* error;
    } cases[] = {
        {"truncated", R"({"objects": [{"name": "A")", "not valid JSON"},
        {"number beyond a double", R"({"objects": 1e999})", "not valid JSON"},
        {"not a scene", R"([1, 2])", "objects"},
        {"objects not a list", R"({"objects": {"name": "A"}})", "objects"},
        {"wrong type", R"({"objects": [{"name": 7}]})", "text is needed"},
        {"unknown key", R"({"objects": [{"nmae": "A"}]})", "unknown key [nmae]"},
        {"self-nesting template", R"({"objects": [{"template": "Loop"}]})", "missing or broken template [Loop]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetScenes({{"Bad", c.text}});
        // This case logs two errors, the template's own and then the scene's. The comparison goes
        // through string_view because == on two char pointers would compare addresses.
        if (std::string_view(c.what) == "self-nesting template") ExpectError("Loop.template");
        ExpectError("Scenes/Bad.scene");
        scenes().Load("Bad");
        world().Run(2);
        ASSERT_FALSE(LoggedErrors().empty());
        // The scene's error comes last, so back() finds it even after the template's.
        EXPECT_THAT(LoggedErrors().back(), testing::HasSubstr(c.error));
        EXPECT_EQ(scenes().active().name(), "Bad") << "loaded, with what could be read";
    }
}

TEST_F(Reader, ABrokenSceneStillLoadsWhatItCan) {
    // Only the component of class Ghost is dropped; the object that carries it stays in the scene,
    // as does its neighbour.
    SetScenes({{"One", R"({"objects": [{"name": "Good", "components": [{"type": "Probe"}]},
        {"name": "Bad", "components": [{"type": "Ghost"}]}]})"}});
    ExpectError("Scenes/One.scene: Bad:Ghost: unknown class");
    scenes().Load("One");
    world().Step();
    EXPECT_NE(scenes().Find("Good"), nullptr);
    EXPECT_NE(scenes().Find("Bad"), nullptr);
}

}  // namespace
}  // namespace test
