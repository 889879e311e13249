/*
 * Checks which camera supplies the view and how that view becomes a clip-space matrix. The fixture
 * loads a scene with two enabled cameras, and the tests change depth, enabled state or activity
 * before they ask Camera::Current or RenderWorld::PickView again. PickView also remembers: with no
 * camera left it falls back to the last view, so the order of calls matters.
 */
#include "platform/render/camera.h"

#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"
#include "scene_fixture.h"

namespace {

class CameraTest : public SceneTest {
 protected:
  void SetUp() override {
    // Has to run first, because it creates the folder that Load writes the scene file into.
    SceneTest::SetUp();
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Main", "position": [0, 5, -10], "components": [{"type": "Camera", "depth": 0}]},
      {"name": "Platform", "position": [40, 8, 0], "children": [
        {"name": "Cam", "components": [{"type": "Camera", "depth": -1, "fieldOfView": 75}]}]}
    ]})")) << error_;
    main_ = eng::GameObject::Find("Main")->GetComponent<eng::Camera>();
    platform_ = eng::GameObject::Find("Platform/Cam")->GetComponent<eng::Camera>();
  }
  eng::Camera* main_ = nullptr;
  eng::Camera* platform_ = nullptr;
};

TEST_F(CameraTest, HighestDepthEnabledCameraDraws) {
  EXPECT_EQ(eng::Camera::Current(), main_);
  platform_->depth = 3;
  EXPECT_EQ(eng::Camera::Current(), platform_);
  // Equal depth: the camera enabled last wins.
  platform_->depth = 0;
  // Both cameras were enabled by the load, so main_ is switched off and on to make it the latest
  // one.
  main_->SetEnabled(false);
  main_->SetEnabled(true);
  EXPECT_EQ(eng::Camera::Current(), main_);
}

TEST_F(CameraTest, SwitchingTheMainCameraOffShowsAnotherEnabledCamera) {
  main_->SetEnabled(false);
  eng::RenderView v = eng::RenderWorld::Current().PickView(16.0f / 9);
  EXPECT_EQ(v.camera.Get(), platform_);
  EXPECT_FALSE(v.fallback);
  // The camera has no position of its own, so x 40 comes from its parent Platform.
  EXPECT_FLOAT_EQ(v.position.x, 40);
  main_->SetEnabled(true);
  EXPECT_EQ(eng::RenderWorld::Current().PickView(1.5f).camera.Get(), main_);
}

TEST_F(CameraTest, WithNoCameraEnabledTheLastViewIsKeptAndFollowsItsObject) {
  eng::RenderWorld& world = eng::RenderWorld::Current();
  world.PickView(1.5f);  // the main camera draws a frame
  main_->SetEnabled(false);
  platform_->gameObject().SetActive(false);  // a camera on an inactive object never draws
  EXPECT_EQ(eng::Camera::Current(), nullptr);
  // Moved after it was switched off, so the fallback must read the object's present pose, not a
  // stored copy.
  main_->transform().SetPosition({1, 2, 3});
  eng::RenderView v = world.PickView(1.5f);
  EXPECT_TRUE(v.fallback);
  EXPECT_EQ(v.camera.Get(), main_);
  EXPECT_EQ(v.position, glm::vec3(1, 2, 3));
  // Its object destroyed: the very last view stays on screen.
  eng::GameObject::Destroy(&main_->gameObject());
  engine_.StepFrames(1);
  eng::RenderView kept = world.PickView(1.5f);
  EXPECT_TRUE(kept.fallback);
  EXPECT_EQ(kept.position, glm::vec3(1, 2, 3));
}

TEST_F(CameraTest, ViewLooksAlongForwardWithRightOnTheRight) {
  glm::mat4 view = eng::RenderWorld::ViewFromPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
  // The identity rotation looks along +Z, and w becomes the depth along the view: 10 for the point
  // ahead, -10 for the one behind. The point at x 1 lands at about 1 / (10 * tan 30°) = 0.17.
  glm::mat4 clip = eng::RenderWorld::Projection(60, 1, 0.3f, 100) * view;
  glm::vec4 ahead = clip * glm::vec4(0, 0, 10, 1);
  glm::vec4 right = clip * glm::vec4(1, 0, 10, 1);
  ASSERT_GT(ahead.w, 0);
  EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-5);
  EXPECT_GT(right.x / right.w, 0);  // world +X (the transform's Right) is screen right
  glm::vec4 behind = clip * glm::vec4(0, 0, -10, 1);
  EXPECT_LT(behind.w, 0);
}

TEST(CameraProjection, BadValuesFallBackToUsableOnes) {
  // A NaN field of view, a negative near plane and a far plane of 0 would otherwise spread NaN or
  // infinity through the matrix.
  glm::mat4 p = eng::RenderWorld::Projection(NAN, 1, -1, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

}  // namespace
