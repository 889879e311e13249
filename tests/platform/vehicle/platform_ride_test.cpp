// A car picked up by an animated platform, carried, and let go at the end of the ride, the
// way the level code does it: parent and freeze at pick-up, release by an animation event.

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace eng {

class RideSpy : public Component {
 public:
  Ref<GameObject> car;
  bool pulling = false;
  int pickups = 0, releases = 0;
  void OnTriggerEnter(GameObject& other) override {
    if (!other.CompareTag("Player")) return;
    ++pickups;
    car = &other;
    GameObject& platform = transform().Parent()->gameObject();
    platform.GetComponent<Animator>()->SetTrigger("Platform1");
    other.transform().SetParent(&platform.transform());
    other.GetComponent<Rigidbody>()->SetKinematic(true);
    gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    pulling = true;
  }
  void FixedUpdate() override {
    if (!pulling || !car) return;
    glm::vec3 p = car->transform().LocalPosition();
    car->transform().SetLocalPosition(glm::mix(p, glm::vec3(0, 0, p.z), 5 * Time::DeltaTime()));
  }
};

class RideEnd : public Component {
 public:
  void PlatformReached() {
    ++reached;
    RideSpy* spy = gameObject().GetComponentInChildren<RideSpy>(true);
    spy->pulling = false;
    if (GameObject* car = spy->car.Get()) {
      car->transform().SetParent(nullptr);
      car->GetComponent<Rigidbody>()->SetKinematic(false);
    }
  }
  int reached = 0;
};

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::RideSpy, "TestRideSpy")
ENG_REGISTER_COMPONENT_AS(eng::RideEnd, "TestRideEnd",
                          [](eng::ClassBuilder<eng::RideEnd>& c) { c.Method("PlatformReached", &eng::RideEnd::PlatformReached); })

namespace eng {
namespace {

GameObject* Solid(const std::string& name, glm::vec3 pos, glm::vec3 size, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  o->AddComponent<BoxCollider>()->size = size;
  o->GetComponent<BoxCollider>()->Refresh();
  return o;
}

TEST(PlatformRideTest, CarRidesThePlatformAndIsLeftWhereTheRideEnds) {
  Engine engine;
  Solid("Start", {0, -0.5f, -20}, {10, 1, 40});
  Solid("End", {0, -0.5f, 75}, {10, 1, 40});
  GameObject* platform = GameObject::Create("Platform");
  platform->SetActive(false);
  // The platform's origin is where the car's origin rides (the pull takes local x and y
  // to 0), so its deck hangs below it by the car's ride height.
  constexpr float kRide = 0.73f;
  platform->transform().SetLocalPosition({0, kRide, 5});
  Solid("Deck", {0, -kRide - 0.25f, 0}, {6, 0.5f, 8}, &platform->transform());
  auto* anim = platform->AddComponent<Animator>();
  platform->AddComponent<RideEnd>();
  AnimationClip ride;
  ride.name = "Ride";
  ride.trigger = "Platform1";
  AnimationTrack track;
  track.keys = {{0, {0, kRide, 5}, Ease::InOutSine}, {2, {0, kRide + 6, 25}, Ease::InOutSine}, {4, {0, kRide, 50}}};
  ride.tracks.push_back(track);
  ride.events = {{4, "PlatformReached", ""}};
  anim->AddClip(ride);
  GameObject* pickup = GameObject::Create("Pickup", &platform->transform());
  pickup->transform().SetLocalPosition({0, 0, 0});
  auto* volume = pickup->AddComponent<BoxCollider>();
  volume->size = {5, 2, 1};  // catches the car once its front is on the deck
  volume->isTrigger = true;
  auto* spy = pickup->AddComponent<RideSpy>();
  platform->SetActive(true);

  GameObject* car = GameObject::Create("Car");
  car->SetTag("Player");
  car->transform().SetLocalPosition({0.8f, 1.2f, -10});
  auto* cc = car->AddComponent<CarController>();
  engine.StepSeconds(1);
  cc->SetDriveOverride(0.4f, 0);
  for (int i = 0; i < 600 && spy->pickups == 0; ++i) engine.StepFrames(1);
  ASSERT_EQ(spy->pickups, 1);
  cc->SetDriveOverride(0, 0);

  // Halfway up the ride the car sits on the platform, pulled towards its centre line.
  engine.StepSeconds(2);
  EXPECT_EQ(car->transform().Parent(), &platform->transform());
  glm::vec3 local = car->transform().LocalPosition();
  EXPECT_LT(std::abs(local.x), 0.1f);
  EXPECT_LT(std::abs(local.y), 0.1f);
  EXPECT_GT(car->transform().Position().y, 3.0f);

  engine.StepSeconds(3);
  ASSERT_EQ(platform->GetComponent<RideEnd>()->reached, 1);
  EXPECT_EQ(car->transform().Parent(), nullptr);
  glm::vec3 released = car->transform().Position();
  EXPECT_NEAR(released.z, 50 + local.z, 0.5f);
  engine.StepSeconds(2);
  glm::vec3 settled = car->transform().Position();
  EXPECT_LT(glm::length(settled - released), 1.0f);
  EXPECT_EQ(cc->WheelsOnGround(), 4);
  EXPECT_EQ(spy->pickups, 1);  // the volume stayed off
}

}  // namespace
}  // namespace eng
