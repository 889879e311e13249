// Scene files built on another scene file: the base's objects come first, then the
// file's own; a base that is not a scene next to it fails the load with the reason.

#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

using namespace enginetest;

namespace {

// Writes a chain of three scenes: OnVariant builds on Variant, which builds on Big. C in Variant
// refers to B, which exists only in Big, so the reference resolves only once both files' objects
// are together.
class SceneBaseTest : public EngineTest {
 protected:
  SceneBaseTest() {
    dir.Write("Big.json", R"({"objects": [{"name": "A", "components": [{"type": "Spy", "label": "A"}]},
                                          {"name": "B"}]})");
    dir.Write("Variant.json", R"({"base": "Big", "objects": [
        {"name": "C", "components": [{"type": "Spy", "label": "C", "other": "B"}]}]})");
    dir.Write("OnVariant.json", R"({"base": "Variant", "objects": []})");
    // Lets the tests load the scenes by name from the temporary folder.
    engine.Scenes().SetBuildList({"Big", "Variant", "OnVariant"}, dir.Path());
  }
  TempDir dir;
};

TEST_F(SceneBaseTest, AVariantHoldsTheBaseObjectsThenItsOwnAndReferencesReachAcross) {
  // OnVariant adds no objects of its own, so both scenes must give the same journal; the second
  // also shows that a base may have a base.
  for (const char* scene : {"Variant", "OnVariant"}) {
    Journal().clear();
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadNow(scene, &error)) << error;
    engine.StepFrames(1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), scene);
    // Matches texts that begin with "OnD", which drops OnDisable and OnDestroy but keeps OnEnable.
    std::erase_if(Journal(), [](const std::string& j) { return j.rfind("OnD", 0) == 0; });  // the last scene's end
    std::vector<std::string> expected = {"Awake A", "OnEnable A", "Awake C", "OnEnable C", "Start A", "Start C"};
    EXPECT_EQ(Journal(), expected) << scene;
    eng::GameObject* c = engine.Scenes().Active()->FindByPath("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Spy>()->other->Name(), "B");
  }
}

TEST_F(SceneBaseTest, ABaseThatIsNoSceneNextToTheFileFailsTheLoad) {
  struct Case {
    const char* doc;
    const char* reason;
  } cases[] = {
      {R"({"base": 3, "objects": []})", "'base' must be the name of a scene file"},
      {R"({"base": "Missing", "objects": []})", "base scene"},
      {R"({"base": "../Big", "objects": []})", "must be a scene name in the same folder"},
      {R"({"base": "Loop", "objects": []})", "more than 4 deep"},
      {R"({"base": "Big", "objects": {}})", "needs an \"objects\" list"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file. Its name matters for the case with base "Loop": the
    // scene is then its own base, and the depth limit ends the chain.
    std::string file = dir.Write("Loop.json", c.doc);
    std::string error;
    EXPECT_FALSE(engine.Scenes().LoadNow(file, &error)) << c.doc;
    // A part of the message is enough, as the rest depends on the temporary path.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.doc << ": " << error;
  }
}

}  // namespace
