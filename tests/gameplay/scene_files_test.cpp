// The level and outcome scenes as shipped: they load, hold their pieces, and their buttons
// reach the screens' operations.

#include <map>

#include "gameplay/camera_effects.h"
#include "gameplay/camera_shake.h"
#include "gameplay/car_handler.h"
#include "gameplay/game_manager.h"
#include "gameplay/hammer_handler.h"
#include "gameplay/level_details.h"
#include "gameplay/pingpong.h"
#include "gameplay/platform_mover.h"
#include "gameplay/platoform_stopped.h"
#include "gameplay/pre_fail.h"
#include "gameplay/random_anim_enabler.h"
#include "gameplay/save_point_handler.h"
#include "gameplay/ui_handler.h"
#include "gameplay_fixture.h"
#include "platform/engine/app.h"
#include "platform/ui/button.h"

namespace {

// Checks the shipped scene data against the code: the pieces the code relies on are present, and
// the buttons are bound to methods under their exact names.
class SceneFilesTest : public GameplayTest {
 protected:
  SceneFilesTest() {
    std::string error;
    // A list that can't be read is reported here with its error text, before any scene is loaded
    // from it.
    EXPECT_TRUE(engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) << error;
  }
  void Load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadNow(scene, &error)) << error;
    // Gives the loaded components one frame to start before the test looks at them.
    engine.StepFrames(1);
  }
  /// Button path -> "Component.Method" of its first bound call.
  std::string Binding(const std::string& path) {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath(path);
    // The problem comes back as text in place of the binding, so a failed comparison names the
    // path and the reason.
    if (!o) return "missing " + path;
    auto* b = o->GetComponent<eng::Button>();
    if (!b || b->onClick.empty()) return "unbound " + path;
    if (!b->IsPressable()) return "not pressable " + path;
    // Looks at the first bound call only. Further calls on the same button are not compared.
    return b->onClick[0].component + "." + b->onClick[0].method;
  }
  template <class T>
  int CountOf() {
    int n = 0;
    // Adds up components, not objects, so an object carrying two of a kind counts twice.
    engine.Scenes().Active()->ForEachObject([&](eng::GameObject& o) { n += static_cast<int>(o.GetComponents<T>().size()); });
    return n;
  }
  int Named(const std::string& name) {
    int n = 0;
    // The comparison is a bool and adds 0 or 1. The name must match in full.
    engine.Scenes().Active()->ForEachObject([&](eng::GameObject& o) { n += o.Name() == name; });
    return n;
  }
  int Tagged(const std::string& tag) {
    int n = 0;
    engine.Scenes().Active()->ForEachObject([&](eng::GameObject& o) { n += o.CompareTag(tag); });
    return n;
  }
};

TEST_F(SceneFilesTest, GameSceneHoldsAtLeastOneOfEverything) {
  // Set before the load, because the manager picks its car and level as the scene starts. Car 1 is
  // then expected to be "Car1" below.
  GameEnums::iselectedLevel = 1;
  GameEnums::iselectedCar = 1;
  Load("GameScene");
  // An exact count where the scene must hold a single one, such as the manager, and a lower bound
  // where a level may hold more.
  EXPECT_EQ(CountOf<GameManager>(), 1);
  EXPECT_EQ(CountOf<UIHandler>(), 1);
  EXPECT_EQ(CountOf<SavePointHandler>(), 1);
  EXPECT_EQ(CountOf<CarHandler>(), 5);  // the five cars of the showroom
  EXPECT_GE(CountOf<LevelDetails>(), 1);
  EXPECT_GE(CountOf<PlatformMover>(), 1);
  EXPECT_GE(CountOf<PlatoformStopped>(), 1);
  EXPECT_GE(CountOf<HammerHandler>(), 2);
  EXPECT_GE(CountOf<RandomAnimEnabler>(), 1);
  EXPECT_GE(CountOf<Pingpong>(), 1);
  EXPECT_GE(CountOf<CameraEffects>(), 1);
  EXPECT_EQ(CountOf<CameraShake>(), 1);
  EXPECT_EQ(CountOf<PreFail>(), 1);
  // The finish and the fall zone are looked up by name, the save points and the shake stretch by
  // tag, the same way as the level fixture sets them up.
  EXPECT_GE(Named("LevelCompleteCollider"), 1);
  EXPECT_GE(Named("LevelFailCollider"), 1);
  // At least two, so that a later save point can replace an earlier one.
  EXPECT_GE(Tagged("SavePoint"), 2);
  EXPECT_GE(Tagged("ShakeCamera"), 1);
  EXPECT_GE(Tagged("StopShakeCamera"), 1);
  GameManager* manager = GameManager::_instance.Get();
  // The lines below use the pointer, so the test has to stop here if the manager did not register
  // itself.
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->myPlayer->Name(), "Car1");
  EXPECT_TRUE(manager->mainCamera);
  // The skies and the colours run parallel to the levels, one entry each. A level added to the
  // scene needs an entry in both lists.
  EXPECT_EQ(manager->skyBoxMaterials.size(), manager->myLevels.size());
  EXPECT_EQ(manager->skyboxColor.size(), manager->myLevels.size());
  EXPECT_FALSE(log.Contains("GameScene:"));  // no start-up error
  // The pre-fail page's buttons are pressable once the page is shown.
  UIHandler::instance->preLevelFailPage->SetActive(true);
  // These paths start at "UI" and not at "Canvas" as in the outcome scenes, because the page
  // belongs to the level's own interface.
  EXPECT_EQ(Binding("UI/PreFailPage/ResetBtn"), "PreFail.ResetBtnClick");
  EXPECT_EQ(Binding("UI/PreFailPage/ExitBtn"), "PreFail.ExitClick");
}

TEST_F(SceneFilesTest, LevelFailButtonsReachTheScreen) {
  Load("LevelFail");
  EXPECT_EQ(Binding("Canvas/HomeBtn"), "LevelFail.HomeBtnClicked");
  EXPECT_EQ(Binding("Canvas/RetryBtn"), "LevelFail.RetryBtnClicked");
}

TEST_F(SceneFilesTest, LevelCompleteButtonsReachTheScreen) {
  Load("LevelComplete");
  // Logged by the screen when it opens, which shows that the scene file holds a working component
  // as well as the buttons.
  EXPECT_TRUE(log.Contains("Level complete"));
  EXPECT_EQ(Binding("Canvas/NextBtn"), "LevelComplete.NextBtnClicked");
  EXPECT_EQ(Binding("Canvas/RateBtn"), "LevelComplete.RateBtnClicked");
  EXPECT_EQ(Binding("Canvas/MoreGamesBtn"), "LevelComplete.MoreGames");
  EXPECT_EQ(Binding("Canvas/NewGameBtn"), "LevelComplete.NewGameLink");
}

}  // namespace
