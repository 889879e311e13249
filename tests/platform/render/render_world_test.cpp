#include "platform/render/render_world.h"

#include "platform/engine/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "scene_fixture.h"

namespace {

class GroundTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(Load(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "MeshRenderer", "size": [100, 1, 100]}]},
      {"name": "Deck", "position": [0, 10, 0], "components": [{"type": "MeshRenderer", "size": [10, 1, 10]}]},
      {"name": "Ramp", "position": [30, 1, 0], "components": [{"type": "MeshRenderer", "mesh": "wedge", "size": [4, 2, 10]}]},
      {"name": "Tilted", "position": [-30, 5, 0], "rotation": [0, 0, 90], "components": [{"type": "MeshRenderer", "size": [2, 4, 4]}]},
      {"name": "Car", "position": [0, 12, 0], "components": [{"type": "BlobShadow"}], "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer", "size": [2, 1, 4]}]}]}
    ]})")) << error_;
  }
  std::optional<eng::GroundHit> Below(glm::vec3 p, float max = 50) {
    return eng::RenderWorld::Current().FindGroundBelow(p, max, eng::GameObject::Find("Car"));
  }
};

TEST_F(GroundTest, FindsTheNearestSurfaceBelow) {
  struct Case {
    glm::vec3 from;
    float expectY;  // NAN: nothing found
    float max;
  } cases[] = {
      {{0, 12, 0}, 10.5f, 50},     // the deck, not the floor; the car's own body is skipped
      {{8, 12, 0}, 0.0f, 50},      // beside the deck: the floor
      {{0, 12, 0}, NAN, 1.0f},     // the deck lies beyond the search distance
      {{30, 5, 5}, 2.0f, 50},      // the ramp's high end
      {{30, 5, -5}, 0.0f, 50},     // the ramp's low end
      {{30, 5, 0}, 1.0f, 50},      // half way up the ramp
      {{-30, 20, 0}, 6.0f, 50},    // a box turned on its side: its 2 m are now its height
      {{200, 5, 0}, NAN, 50},      // off the map
  };
  for (auto& c : cases) {
    auto hit = Below(c.from, c.max);
    if (std::isnan(c.expectY)) {
      EXPECT_FALSE(hit) << c.from.x << "," << c.from.z;
      continue;
    }
    ASSERT_TRUE(hit) << c.from.x << "," << c.from.z;
    EXPECT_NEAR(hit->point.y, c.expectY, 1e-3) << c.from.x << "," << c.from.z;
    EXPECT_NEAR(hit->distance, c.from.y - c.expectY, 1e-3);
  }
  // The ramp's slope faces up and back towards its low end.
  glm::vec3 n = Below({30, 5, 0})->normal;
  EXPECT_NEAR(n.y, n.z * -5.0f, 1e-3);  // 2 m rise over 10 m
  EXPECT_GT(n.y, 0.9f);
  EXPECT_NEAR(glm::length(n), 1.0f, 1e-4);
  EXPECT_NEAR(Below({0, 12, 0})->normal.y, 1.0f, 1e-5);
}

TEST_F(GroundTest, InactiveAndDestroyedMeshesLeaveTheWorld) {
  eng::RenderWorld& world = eng::RenderWorld::Current();
  EXPECT_EQ(world.Renderers().size(), 5u);
  EXPECT_EQ(world.BlobShadows().size(), 1u);
  eng::GameObject::Find("Deck")->SetActive(false);
  EXPECT_NEAR(Below({0, 12, 0})->point.y, 0.0f, 1e-3);
  eng::GameObject::Destroy(eng::GameObject::Find("Floor"));
  engine_.StepFrames(1);
  EXPECT_FALSE(Below({0, 12, 0}));
  EXPECT_EQ(world.Renderers().size(), 3u);
}

}  // namespace
