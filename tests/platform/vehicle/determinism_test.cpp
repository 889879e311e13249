// Two runs with the same seed and the same inputs end with bit-identical car poses.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace eng {
namespace {

// Builds a fresh engine and scene for one run, which end when it returns. The seed is set before
// the first draw, and the draws come in a fixed order: two for a hammer, then one for a second of
// driving. Adding or moving a draw shifts all later ones.
glm::vec3 RunOnce(uint64_t seed) {
  Engine engine;
  Random::Seed(seed);
  GameObject* floor = GameObject::Create("Track");
  floor->transform().SetLocalPosition({0, -0.5f, 200});
  floor->AddComponent<BoxCollider>()->size = {30, 1, 500};
  floor->GetComponent<BoxCollider>()->Refresh();
  // Swinging hammers with random phases across the road.
  for (int i = 0; i < 8; ++i) {
    GameObject* pivot = GameObject::Create("Hammer");
    // Kept inactive while it is put together, so the Animator has its clip, default name and start
    // time before it goes live.
    pivot->SetActive(false);
    pivot->transform().SetLocalPosition({Random::Range(-3.0f, 3.0f), 5, 30.0f + i * 25});
    GameObject* head = GameObject::Create("Head", &pivot->transform());
    head->transform().SetLocalPosition({0, -4, 0});
    head->AddComponent<BoxCollider>()->size = {1.5f, 1.5f, 1.5f};
    auto* anim = pivot->AddComponent<Animator>();
    AnimationClip swing;
    swing.name = "Swing";
    swing.wrap = WrapMode::PingPong;
    AnimationTrack t;
    t.property = AnimationTrack::Property::Rotation;
    // The head hangs 4 m below the pivot, so 60 degrees carries it about 3.5 m to either side.
    t.keys = {{0, {0, 0, -60}, Ease::InOutSine}, {1, {0, 0, 60}}};
    swing.tracks.push_back(t);
    anim->AddClip(swing);
    anim->defaultClip = "Swing";
    anim->startTime = static_cast<float>(Random::Range(0, 5));
    pivot->SetActive(true);
  }
  GameObject* car = GameObject::Create("Car");
  car->transform().SetLocalPosition({0, 1, 0});
  auto* cc = car->AddComponent<CarController>();
  for (int second = 0; second < 30; ++second) {
    // Seconds 6, 13, 20 and 27 brake. The steering is drawn in those seconds too.
    cc->SetDriveOverride(second % 7 == 6 ? -0.5f : 0.8f, Random::Range(-0.3f, 0.3f));
    engine.StepSeconds(1);
  }
  return car->transform().Position();
}

TEST(DeterminismTest, SameSeedSameCarAfterThirtySeconds) {
  glm::vec3 a = RunOnce(42), b = RunOnce(42);
  // Compares bytes, so even a difference in the last bit of a float fails.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.x << " " << a.z << " vs " << b.x << " " << b.z;
  EXPECT_GT(glm::length(a), 50.0f);  // it really drove
}

}  // namespace
}  // namespace eng
