// The menu, showroom and level-grid scenes as the game ships them, driven through their
// buttons the way a player presses them.

#include "frontend/camera_handler.h"
#include "frontend/level_selection.h"
#include "frontend/level_video_manager.h"
#include "frontend/menu_scene.h"
#include "frontend_fixture.h"
#include "platform/engine/transform.h"
#include "platform/ui/ui_system.h"

namespace {

// Works on the scenes of the game build, so the paths used below must match the object names in
// those scenes. Input goes through Button::Press, which respects hidden and locked buttons, where
// a direct call to the handler would not.
class SceneFilesTest : public FrontendTest {
 protected:
  SceneFilesTest() { UseGameBuild(); }

  // Searches the active scene at the time of the call, so a path gives the new object after a
  // reload. A missing object fails the test but still returns null, which Press and Shown turn
  // into false.
  eng::GameObject* Find(const std::string& path) {
    eng::GameObject* o = engine.Scenes().ActiveOrEmpty().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  /// Presses the button at path as a click would; false when it is hidden or locked.
  bool Press(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->GetComponent<eng::Button>()->Press();
  }
  // Looks at the whole parent chain: a button on a hidden page does not count as shown, even if
  // its own flag is on.
  bool Shown(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
};

TEST_F(SceneFilesTest, EveryFrontEndSceneLoads) {
  for (const char* scene : {"MenuScene", "CarSelection", "LevelSelection"}) {
    Open(scene);
    EXPECT_EQ(ActiveScene(), scene);
  }
  // Counts loads that failed on the way, which the scene names compared above might not reveal.
  EXPECT_EQ(engine.Scenes().FailedLoads(), 0);
}

TEST_F(SceneFilesTest, MenuPagesAndSoundSwitch) {
  Open("MenuScene");
  EXPECT_TRUE(Shown("Canvas/MenuPage"));
  EXPECT_FALSE(Shown("Canvas/SettingsPage"));
  EXPECT_EQ(Stored(GameEnums::watchVideoCar), 10);
  EXPECT_EQ(eng::UiSystem::Get().Focused(), Find("Canvas/MenuPage/PlayBtn")->GetComponent<eng::Button>())
      << "keyboard players start on Play";

  // The pages swap within the press itself, as the way back below is checked without a frame in
  // between. Only the change of scene after Play needs one.
  ASSERT_TRUE(Press("Canvas/MenuPage/SettingsBtn"));
  engine.StepFrames(1);
  EXPECT_TRUE(Shown("Canvas/SettingsPage"));
  EXPECT_FALSE(Shown("Canvas/MenuPage"));
  ASSERT_TRUE(Press("Canvas/SettingsPage/SoundBtn"));
  EXPECT_EQ(eng::Audio::Volume(), 0.0f);
  ASSERT_TRUE(Press("Canvas/SettingsPage/BackBtn"));
  EXPECT_TRUE(Shown("Canvas/MenuPage"));
  ASSERT_TRUE(Press("Canvas/MenuPage/PlayBtn"));
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "CarSelection");
}

TEST_F(SceneFilesTest, ShowroomStepsThroughFiveCarsAndSelects) {
  // The defaults unlock one car, so cars 2 to 5 must offer the video button in place of Select.
  MenuScene::WriteFirstRunDefaults();
  Open("CarSelection");
  CameraHandler* h = CameraHandler::_instance.Get();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->CarCount(), 5);
  EXPECT_EQ(Find("Canvas/VideoBtn/Counter/Count")->GetComponent<eng::Text>()->text, "10");
  EXPECT_FALSE(Shown("Canvas/PreviousBtn"));
  // The height is noted before the first move, as the loop requires the camera to keep it from car
  // to car.
  const float cameraY = Find("ShowroomCamera")->transform().Position().y;

