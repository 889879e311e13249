// The level start, the five trigger checks, the respawn and the save-point text.

#include "level_scene_fixture.h"
#include "platform/render/render_settings.h"

namespace {

using LevelRunTest = LevelSceneTest;

// A quaternion and its negative describe the same turn, so the dot product may be 1 or -1. Taking
// the absolute value accepts both.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(LevelRunTest, StartActivatesTheChosenCarAndLevelAndPlacesTheCar) {
  // Cars and levels are numbered from one, while the lists start at zero: car 2 is cars[1].
  StartLevel(2, 1);
  EXPECT_EQ(GameManager::_instance.Get(), manager);
  EXPECT_FALSE(cars[0]->ActiveSelf());
  EXPECT_TRUE(cars[1]->ActiveSelf());
  EXPECT_EQ(Player(), cars[1]);
  EXPECT_TRUE(level->ActiveSelf());
  EXPECT_EQ(LevelDetails::Instance(), level->GetComponent<LevelDetails>());
  EXPECT_EQ(Player()->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  ExpectSameRotation(Player()->transform().Rotation(), start->transform().Rotation());
  EXPECT_TRUE(eng::RenderSettings::Fog());
  EXPECT_EQ(eng::RenderSettings::Skybox().name, "dusk");
  eng::Color ambient = eng::RenderSettings::AmbientSkyColor();
  EXPECT_FLOAT_EQ(ambient.r, 1.0f);
  EXPECT_FLOAT_EQ(ambient.g, 0.0f);
  // The fixture's colour holds bytes from 0 to 255, and the blue part is 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(ambient.b, 0.2f);
}

struct Choice {
  int car, level;
};
// Runs the same test body once for each pair of numbers that the fixture's lists can't serve.
class UnusableChoiceTest : public LevelSceneTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(UnusableChoiceTest, LogsAnErrorAndPlaysNumberOne) {
  StartLevel(GetParam().car, GetParam().level);
  EXPECT_EQ(Player(), cars[0]);
  EXPECT_TRUE(level->ActiveSelf());
  // The replacement is written back to the shared number, so later readers see level 1 as well.
  EXPECT_EQ(GameEnums::iselectedLevel, 1);
  EXPECT_EQ(Player()->transform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
  bool logged = false;
  for (auto& e : log.Entries()) logged = logged || e.level == eng::LogLevel::Error;
  EXPECT_TRUE(logged);
}

// With two cars and one level, 0 lies below both lists, car 3 is one past the cars and level 2 one
// past the levels. The middle two pairs have one bad number each, the outer two have both bad.
INSTANTIATE_TEST_SUITE_P(OutsideTheLists, UnusableChoiceTest,
                         ::testing::Values(Choice{0, 0}, Choice{3, 1}, Choice{1, 2}, Choice{99, 99}));

TEST_F(LevelRunTest, PageHookGetsInGameWithTheLevelNumber) {
  std::vector<std::pair<int, int>> calls;
  // Connected before the start, because the call is made while the level starts.
  PageHook::Connect([&](int page, int n) { calls.emplace_back(page, n); });
  SharedSelection::SetLevelNumber(1);
  StartLevel(1, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(3, 1));
}

TEST_F(LevelRunTest, FallBeforeAnySavePointOpensLevelFailHalfASecondLater) {
  StartLevel(1, 1);
  Enter(fall);
  EXPECT_FALSE(preFailPage->ActiveSelf());
  // 0.45 and then 0.55 seconds after the fall lie on either side of the half second.
  engine.StepSeconds(0.45);
  EXPECT_NE(ActiveScene(), "LevelFail");
  engine.StepSeconds(0.1);
  EXPECT_EQ(ActiveScene(), "LevelFail");
}

TEST_F(LevelRunTest, FallAfterASavePointShowsThePreFailPageAtOnceAndLoadsNothing) {
  StartLevel(1, 1);
  // The save point decides which way the fall goes: with one stored, the page is shown and no
  // scene change is scheduled.
  Enter(save1);
  Enter(fall);
  EXPECT_TRUE(preFailPage->ActiveSelf());
  EXPECT_FALSE(Player()->GetComponent<CarHandler>()->IsCallPending("LoadLevelFailScene"));
  std::string scene = ActiveScene();
  // Long enough for a half-second call to have fired, had one been scheduled.
  engine.StepSeconds(2.0);
  EXPECT_EQ(ActiveScene(), scene);
}

TEST_F(LevelRunTest, FinishThenFallWithinHalfASecondStillEndsInLevelComplete) {
  StartLevel(1, 1);
  Enter(save1);
  Enter(finish);
  // The fall comes 0.2 seconds after the finish, and the last check 0.6 seconds after it. The page
  // appears, but the scheduled load of LevelComplete is not cancelled.
  engine.StepSeconds(0.2);
  Enter(fall);
  EXPECT_TRUE(preFailPage->ActiveSelf());
  engine.StepSeconds(0.4);
  EXPECT_EQ(ActiveScene(), "LevelComplete");
}

TEST_F(LevelRunTest, ASavePointIsKeptSwitchedOffAndShowsTheTextForThreeSeconds) {
  StartLevel(1, 1);
  EXPECT_FALSE(savepointTxt->ActiveSelf());  // hidden by the UI handler when created
  Enter(save1);
  EXPECT_EQ(SavePointHandler::instance->currentSavePoint.Get(), save1);
  EXPECT_FALSE(save1->GetComponent<eng::BoxCollider>()->Enabled());
  EXPECT_TRUE(savepointTxt->ActiveSelf());
  // The checks at 2.9 and 3.1 seconds bracket the three-second display.
  engine.StepSeconds(2.9);
  EXPECT_TRUE(savepointTxt->ActiveSelf());
  engine.StepSeconds(0.2);
  EXPECT_FALSE(savepointTxt->ActiveSelf());
}

TEST_F(LevelRunTest, ThePhysicsReportsASavePointOnlyTheFirstTime) {
  StartLevel(1, 1);
  // Moved well away from save1, so that a visit to one volume can't touch the other.
  save2->transform().SetPosition({-30.0f, 3.0f, 60.0f});
  // Here the entry comes from the physics and not from Enter(). The car is put inside the volume
  // for three frames and then far outside for three, so each visit is a separate entry.
  auto visit = [&](eng::GameObject* volume) {
    Player()->transform().SetPosition(volume->transform().Position());
    engine.StepFrames(3);
    Player()->transform().SetPosition({0.0f, 50.0f, -50.0f});
    engine.StepFrames(3);
  };
  visit(save1);
  EXPECT_EQ(SavePointHandler::instance->currentSavePoint.Get(), save1);
  visit(save2);
  EXPECT_EQ(SavePointHandler::instance->currentSavePoint.Get(), save2);
  visit(save1);  // switched off: passing it again changes nothing
  EXPECT_EQ(SavePointHandler::instance->currentSavePoint.Get(), save2);
}

TEST_F(LevelRunTest, ASecondSavePointWithinThreeSecondsIsHiddenByTheFirstHide) {
  StartLevel(1, 1);
  Enter(save1);
  engine.StepSeconds(2.0);
  Enter(save2);
  EXPECT_EQ(SavePointHandler::instance->currentSavePoint.Get(), save2);
  // This is 3.1 seconds after the first save point but 1.1 after the second. The hide scheduled by
  // the first still runs and takes the second one's text with it.
  engine.StepSeconds(1.1);
  EXPECT_FALSE(savepointTxt->ActiveSelf());
}

TEST_F(LevelRunTest, RespawnStandsTwoUnitsUpTurnedAsTheSavePointAndFreezesOneSecond) {
  StartLevel(1, 1);
  Enter(save1);
  Enter(fall);
  // Far from the save point, so the position check below can pass only if the respawn moves the
  // car.
  Player()->transform().SetPosition({50.0f, -30.0f, 8.0f});
  manager->RespawnPlayerToSavePoint();
  EXPECT_FALSE(preFailPage->ActiveSelf());
  EXPECT_TRUE(regenerating->ActiveSelf());
  // save1 stands at (10, 3, 20), and two units up gives y = 5.
  EXPECT_EQ(Player()->transform().Position(), glm::vec3(10.0f, 5.0f, 20.0f));
  ExpectSameRotation(Player()->transform().Rotation(), save1->transform().Rotation());
  EXPECT_TRUE(Kinematic());
  // 0.95 and then 1.05 seconds bracket the one-second freeze. The car must not have moved in
  // between.
  engine.StepSeconds(0.95);
  EXPECT_TRUE(Kinematic());
  EXPECT_EQ(Player()->transform().Position(), glm::vec3(10.0f, 5.0f, 20.0f));
  engine.StepSeconds(0.1);
  EXPECT_FALSE(Kinematic());
  EXPECT_FALSE(regenerating->ActiveSelf());
}

TEST_F(LevelRunTest, RespawnWithoutASavePointLeavesThePageUp) {
  StartLevel(1, 1);
  // Shown by hand, because a fall without a save point would not open this page.
  preFailPage->SetActive(true);
  manager->RespawnPlayerToSavePoint();
  EXPECT_TRUE(preFailPage->ActiveSelf());
  EXPECT_FALSE(Kinematic());
  EXPECT_TRUE(log.Contains("GameScene: no save point or car to respawn at"));
}

TEST_F(LevelRunTest, ShakeStretchStartsAndStopsTheJitter) {
  eng::GameObject* cam = Make("ShakeCam");
  auto* shake = cam->AddComponent<CameraShake>();
  StartLevel(1, 1);
  engine.StepFrames(1);  // the car's start finds the shake
  eng::GameObject* on = Trigger("ShakeOn", "ShakeCamera");
  eng::GameObject* off = Trigger("ShakeOff", "StopShakeCamera");
  Enter(on);
  EXPECT_TRUE(shake->shakeNow);
  engine.StepFrames(10);
  // Ten frames of jitter must have moved the camera off its local origin.
  EXPECT_NE(cam->transform().LocalPosition(), glm::vec3(0.0f));
  Enter(off);
  EXPECT_FALSE(shake->shakeNow);
  // Clearing the flag does not itself have to restore the camera, so two frames are allowed for it
  // to return to its origin.
  engine.StepFrames(2);
  EXPECT_EQ(cam->transform().LocalPosition(), glm::vec3(0.0f));
}

}  // namespace
