/*
 * Covers loading scenes from JSON: deferred requests by name or index, objects that outlive a
 * load, errors for damaged files, references between objects, and prefabs with overrides. The
 * tests write small scene and prefab files into a temporary folder, load them through the engine,
 * and look objects up by path or read the Spy journal. LoadNow loads at once and reports success,
 * whereas LoadScene only files a request that a later frame step carries out. Prefab tests also
 * point the application's assets folder at their own files and put the old one back after the
 * load.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/scene.h"
#include "platform/engine/app.h"
#include "platform/engine/scene_manager.h"

using namespace enginetest;

namespace {

// Offers three scenes that differ only in the label of their Spy, so the journal tells which of
// them ran.
class SceneManagerTest : public EngineTest {
 protected:
  SceneManagerTest() {
    dir.Write("One.json", SceneJson("One"));
    dir.Write("Two.json", SceneJson("Two"));
    dir.Write("Three.json", SceneJson("Three"));
    // The order of this list sets the indices: One is 0, Two is 1 and Three is 2.
    engine.Scenes().SetBuildList({"One", "Two", "Three"}, dir.Path());
  }
  static std::string SceneJson(const std::string& label) {
    // The first literal ends with the opening quote of the label and the second begins with its
    // closing quote, so One gives "label": "One". The label goes in unescaped and must not contain
    // quotes or backslashes.
    return R"({"objects": [{"name": "Obj", "components": [{"type": "Spy", "label": ")" + label + R"("}]}]})";
  }
  // Searches the whole journal, so a Start from any earlier frame counts too.
  bool Started(const std::string& label) const {
    for (auto& j : Journal())
      if (j == "Start " + label) return true;
    return false;
  }
  TempDir dir;
};

TEST_F(SceneManagerTest, LoadsRunAtTheEndOfTheFrameAndTheLastRequestWins) {
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  eng::SceneManager::LoadScene("Two");
  // Index 2 is Three; this request replaces the one for Two before either is carried out.
  eng::SceneManager::LoadScene(2);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "One") << "loads wait for the end of the frame";
  // The first step ends with the load, and the second gives the new scene a frame in which to
  // start.
  engine.StepFrames(2);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Three");
  EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 2);
  EXPECT_FALSE(Started("Two")) << "a scene replaced in the same frame must never start";
  EXPECT_TRUE(Started("Three"));
}

TEST_F(SceneManagerTest, UnknownNamesAndIndicesLogAnErrorAndChangeNothing) {
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  // A valid request is left waiting on purpose, so that the two bad ones after it have something
  // they could wrongly cancel.
  eng::SceneManager::LoadScene("Two");
  eng::SceneManager::LoadScene("Level3");  // not in the build: must not cancel "Two"
  eng::SceneManager::LoadScene(8);
  engine.StepFrames(1);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Two");
  EXPECT_TRUE(log.Contains("scene 'Level3' is not in the build"));
  EXPECT_TRUE(log.Contains("scene index 8 is not in the build"));

  // Now there is no request waiting, so a bad name must simply leave Two in place.
  eng::SceneManager::LoadScene("Nope");
  engine.StepFrames(1);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Two");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoadsAndReloadByIndexStartsAfresh) {
  ASSERT_TRUE(engine.Scenes().LoadNow("One"));
  GameObject* kit = GameObject::Create("Kit");
  kit->AddComponent<Spy>()->label = "Kit";
  // Without this mark Kit would go with the scene it was created in, like Obj below.
  kit->MarkPersistent();
  eng::Ref<GameObject> kitRef(kit);
  eng::Ref<GameObject> sceneObj(engine.Scenes().Active()->FindByPath("Obj"));
  // The indices run 0, 1, 2, 0 and so on up to 0 again. The very first request reloads the scene
  // that is already active, which must still replace its objects.
  for (int i = 0; i < 10; ++i) {
    eng::SceneManager::LoadScene(i % 3);
    engine.StepFrames(1);
  }
  EXPECT_TRUE(kitRef);
  EXPECT_EQ(GameObject::Find("Kit"), kit);
  EXPECT_FALSE(sceneObj) << "the first scene's objects are gone";
  // Kit starts once in the first frame and is not started again by the nine loads that follow.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Start Kit"), 1);
}

// The first text becomes the test's name, the second is the scene file, and the third is a part
// that the error must contain.
struct BadScene {
  const char* what;
  const char* json;
  const char* message;
};

// EngineTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base class.
class BadSceneTest : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

// Bad data in a scene file is the maker's mistake or a damaged file: the load fails,
// naming the file, the object and the field, and nothing escapes as an exception.
TEST_P(BadSceneTest, FailsNamingFileObjectAndNameAndKeepsTheCurrentScene) {
  TempDir dir;
  // The assets folder is one setting for the whole program, so it is remembered here and put back
  // after the load.
  std::string previous = eng::App::AssetsDir();
  eng::App::SetAssetsDir(dir.Path());
  // These two prefabs are damaged themselves: one has its components as an object where a list
  // belongs, the other holds a number too large for a double. The table refers to them as "odd"
  // and "far".
  dir.Write("prefabs/odd.json", R"({"name": "Odd", "components": {"type": "Spy"}})");
  dir.Write("prefabs/far.json", R"({"name": "Far", "position": [0, 1e999, 0]})");
  std::string good = dir.Write("good.json", R"({"objects": [{"name": "Keep"}]})");
  std::string bad = dir.Write("bad.json", GetParam().json);
  ASSERT_TRUE(engine.Scenes().LoadNow(good));
  std::string error;
  // Starts as true so that a load that throws, and so never assigns it, also fails the check
  // below.
  bool ok = true;
  EXPECT_NO_THROW(ok = engine.Scenes().LoadNow(bad, &error));
  eng::App::SetAssetsDir(previous);
  EXPECT_FALSE(ok);
  // Finding the text at position 0 means that the error begins with the file's path.
  EXPECT_EQ(error.rfind(bad + ": ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  // The good scene must still be the active one, with its object in place.
  ASSERT_NE(engine.Scenes().Active(), nullptr);
  EXPECT_NE(engine.Scenes().Active()->FindByPath("Keep"), nullptr);
}

// Objects are named by their path from the top, such as 'A/B', and one whose name is no text
// appears as '?'. List entries count from 1, so the 7 behind object A is entry 2. A scale may be a
// single number, which is why 1e39 gets a range error and not one about a list. The value 1e400 is
// well-formed JSON but fits no double; the JSON library's exception for it must arrive as part of
// an ordinary error with object and field.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadScene{"not json", R"({"objects": [)", "not valid JSON"},
        BadScene{"no objects", R"({"things": []})", "\"objects\""},
        BadScene{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "object 'A': unknown component 'Nope'"},
        BadScene{"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B",
                 "components": [{"type": "Spy", "colour": 3}]}]}]})",
                 "object 'A/B': unknown field 'colour'"},
        BadScene{"wrong field type", R"({"objects": [{"name": "A", "components": [{"type": "Spy", "label": 3}]}]})",
                 "object 'A': field 'Spy.label': expected a text"},
        BadScene{"missing reference", R"({"objects": [{"name": "A", "components": [{"type": "Spy", "other": "Ghost/X"}]}]})",
                 "references a missing object 'Ghost/X'"},
        BadScene{"missing prefab", R"({"objects": [{"prefab": "does_not_exist_anywhere"}]})", "cannot be read"},
        BadScene{"unknown key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "unknown key 'postion'"},
        BadScene{"child not an object", R"({"objects": [{"name": "A", "children": ["x"]}]})",
                 "object 'A': field 'children': entry 1 is not an object"},
        BadScene{"top-level entry not an object", R"({"objects": [{"name": "A"}, 7]})",
                 "field 'objects': entry 2 is not an object"},
        BadScene{"children not a list", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
                 "object 'A': field 'children': expected a list"},
        BadScene{"persistent as text", R"({"objects": [{"name": "A", "persistent": "yes"}]})",
                 "object 'A': field 'persistent': expected true or false"},
        BadScene{"number as a name", R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})",
                 "object 'A/?': field 'name': expected a text"},
        BadScene{"number as a top-level name", R"({"objects": [{"name": 5}]})",
                 "object '?': field 'name': expected a text"},
        BadScene{"short position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                 "object 'A': field 'position': expected a list of 3 numbers"},
        BadScene{"rotation as text", R"({"objects": [{"name": "A", "rotation": "upright"}]})",
                 "object 'A': field 'rotation': expected a list of 3 numbers"},
        BadScene{"scale past a float", R"({"objects": [{"name": "A", "scale": 1e39}]})",
                 "object 'A': field 'scale': number out of range"},
        BadScene{"scale list past a float", R"({"objects": [{"name": "A", "scale": [1, 1, -1e300]}]})",
                 "object 'A': field 'scale': number out of range"},
        BadScene{"number past a double", R"({"objects": [{"name": "A", "children": [{"name": "B",
                   "components": [{"type": "Spy", "label": 1e400}]}]}]})",
                 "object 'A/B': field 'Spy.label': [json.exception.out_of_range.406]"},
        BadScene{"component not an object", R"({"objects": [{"name": "A", "components": ["Spy"]}]})",
                 "object 'A': a component entry needs a \"type\""},
        BadScene{"prefab name not a text", R"({"objects": [{"prefab": 3}]})", "'prefab' must be a file name"},
        BadScene{"prefab components not a list", R"({"objects": [{"prefab": "odd", "components": [{"type": "Spy"}]}]})",
                 "field 'components' of the prefab: expected a list"},
        BadScene{"prefab file past a double", R"({"objects": [{"prefab": "far"}]})",
                 "object 'Far': field 'position': [json.exception.out_of_range.406]"},
        BadScene{"override of a child not an object",
                 R"({"objects": [{"name": "A", "children": [3], "overrides": {"B": {"active": false}}}]})",
                 "object 'A': field 'children': entry 1 is not an object"},
        BadScene{"override on odd components",
                 R"({"objects": [{"name": "O", "prefab": "odd", "overrides": {"": {"Spy.label": "x"}}}]})",
                 "object 'O': field 'overrides': override names a missing component 'Spy'"}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names allow only letters, digits and underscores, so "not json" becomes "not_json".
      // The cast is needed because isalnum is undefined for negative char values.
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// Deep hierarchies are a scene's own business; only prefabs within prefabs have the tight
// limit, and a hostile depth fails with a message instead of exhausting the stack.
TEST_F(SceneManagerTest, DeepHierarchiesLoadAndOnlyAHostileDepthIsRefused) {
  // Builds nested objects named N with one Leaf at the bottom. A depth of 1 gives an N whose only
  // child is Leaf; the second loop closes one list and one object for each level opened.
  auto chain = [](int depth) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += R"({"name": "N", "children": [)";
    json += R"({"name": "Leaf"})";
    for (int i = 0; i < depth; ++i) json += "]}";
    return R"({"objects": [)" + json + "]}";
  };
  std::string error;
  ASSERT_TRUE(engine.Scenes().LoadNow(dir.Write("deep.json", chain(40)), &error)) << error;
  std::string leaf = "N";
  // One N is already there, so 39 more make the 40 levels of the chain.
  for (int i = 1; i < 40; ++i) leaf += "/N";
  EXPECT_NE(engine.Scenes().Active()->FindByPath(leaf + "/Leaf"), nullptr);

  // 600 levels are past the limit of 512 that the message names.
  EXPECT_FALSE(engine.Scenes().LoadNow(dir.Write("hostile.json", chain(600)), &error));
  EXPECT_NE(error.find("objects nest more than 512 deep"), std::string::npos) << error.substr(0, 200);
}

TEST_F(SceneManagerTest, ReferencesResolveByPathAcrossTheFileAndRelativeToTheObject) {
  // The three references use different forms but all mean C: "B/C" is a path from the top, "." is
  // the object itself, and "../C" goes from D up to B and down again. A comes before B in the
  // file, so references can be resolved only after the later objects exist.
  std::string file = dir.Write("refs.json", R"({"objects": [
    {"name": "A", "components": [{"type": "Spy", "label": "A", "other": "B/C"}]},
    {"name": "B", "children": [{"name": "C", "components": [{"type": "Spy", "label": "C", "other": "."}]},
                               {"name": "D", "components": [{"type": "Spy", "label": "D", "other": "../C"}]}]}]})");
  ASSERT_TRUE(engine.Scenes().LoadNow(file));
  Scene* s = engine.Scenes().Active();
  GameObject* c = s->FindByPath("B/C");
  EXPECT_EQ(s->FindByPath("A")->GetComponent<Spy>()->other.Get(), c);
  EXPECT_EQ(c->GetComponent<Spy>()->other.Get(), c);
  EXPECT_EQ(s->FindByPath("B/D")->GetComponent<Spy>()->other.Get(), c);
}

}  // namespace

namespace {

TEST_F(EngineTest, PrefabInstancesTakeTheirOverridesAndResolveReferencesInsideTheInstance) {
  TempDir assets;
  // In "@/Dust" the @ stands for the root of the instance, so each hammer's Head must find the
  // Dust of its own hammer.
  assets.Write("prefabs/hammer.json", R"({"name": "Hammer", "children": [
      {"name": "Head", "components": [{"type": "Spy", "label": "head", "other": "@/Dust"}]},
      {"name": "Dust", "active": false}]})");
  std::string previous = eng::App::AssetsDir();
  eng::App::SetAssetsDir(assets.Path());
  // Override keys are paths below the instance's root. Inside them "Spy.label" names a component
  // and its field, while "active" is a key of the object itself. H1 has no overrides and shows
  // that the prefab's values are still intact.
  std::string scene = assets.Write("s.json", R"({"objects": [
      {"prefab": "hammer", "name": "H1", "position": [1, 2, 3]},
      {"prefab": "hammer", "name": "H2", "overrides": {"Head": {"Spy.label": "second"}, "Dust": {"active": true}}}]})");
  std::string error;
  // The result is kept and asserted only after the assets folder is back, so a failed load cannot
  // leave the next test with a deleted folder.
  bool ok = engine.Scenes().LoadNow(scene, &error);
  eng::App::SetAssetsDir(previous);
  ASSERT_TRUE(ok) << error;
  Scene* s = engine.Scenes().Active();
  auto* head1 = s->FindByPath("H1/Head")->GetComponent<Spy>();
  auto* head2 = s->FindByPath("H2/Head")->GetComponent<Spy>();
  EXPECT_EQ(head1->label, "head");
  EXPECT_EQ(head2->label, "second");
  EXPECT_EQ(head1->other.Get(), s->FindByPath("H1/Dust")) << "'@/' is relative to the own instance";
  EXPECT_EQ(head2->other.Get(), s->FindByPath("H2/Dust"));
  // Only H2 switches Dust on; in H1 it stays off, as the prefab file has it.
  EXPECT_FALSE(s->FindByPath("H1/Dust")->ActiveSelf());
  EXPECT_TRUE(s->FindByPath("H2/Dust")->ActiveSelf());
  EXPECT_EQ(s->FindByPath("H1")->transform().Position(), glm::vec3(1, 2, 3));
}

// A prefab file is read once per load and shared by its instances: what one instance
// changes (overrides, its own keys and lists) must reach none of the others, wherever they
// stand (top level, children, inside another prefab).
TEST_F(EngineTest, InstancesOfOnePrefabAreIndependentWhereverTheyStand) {
  TempDir assets;
  assets.Write("prefabs/post.json", R"({"name": "Post", "children": [
      {"name": "Top", "components": [{"type": "Spy", "label": "plain"}]}]})");
  // L carries an override inside the prefab file while R has none, so every use of this pair shows
  // a changed and an unchanged post side by side.
  assets.Write("prefabs/pair.json", R"({"name": "Pair", "children": [
      {"prefab": "post", "name": "L", "overrides": {"Top": {"Spy.label": "left"}}},
      {"prefab": "post", "name": "R"}]})");
  std::string previous = eng::App::AssetsDir();
  eng::App::SetAssetsDir(assets.Path());
  // P1 comes first and changes the most: a label, the active flag and an extra child. The posts
  // after it would show a leak, and P3 stands last to catch one from any instance before it. P2
  // gives an empty component list, and Pair2 reaches through the pair into its nested post by the
  // path "R/Top".
  std::string scene = assets.Write("s.json", R"({"objects": [
      {"prefab": "post", "name": "P1", "overrides": {"Top": {"Spy.label": "first", "active": false}},
       "children": [{"name": "Extra"}]},
      {"name": "Holder", "children": [{"prefab": "pair"}, {"prefab": "post", "name": "P2", "components": []}]},
      {"prefab": "pair", "name": "Pair2", "overrides": {"R/Top": {"Spy.label": "right"}}},
      {"prefab": "post", "name": "P3"}]})");
  std::string error;
  bool ok = engine.Scenes().LoadNow(scene, &error);
  eng::App::SetAssetsDir(previous);
  ASSERT_TRUE(ok) << error;
  Scene* s = engine.Scenes().Active();
  // Returns a text with the path instead of following a null pointer, so a missing object or Spy
  // shows up as a readable mismatch.
  auto label = [s](const std::string& path) {
    GameObject* o = s->FindByPath(path);
    return o && o->GetComponent<Spy>() ? o->GetComponent<Spy>()->label : "(none at " + path + ")";
  };
  EXPECT_EQ(label("P1/Top"), "first");
  EXPECT_FALSE(s->FindByPath("P1/Top")->ActiveSelf());
  EXPECT_NE(s->FindByPath("P1/Extra"), nullptr);
  EXPECT_EQ(label("Holder/Pair/L/Top"), "left");
  EXPECT_EQ(label("Holder/Pair/R/Top"), "plain");
  EXPECT_EQ(label("Holder/P2/Top"), "plain");
  // The left label comes from the override in the pair's own file and must survive the scene's
  // override of its neighbour R.
  EXPECT_EQ(label("Pair2/L/Top"), "left");
  EXPECT_EQ(label("Pair2/R/Top"), "right");
  EXPECT_EQ(label("P3/Top"), "plain");
  // These posts must not have picked up the inactive Top or the Extra child that P1 asked for.
  for (const char* path : {"Holder/P2", "P3", "Pair2/R"}) {
    EXPECT_TRUE(s->FindByPath(std::string(path) + "/Top")->ActiveSelf()) << path;
    EXPECT_EQ(s->FindByPath(std::string(path) + "/Extra"), nullptr) << path;
  }
}

// A prefab's objects are expanded once; overrides that give one of them something more to
// expand (a prefab, children, overrides of its own) still take effect as they always did
// from two prefabs down, where the walk over the outer prefab reaches them.
TEST_F(EngineTest, OverridesThatAddWorkInsideAPrefabAreStillExpanded) {
  TempDir assets;
  assets.Write("prefabs/leaf.json", R"({"name": "Leaf", "components": [{"type": "Spy", "label": "leaf"}]})");
  // Slot is an empty object that the outer prefab's overrides fill in different ways.
  assets.Write("prefabs/inner.json", R"({"name": "Inner", "children": [{"name": "Slot"}]})");
  // In A the Slot itself becomes an instance of the leaf and keeps its name, so the Spy sits at
  // Outer/A/Slot. In B the Slot gets a child list whose entry is a leaf, so the Spy sits one level
  // lower at Outer/B/Slot/L. C has no override.
  assets.Write("prefabs/outer.json", R"({"name": "Outer", "children": [
      {"prefab": "inner", "name": "A", "overrides": {"Slot": {"prefab": "leaf"}}},
      {"prefab": "inner", "name": "B", "overrides": {"Slot": {"children": [{"prefab": "leaf", "name": "L"}]}}},
      {"prefab": "inner", "name": "C"}]})");
  std::string previous = eng::App::AssetsDir();
  eng::App::SetAssetsDir(assets.Path());
  std::string scene = assets.Write("s.json", R"({"objects": [{"prefab": "outer"}]})");
  std::string error;
  bool ok = engine.Scenes().LoadNow(scene, &error);
  eng::App::SetAssetsDir(previous);
  ASSERT_TRUE(ok) << error;
  Scene* s = engine.Scenes().Active();
  // Asserted step by step because the label check follows both pointers.
  ASSERT_NE(s->FindByPath("Outer/A/Slot"), nullptr);
  ASSERT_NE(s->FindByPath("Outer/A/Slot")->GetComponent<Spy>(), nullptr);
  EXPECT_EQ(s->FindByPath("Outer/A/Slot")->GetComponent<Spy>()->label, "leaf");
  ASSERT_NE(s->FindByPath("Outer/B/Slot/L"), nullptr);
  EXPECT_NE(s->FindByPath("Outer/B/Slot/L")->GetComponent<Spy>(), nullptr);
  // C's Slot stays empty, so the overrides of A and B have not changed the shared inner prefab.
  EXPECT_EQ(s->FindByPath("Outer/C/Slot")->GetComponent<Spy>(), nullptr);
}

// Generated prefabs (the levels, the cars) live in subfolders, carry a "generated" mark
// at their top and may themselves be an instance of another prefab with more components.
TEST_F(EngineTest, GeneratedPrefabsInSubfoldersLoadAndTheirMarkIsIgnored) {
  TempDir assets;
  assets.Write("prefabs/look.json", R"({"generated": "tool", "name": "Look", "children": [{"name": "Body"}]})");
  // The root is an instance of the look prefab and adds a component to it. That component refers
  // to Body, which only the look prefab defines, by a path relative to its own object.
  assets.Write("prefabs/cars/car_1.json", R"({"generated": "tool", "prefab": "look", "name": "Car1",
      "active": false, "components": [{"type": "Spy", "label": "car", "other": "./Body"}]})");
  std::string previous = eng::App::AssetsDir();
  eng::App::SetAssetsDir(assets.Path());
  // This prefab is named by its path from the assets folder, without the extension, unlike the
  // bare names in the other tests.
  std::string scene = assets.Write("s.json", R"({"objects": [{"name": "Cars", "children": [
      {"prefab": "prefabs/cars/car_1", "name": "Car1"}]}]})");
  std::string error;
  bool ok = engine.Scenes().LoadNow(scene, &error);
  eng::App::SetAssetsDir(previous);
  ASSERT_TRUE(ok) << error;
  GameObject* car = engine.Scenes().Active()->FindByPath("Cars/Car1");
  ASSERT_NE(car, nullptr);
  // The scene entry does not mention the active flag, so the false in the car's own file holds.
  EXPECT_FALSE(car->ActiveSelf());
  EXPECT_EQ(car->GetComponent<Spy>()->other.Get(), engine.Scenes().Active()->FindByPath("Cars/Car1/Body"));

  // The mark belongs to a file's top: on an object of a scene it is still an unknown key.
  std::string marked = assets.Write("m.json", R"({"objects": [{"name": "A", "generated": "x"}]})");
  // The assets folder is already switched back here, which does no harm because this scene names
  // no prefab.
  EXPECT_FALSE(engine.Scenes().LoadNow(marked, &error));
  EXPECT_NE(error.find("unknown key 'generated'"), std::string::npos) << error;
}

}  // namespace
