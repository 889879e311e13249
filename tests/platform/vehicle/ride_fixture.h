#pragma once
// A moving platform as the level code builds one: a pick-up volume that parents and
// freezes the car, a ride clip started by "Platform1", and PlatformReached at its end.

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace eng {

class RideSpy : public Component {
 public:
  Ref<GameObject> car;
  bool pulling = false;
  int pickups = 0;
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



inline GameObject* Solid(const std::string& name, glm::vec3 pos, glm::vec3 size, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(pos);
  o->AddComponent<BoxCollider>()->size = size;
  o->GetComponent<BoxCollider>()->Refresh();
  return o;
}

struct RideLevel {
  GameObject* platform = nullptr;
  RideSpy* spy = nullptr;
};

/// Start floor up to z = 0, a platform at z = 5 that rides to z = 50 in 4 s (up 6 m on the
/// way), and an end floor from z = 55 on.
inline RideLevel BuildRideLevel() {
  RideLevel level;
  Solid("Start", {0, -0.5f, -20}, {10, 1, 40});
  Solid("End", {0, -0.5f, 75}, {10, 1, 40});
  GameObject* platform = level.platform = GameObject::Create("Platform");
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
  level.spy = pickup->AddComponent<RideSpy>();
  platform->SetActive(true);

  return level;
}

}  // namespace eng
