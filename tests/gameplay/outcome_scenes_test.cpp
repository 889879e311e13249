// The outcome scenes as shipped: they load, and their buttons reach the screen's operations.

#include <map>

#include "gameplay_fixture.h"
#include "platform/engine/app.h"
#include "platform/ui/button.h"

namespace {

// Loads the real scene files instead of building objects in code, so a renamed object or method in
// the data shows up here.
class OutcomeScenesTest : public GameplayTest {
 protected:
  OutcomeScenesTest() {
    std::string error;
    // Scenes are requested by name, so the build list has to be read first.
    EXPECT_TRUE(engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) << error;
  }
  void Load(const std::string& scene) {
    std::string error;
    // A failed ASSERT leaves Load() but not the calling test, which would go on with whatever
    // scene is active.
    ASSERT_TRUE(engine.Scenes().LoadNow(scene, &error)) << error;
    engine.StepFrames(1);
  }
  /// Button path -> "Component.Method" of its first bound call.
  std::string Binding(const std::string& path) {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath(path);
    // Each failure is returned as text that names the path. The comparison in the test then prints
    // what is wrong instead of following a null pointer.
    if (!o) return "missing " + path;
    auto* b = o->GetComponent<eng::Button>();
    if (!b || b->onClick.empty()) return "unbound " + path;
    if (!b->IsPressable()) return "not pressable " + path;
    return b->onClick[0].component + "." + b->onClick[0].method;
  }
};

TEST_F(OutcomeScenesTest, LevelFailButtonsReachTheScreen) {
  Load("LevelFail");
  EXPECT_EQ(Binding("Canvas/HomeBtn"), "LevelFail.HomeBtnClicked");
  EXPECT_EQ(Binding("Canvas/RetryBtn"), "LevelFail.RetryBtnClicked");
}

TEST_F(OutcomeScenesTest, LevelCompleteButtonsReachTheScreen) {
  Load("LevelComplete");
  // The message is logged by the screen as it opens, so it shows that the component in the file
  // was created and ran.
  EXPECT_TRUE(log.Contains("Level complete"));
  EXPECT_EQ(Binding("Canvas/NextBtn"), "LevelComplete.NextBtnClicked");
  EXPECT_EQ(Binding("Canvas/RateBtn"), "LevelComplete.RateBtnClicked");
  EXPECT_EQ(Binding("Canvas/MoreGamesBtn"), "LevelComplete.MoreGames");
  EXPECT_EQ(Binding("Canvas/NewGameBtn"), "LevelComplete.NewGameLink");
}

}  // namespace