  for (int k = 2; k <= 5; ++k) {
    ASSERT_TRUE(Press("Canvas/NextBtn")) << k;
    // Positions are compared only after 1.05 s, by which time the camera and the ring must be
    // within 0.01 of the car's place.
    engine.StepSeconds(1.05f);
    EXPECT_EQ(h->carIndex, k);
    EXPECT_TRUE(Shown("Canvas/VideoBtn")) << "locked car " << k;
    EXPECT_FALSE(Shown("Canvas/SelectBtn"));
    // The camera stands in front of the car in view, and the stepper's ring under it.
    const glm::vec3 cam = Find("ShowroomCamera")->transform().Position();
    const glm::vec3 car = Find(eng::Str("Cars/Car", k))->transform().Position();
    EXPECT_NEAR(cam.x, car.x, 1e-2f);
    EXPECT_FLOAT_EQ(cam.y, cameraY);
    EXPECT_LT(cam.z, car.z);
    const glm::vec3 ring = Find("Spotlight")->transform().Position();
    EXPECT_NEAR(ring.x, car.x, 1e-2f);
    EXPECT_NEAR(ring.z, car.z, 1e-2f);
  }
  EXPECT_FALSE(Shown("Canvas/NextBtn"));
  EXPECT_FALSE(Press("Canvas/SelectBtn")) << "hidden on a locked car";
  // Four presses lead from car 5 back to car 1. No time passes between them, so a press has to
  // count even though the move started by the one before has had no time to run.
  for (int k = 4; k >= 1; --k) ASSERT_TRUE(Press("Canvas/PreviousBtn")) << k;
  EXPECT_FALSE(Shown("Canvas/PreviousBtn"));
  EXPECT_TRUE(Shown("Canvas/SelectBtn"));
  ASSERT_TRUE(Press("Canvas/SelectBtn"));
  engine.StepFrames(1);
  EXPECT_EQ(GameEnums::iselectedCar, 1);
  EXPECT_EQ(ActiveScene(), "LevelSelection");
}

// With progress 3, levels 1 to 3 are pressable and labelled, and levels 4 to 10 show the lock.
// Pressing level 4 returns false, so the choice that is recorded comes from level 3.
TEST_F(SceneFilesTest, LevelGridLooksAndChoices) {
  MenuScene::WriteFirstRunDefaults();
  eng::Settings::SetInt(GameEnums::isLevelUnlocked, 3);
  Open("LevelSelection");
  for (int k = 1; k <= 10; ++k) {
    const std::string path = eng::Str("Canvas/Grid/Level", k);
    const bool open = k <= 3;
    EXPECT_EQ(Find(path)->GetComponent<eng::Button>()->IsPressable(), open) << k;
    EXPECT_EQ(Find(path + "/Label")->GetComponent<eng::Text>()->Enabled(), open) << k;
    EXPECT_EQ(Shown(path + "/Lock"), !open) << k;
  }
  EXPECT_FALSE(Shown("Canvas/NewGameHolder"));
  EXPECT_TRUE(Shown("Canvas/VideoBtn"));
  EXPECT_EQ(Find("Canvas/VideoBtn/Counter/Count")->GetComponent<eng::Text>()->text, "10");
  EXPECT_FALSE(Press("Canvas/Grid/Level4"));
  ASSERT_TRUE(Press("Canvas/Grid/Level3"));
  EXPECT_TRUE(log.Contains("loading level3"));
  EXPECT_EQ(GameEnums::iselectedLevel, 3);
}

// One video takes the stored count from 1 to 0, which sets progress to 10 and reopens the scene
// after a second. The 1.1 s step passes that wait, so the lookups below find the buttons of the
// reopened grid.
TEST_F(SceneFilesTest, LastLevelVideoReopensTheGridWithEveryLevel) {
  MenuScene::WriteFirstRunDefaults();
  eng::Settings::SetInt(GameEnums::watchVideoLS, 1);
  Open("LevelSelection");
  LevelVideoManager::_instance->WatchVideoSuccessLevels();
  engine.StepSeconds(1.1f);
  for (int k = 1; k <= 10; ++k)
    EXPECT_TRUE(Find(eng::Str("Canvas/Grid/Level", k))->GetComponent<eng::Button>()->IsPressable()) << k;
  EXPECT_TRUE(Shown("Canvas/NewGameHolder"));
  EXPECT_FALSE(Shown("Canvas/VideoBtn"));
}

}  // namespace
