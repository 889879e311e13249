#include "gameplay/car_recovery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/level_details.h"
#include "gameplay/level_hud.h"
#include "gameplay/level_run.h"
#include "gameplay/save_point_handler.h"
#include "gameplay/ui_handler.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/chase_camera.h"

namespace {

constexpr glm::vec3 kUp(0, 1, 0);
// How high above a path point the car is let down; path points sit just above the deck.
constexpr float kAbovePathPoint = 1.0f;
// As a respawn at a save point places the car.
constexpr float kAboveSavePoint = 2.0f;
constexpr float kThrottleHeld = 0.3f;

glm::quat FacingAlong(const glm::vec3& heading) { return glm::quatLookAtLH(heading, kUp); }

}  // namespace

bool CarRecovery::IsWatching() const {
  auto* body = gameObject().GetComponent<eng::Rigidbody>();
  if (!body || body->IsKinematic()) return false;  // a respawn's hold or a platform ride
  if (transform().Parent()) return false;          // carried by a platform
  LevelRun* run = LevelRun::instance.Get();
  if (!run || run->IsOver() || run->Track().IsEmpty()) return false;
  UIHandler* ui = UIHandler::instance.Get();
  // Falling after a save point: the pre-fail page owns the way back.
  if (ui && ui->preLevelFailPage && ui->preLevelFailPage->ActiveSelf()) return false;
  return true;
}

void CarRecovery::FixedUpdate() {
  if (!IsWatching()) {
    anchorSet_ = false;
    stuckFor_ = overturnedFor_ = 0;
    return;
  }
  Watch(eng::Time::FixedDeltaTime());
}

void CarRecovery::Watch(float dt) {
  const glm::vec3 pos = transform().Position();
  auto* car = gameObject().GetComponent<eng::CarController>();
  const bool throttleHeld = car && std::abs(car->ThrottleInput()) > kThrottleHeld;
  if (!anchorSet_ || !throttleHeld || glm::length(pos - anchor_) >= carLength) {
    anchor_ = pos;
    anchorSet_ = true;
    stuckFor_ = 0;
  } else {
    stuckFor_ += dt;
  }
  const bool overturned = glm::dot(transform().Up(), kUp) < std::cos(glm::radians(overturnedTilt));
  overturnedFor_ = overturned ? overturnedFor_ + dt : 0;

  if (overturnedFor_ >= overturnedSeconds) PutBack("on its roof or side");
  else if (stuckFor_ >= stuckSeconds) PutBack("stuck");
}

bool CarRecovery::HasGroundBelow(const glm::vec3& point) const {
  eng::RaycastHit hit;
  return eng::PhysicsWorld::Get().Raycast(point + glm::vec3(0, 0.5f, 0), -kUp, 3.5f, hit,
                                          gameObject().GetComponent<eng::Rigidbody>());
}

CarRecovery::Pose CarRecovery::ChooseSpot(int stepsBack) const {
  std::vector<Pose> spots;
  LevelRun* run = LevelRun::instance.Get();
  const TrackProgress* track = run ? &run->Track() : nullptr;
  float behind = track ? track->DistanceAlong(transform().Position()) : 0;
  SavePointHandler* saves = SavePointHandler::instance.Get();
  if (eng::GameObject* save = saves ? saves->currentSavePoint.Get() : nullptr) {
    spots.push_back({save->transform().Position() + kUp * kAboveSavePoint, save->transform().Rotation()});
    if (track) behind = track->DistanceAlong(save->transform().Position());
  }
  if (track) {
    // Path points behind, nearest first; a point with no deck under it (a gap, a ride
    // that has left) is no place to put a car.
    for (size_t i = track->Count(); i-- > 0;) {
      if (track->DistanceAt(i) > behind - 1.0f) continue;
      glm::vec3 p = track->Point(i);
      if (!HasGroundBelow(p)) continue;
      // Paths repeat a point where a piece ends and the next begins: one step back must
      // be a different place.
      if (!spots.empty() && glm::length(spots.back().position - (p + kUp * kAbovePathPoint)) < 2.0f) continue;
      spots.push_back({p + kUp * kAbovePathPoint, FacingAlong(track->HeadingFrom(i))});
    }
  }
  if (LevelDetails* details = LevelDetails::Instance(); details && details->startingPos) {
    const eng::Transform& start = details->startingPos->transform();
    spots.push_back({start.Position(), start.Rotation()});
  }
  if (spots.empty()) return {transform().Position() + kUp * kAbovePathPoint, glm::quat(1, 0, 0, 0)};
  return spots[std::min(static_cast<size_t>(std::max(stepsBack, 0)), spots.size() - 1)];
}

void CarRecovery::PutBack(const std::string& reason) {
  if (transform().Parent()) {
    // A platform is carrying the car; its ride ends with the car released on the far side.
    eng::Log::Info("car recovery: the car is on a ride and is not put back");
    return;
  }
  Pose base = ChooseSpot(0);
  if (hasLastSpot_ && glm::length(base.position - lastSpot_) < sameSpotRadius) ++stepsBack_;
  else stepsBack_ = 0;
  lastSpot_ = base.position;
  hasLastSpot_ = true;
  Pose spot = stepsBack_ > 0 ? ChooseSpot(stepsBack_) : base;

  if (auto* body = gameObject().GetComponent<eng::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0));
    body->SetAngularVelocity(glm::vec3(0));
    body->SetKinematic(true);
  }
  transform().SetPosition(spot.position);
  transform().SetRotation(spot.rotation);
  ScheduleCall("ReleaseCar", holdSeconds);
  if (auto* chase = eng::ChaseCamera::FindInScene(); chase && chase->Target() == &gameObject()) chase->Snap();
  if (LevelHud* hud = LevelHud::instance.Get()) hud->ShowNotice("Back on the track");
  ++putBacks_;
  anchorSet_ = false;
  stuckFor_ = overturnedFor_ = 0;
  eng::Log::Info(eng::Str("car recovery: car put back on the track (", reason, ")",
                          stepsBack_ > 0 ? eng::Str(", ", stepsBack_, " step(s) further back") : ""));
}

void CarRecovery::ReleaseCar() {
  if (auto* body = gameObject().GetComponent<eng::Rigidbody>(); body && !transform().Parent()) body->SetKinematic(false);
}

ENG_REGISTER_COMPONENT(CarRecovery, [](eng::ClassBuilder<CarRecovery>& c) {
  c.Field("stuckSeconds", &CarRecovery::stuckSeconds)
      .Field("carLength", &CarRecovery::carLength)
      .Field("overturnedSeconds", &CarRecovery::overturnedSeconds)
      .Field("overturnedTilt", &CarRecovery::overturnedTilt)
      .Field("holdSeconds", &CarRecovery::holdSeconds)
      .Field("sameSpotRadius", &CarRecovery::sameSpotRadius)
      .Method("PutBack", &CarRecovery::PutBack)
      .Method("ReleaseCar", &CarRecovery::ReleaseCar);
})
