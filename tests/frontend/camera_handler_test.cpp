/*
 * Tests the car showroom: stepping through the cars, the camera glide that follows, and the choice
 * between the select and video controls. Next and Previous change a car index that starts at 1,
 * and that index drives the camera target, the visible buttons and the shared selection. The index
 * changes at once while the camera needs a second, so the tests look at the two separately. Scene
 * tests load the scene first and build the showroom afterwards, because a load discards the
 * objects already there.
 */
#include "frontend/camera_handler.h"

#include "frontend_fixture.h"
#include "platform/engine/transform.h"

namespace {

class CameraHandlerTest : public FrontendTest {
 protected:
  /// A showroom of n cars; the camera stands at height 3 and car k's point is (10k, 99, -5k).
  CameraHandler* OpenShowroom(int n) {
    camera = Make("ShowroomCamera");
    // The camera starts on car 1's point in x and z but at height 3, far from the points' 99, so
    // any use of their y would stand out.
    camera->transform().SetPosition(glm::vec3(10.0f, 3.0f, -5.0f));
    auto* handler = camera->AddComponent<CameraHandler>();
    for (int k = 1; k <= n; ++k) {
      handler->vehiclesArray.emplace_back(Make(eng::Str("Car", k)));
      handler->camPosArray.emplace_back(10.0f * k, 99.0f, -5.0f * k);
    }
    next = Make("NextBtn");
    previous = Make("PreviousBtn");
    select = Make("SelectBtn");
    video = Make("VideoBtn");
    video->SetActive(false);
    handler->nextBtn = next;
    handler->previousBtn = previous;
    handler->selectBtn = select;
    handler->videoBtn = video;
    // The start-up work, including the page hook call, happens in this frame, after the fields
    // have been filled in.
    engine.StepFrames(1);
    return handler;
  }

  glm::vec3 CameraAt() const { return camera->transform().Position(); }

