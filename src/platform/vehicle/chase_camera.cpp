/*
 * Places the rig in LateUpdate from the car's pose, either behind a smoothed heading or fixed
 * beside the front-left wheel. Each follow first tests for a fall, which freezes the position and
 * only turns the rig, then picks the wheel view or one of the table views. Changing the target or
 * the view clears headingValid_, so the next follow that is not held by a fall jumps to its pose
 * instead of easing there. Enabled cameras also sit in a shared list, through which FindInScene
 * locates one.
 */
#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"

namespace eng {

// Rows give name, distance, height and look height, and their order is the view index. "high" sits
// 6.0 m above its look point and 9.0 m back, so it looks down at about 34 degrees.
const ChaseCamera::View ChaseCamera::kViews[kViewCount] = {
    {"behind", 6.5f, 2.4f, 1.0f},
    {"high", 9.0f, 6.5f, 0.5f},
    {"far", 15.0f, 4.5f, 1.0f},
};

namespace {
// Enabled chase cameras; each leaves in OnDisable, which always runs before deletion.
std::vector<ChaseCamera*>& LiveCameras() {
  static std::vector<ChaseCamera*> list;
  return list;
}

// Brings an angle in radians into -pi..pi, so that a heading difference means the short way round:
// from 3.0 to -3.0 the raw difference of -6.0 becomes about +0.28.
float WrapAngle(float a) {
  while (a > glm::pi<float>()) a -= glm::two_pi<float>();
  while (a < -glm::pi<float>()) a += glm::two_pi<float>();
  return a;
}
}  // namespace

void ChaseCamera::Awake() { view_ = std::clamp(startView, 0, kViewCount); }

void ChaseCamera::OnEnable() { LiveCameras().push_back(this); }

void ChaseCamera::OnDisable() { std::erase(LiveCameras(), this); }

ChaseCamera* ChaseCamera::FindInScene() {
  Engine* e = Engine::CurrentOrNull();
  Scene* active = e ? e->Scenes().Active() : nullptr;
  for (ChaseCamera* c : LiveCameras())
    if (c->gameObject().GetScene() == active) return c;
  return LiveCameras().empty() ? nullptr : LiveCameras().front();
}

void ChaseCamera::SetTarget(GameObject* car) {
  target = car;
  headingValid_ = false;  // the first follow after a new target snaps behind it
  drivenHeightValid_ = false;
  falling_ = false;
}

// The modulus is one more than the table size because the wheel view follows the table: index 3
// steps to 0.
void ChaseCamera::NextView() { SetView((view_ + 1) % (kViewCount + 1)); }

void ChaseCamera::SetWheelView() { SetView(kViewCount); }

void ChaseCamera::SetView(int index) {
  view_ = std::clamp(index, 0, kViewCount);
  headingValid_ = false;
}

// The wheel view has no row in kViews, so it must be tested before the table is indexed.
std::string ChaseCamera::ViewName() const { return IsWheelView() ? "wheel" : kViews[view_].name; }

void ChaseCamera::Update() {
  if (Input::GetKeyDown(Key::CameraView)) NextView();
}

void ChaseCamera::LateUpdate() { Follow(Time::DeltaTime(), !headingValid_); }

// The fall state is cleared before Follow runs; the car's present height then becomes the driven
// height, and a respawn far below the old one does not start a new hold.
void ChaseCamera::Snap() {
  drivenHeightValid_ = false;
  falling_ = false;
  Follow(0, true);
}

// Records the height while the car has support and compares against it in the air. With a last
// driven height of 10 and a drop of 3, the hold starts below 7 and stays on, even if the car
// bounces higher, until there is support again or the height is invalidated. A car without a body,
// or with a kinematic one, counts as supported.
bool ChaseCamera::UpdateFallHold(const GameObject& car) {
  const float y = car.transform().Position().y;
  const auto* controller = car.GetComponent<CarController>();
  const Rigidbody* body = controller ? controller->Body() : car.GetComponent<Rigidbody>();
  const bool supported = (controller && controller->IsGrounded()) || (body && body->IsKinematic()) || !body;
  if (supported || !drivenHeightValid_) {
    drivenHeight_ = y;
    drivenHeightValid_ = true;
    falling_ = false;
  } else if (!falling_ && y < drivenHeight_ - fallHoldDrop) {
    falling_ = true;
  }
  return falling_;
}

void ChaseCamera::WatchFromHere(const GameObject& car) {
  glm::vec3 dir = car.transform().Position() - transform().Position();
  if (glm::dot(dir, dir) > 1e-6f) transform().SetRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

glm::vec3 ChaseCamera::LookPoint(const GameObject& car) const {
  return car.transform().Position() + glm::vec3(0, kViews[std::min(view_, kViewCount - 1)].lookHeight, 0);
}

// Follow has already checked the target, which is used here without a test. The pose is copied
// unsmoothed, so the view pitches and rolls with the car.
void ChaseCamera::FollowWheel() {
  GameObject* car = target.Get();
  const Transform& ct = car->transform();
  glm::vec3 wheel = ct.TransformPoint(glm::vec3(-0.8f, -0.4f, 1.3f));
  if (auto* cc = car->GetComponent<CarController>()) wheel = cc->WheelCenterWorld(0);
  // Front-left wheel: outward is the car's left.
  glm::vec3 pos = wheel - ct.Right() * wheelOffset.x + ct.Up() * wheelOffset.y + ct.Forward() * wheelOffset.z;
  transform().SetPosition(pos);
  transform().SetRotation(ct.Rotation());
  // Stops LateUpdate from asking for a snap; heading_ itself stays stale, which is harmless
  // because SetView clears the flag on leaving this view.
  headingValid_ = true;
}

void ChaseCamera::Follow(float dt, bool snap) {
  GameObject* car = target.Get();
  if (!car) return;
  if (UpdateFallHold(*car)) {
    WatchFromHere(*car);
    return;
  }
  if (IsWheelView()) {
    FollowWheel();
    return;
  }
  const View& v = kViews[view_];
  const glm::vec3 carPos = car->transform().Position();
  const glm::vec3 fwd = car->transform().Forward();
  // With the nose almost straight up or down, the flat part of the forward vector is too short to
  // give a direction, so the old heading is kept.
  float wanted = heading_;
  if (fwd.x * fwd.x + fwd.z * fwd.z > 0.01f) wanted = std::atan2(fwd.x, fwd.z);
  if (snap || !headingValid_) heading_ = wanted;
  else heading_ = WrapAngle(heading_ + WrapAngle(wanted - heading_) * (1 - std::exp(-turnSharpness * dt)));
  headingValid_ = true;

  const glm::vec3 look = carPos + glm::vec3(0, v.lookHeight, 0);
  glm::vec3 desired = carPos + glm::vec3(-std::sin(heading_), 0, -std::cos(heading_)) * v.distance +
                      glm::vec3(0, v.height, 0);
  // The exponential factor makes the easing independent of frame rate: at sharpness 7 and a 0.02 s
  // step, about 13% of the gap closes.
  glm::vec3 pos = snap ? desired : glm::mix(transform().Position(), desired, 1 - std::exp(-followSharpness * dt));
  // Keep the track out of the line of sight: pull in in front of what blocks it.
  const Rigidbody* ignore = car->GetComponent<Rigidbody>();
  // Cast from the look point outwards, ignoring the car's own body, and clipMargin further than
  // the camera. A hit at 4.0 m with a 0.3 m margin puts the rig at 3.7 m, and never nearer than
  // 0.2 m. The shortened position is stored, so later frames ease back out from it.
  glm::vec3 ray = pos - look;
  float length = glm::length(ray);
  RaycastHit hit;
  if (length > 0.01f && PhysicsWorld::Get().Raycast(look, ray, length + clipMargin, hit, ignore))
    pos = look + ray / length * std::max(0.2f, hit.distance - clipMargin);
  glm::vec3 dir = look - pos;
  transform().SetPosition(pos);
  if (glm::dot(dir, dir) > 1e-6f) transform().SetRotation(glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0)));
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ChaseCamera, "ChaseCamera", [](eng::ClassBuilder<eng::ChaseCamera>& c) {
  using C = eng::ChaseCamera;
  c.Field("target", &C::target)
      .Field("followSharpness", &C::followSharpness)
      .Field("turnSharpness", &C::turnSharpness)
      .Field("clipMargin", &C::clipMargin)
      .Field("wheelOffset", &C::wheelOffset)
      .Field("startView", &C::startView)
      .Field("fallHoldDrop", &C::fallHoldDrop)
      .Method("NextView", &C::NextView)
      .Method("SetWheelView", &C::SetWheelView)
      .Method("ClearTarget", &C::ClearTarget)
      .Method("SetView", &C::SetView);
})