  eng::GameObject *camera = nullptr, *next = nullptr, *previous = nullptr, *select = nullptr, *video = nullptr;
};

TEST_F(CameraHandlerTest, StartAnnouncesTheShowroomAtCarOne) {
  CameraHandler* h = OpenShowroom(5);
  EXPECT_EQ(CameraHandler::_instance.Get(), h);
  EXPECT_EQ(h->carIndex, 1);
  EXPECT_FALSE(previous->ActiveSelf());
  EXPECT_TRUE(next->ActiveSelf());
  ASSERT_EQ(pages.size(), 1u);
  // One call to the page hook, with page 1 and level 1.
  EXPECT_EQ(pages[0], std::make_pair(1, 1));
}

class CameraHandlerBounds : public CameraHandlerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CameraHandlerBounds, NextAndPreviousStayWithinOneToN) {
  const int n = GetParam();
  CameraHandler* h = OpenShowroom(n);
  // Presses go past the end on purpose: with 3 cars the index reads 2, 3, 3, 3, 3. The way back
  // mirrors this and stops at 1.
  for (int press = 1; press <= n + 2; ++press) {
    h->NextCar();
    const int expected = std::min(press + 1, n);
    EXPECT_EQ(h->carIndex, expected);
    EXPECT_EQ(next->ActiveSelf(), expected != n) << "press " << press;
    EXPECT_TRUE(previous->ActiveSelf());
  }
  for (int press = 1; press <= n + 2; ++press) {
    h->PreviousCar();
    const int expected = std::max(n - press, 1);
    EXPECT_EQ(h->carIndex, expected);
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(previous->ActiveSelf(), expected != 1) << "press " << press;
  }
  EXPECT_EQ(SharedSelection::CarIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(CarCounts, CameraHandlerBounds, ::testing::Values(2, 3, 5));

TEST_F(CameraHandlerTest, CameraGlidesInOneSecondKeepingItsHeight) {
  CameraHandler* h = OpenShowroom(3);
  h->NextCar();
  // The easing has covered 1 - 2^-2.5, about 82 percent, after a quarter of the second, which puts
  // x near 18.2 on the way from 10 to 20.
  engine.StepSeconds(0.25f);
  const glm::vec3 early = CameraAt();
  EXPECT_GT(early.x, 15.0f) << "easeOutExpo covers most of the way early";
  EXPECT_LT(early.x, 20.0f);
  engine.StepSeconds(0.8f);
  EXPECT_NEAR(CameraAt().x, 20.0f, 1e-3f);
  EXPECT_NEAR(CameraAt().z, -10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(CameraAt().y, 3.0f) << "the point's y is not used";
}

TEST_F(CameraHandlerTest, APressDuringAGlideRestartsFromWhereTheCameraIs) {
  CameraHandler* h = OpenShowroom(5);
  h->NextCar();
  engine.StepSeconds(0.1f);
  // Halfway in distance, not time: the easing reaches about 50 percent after 0.1 s, so x is near
  // 15 when the second press comes.
  const float midway = CameraAt().x;
  h->NextCar();
  engine.StepFrames(1);
  EXPECT_GE(CameraAt().x, midway) << "no jump back to the start";
  EXPECT_EQ(h->carIndex, 3);
  engine.StepSeconds(1.1f);
  EXPECT_NEAR(CameraAt().x, 30.0f, 1e-3f);
}

TEST_F(CameraHandlerTest, LockedCarsShowTheVideoControlInPlaceOfSelect) {
  // A stored value of 1 leaves cars 2 and 3 locked; the test after this one stores 5 and finds
  // none locked.
  eng::Settings::SetInt(GameEnums::isCarUnlocked, 1);
  CameraHandler* h = OpenShowroom(3);
  h->NextCar();
  EXPECT_TRUE(video->ActiveSelf());
  EXPECT_FALSE(select->ActiveSelf());
  h->NextCar();
  EXPECT_TRUE(video->ActiveSelf());
  h->PreviousCar();
  h->PreviousCar();
  EXPECT_FALSE(video->ActiveSelf()) << "car 1 can always be chosen";
  EXPECT_TRUE(select->ActiveSelf());
}

TEST_F(CameraHandlerTest, UnlockedCarsNeverShowTheVideoControl) {
  eng::Settings::SetInt(GameEnums::isCarUnlocked, 5);
  CameraHandler* h = OpenShowroom(5);
  for (int i = 0; i < 4; ++i) {
    h->NextCar();
    EXPECT_FALSE(video->ActiveSelf());
    EXPECT_TRUE(select->ActiveSelf());
  }
  for (int i = 0; i < 4; ++i) {
    h->PreviousCar();
    EXPECT_FALSE(video->ActiveSelf());
  }
}

TEST_F(CameraHandlerTest, SelectBeforeTheCameraArrivesStoresThatCar) {
  UseEmptyBuild();
  Open("CarSelection");
  eng::Settings::SetInt(GameEnums::isCarUnlocked, 5);
  CameraHandler* h = OpenShowroom(5);
  h->NextCar();
  h->NextCar();
  engine.StepFrames(2);
  // Guards the test itself: if the camera had already arrived, the selection would not be tested
  // during a glide.
  ASSERT_GT(std::abs(CameraAt().x - 30.0f), 1.0f) << "still gliding";
  h->SelectClick();
  EXPECT_EQ(GameEnums::iselectedCar, 3);
  EXPECT_EQ(h->CarSelected(), 3);
  // The scene change takes effect when the frame is stepped, so the selection is read both before
  // and after it.
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "LevelSelection");
  EXPECT_EQ(SharedSelection::CarIndex(), 3) << "kept after the showroom closed";
  EXPECT_EQ(CameraHandler::_instance.Get(), nullptr) << "the slot never dangles";
}

TEST_F(CameraHandlerTest, BackOpensTheMenu) {
  UseEmptyBuild();
  Open("CarSelection");
  OpenShowroom(2)->BackClick();
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "MenuScene");
}

TEST_F(CameraHandlerTest, TooFewCameraPointsMoveNothing) {
  CameraHandler* h = OpenShowroom(3);
  // Car 2 now has no point. The index must still advance, and the missing entry must not be read
  // as a position.
  h->camPosArray.resize(1);
  const glm::vec3 before = CameraAt();
  h->NextCar();
  engine.StepSeconds(1.1f);
  EXPECT_EQ(h->carIndex, 2);
  EXPECT_EQ(CameraAt(), before);
}

}  // namespace
