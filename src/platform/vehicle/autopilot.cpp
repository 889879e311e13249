/*
 * Drives a car along a waypoint path by overriding its pedals and steering in each physics step.
 * FixedUpdate finds the car and lets Begin choose the path and the first point, then Drive runs
 * the states. Driving steers from point to point; a ride stop leads to WaitingForRide, a kinematic
 * body to Riding, and Release goes on to the next point. In Finished the car is held still.
 * Switching the autopilot off clears the override and returns to Idle, so the next start chooses
 * path and point afresh.
 */
#include "platform/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/waypoint_path.h"

namespace eng {

namespace {
bool g_allEnabled = false;
// A jump this long in one step is a respawn or a placement, not driving.
constexpr float kTeleportMetres = 12.0f;
constexpr float kRideStopMetres = 1.0f;

// Horizontal length only, so height differences do not count as distance.
float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
// Pedal that brings the car to rest and keeps it there.
float HoldStill(float speed) { return speed > 0.3f ? -1.0f : (speed < -0.3f ? 1.0f : 0.0f); }
}  // namespace

void Autopilot::SetAllEnabled(bool on) { g_allEnabled = on; }
bool Autopilot::AllEnabled() { return g_allEnabled; }

void Autopilot::OnDisable() {
  if (CarController* car = car_.Get()) car->ClearDriveOverride();
  state_ = State::Idle;
}

void Autopilot::FixedUpdate() {
  CarController* car = car_.Get();
  if (!car) {
    car_ = gameObject().GetComponent<CarController>();
    car = car_.Get();
    if (!car) return;
  }
  if (!IsActive()) {
    if (state_ != State::Idle) {
      car->ClearDriveOverride();
      state_ = State::Idle;
    }
    return;
  }
  if (state_ == State::Idle) Begin(*car);
  Drive(*car, Time::FixedDeltaTime());
}

void Autopilot::Begin(CarController& car) {
  const glm::vec3 pos = car.transform().Position();
  // A path set on the component wins; otherwise the one nearest to the car is taken.
  active_ = path.Get() ? path.Get() : WaypointPath::Nearest(pos);
  WaypointPath* p = active_.Get();
  if (!p || p->Count() == 0) {
    Log::Warning(Str("autopilot on '", transform().Path(), "': no waypoint path"));
    state_ = State::Finished;
    return;
  }
  // Start at the nearest point, or the one after it when the car is already past it.
  size_t best = 0;
  float bestDist = 1e30f;
  for (size_t i = 0; i < p->Count(); ++i) {
    float d = glm::length(p->Position(i) - pos);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  index_ = best;
  if (best + 1 < p->Count()) {
    glm::vec3 seg = p->Position(best + 1) - p->Position(best);
    // A positive dot product means the car is already past the point. With points at z 0 and 10
    // and the car at z 3, it is 3 * 10 = 30, so driving starts towards the second.
    if (glm::dot(pos - p->Position(best), seg) > 0 || bestDist < reachRadius) index_ = best + 1;
  }
  state_ = State::Driving;
  waitSeconds_ = 0;
  lastPos_ = pos;
}

// Only tells whether the current point is done; the caller moves index_. The path must exist and
// index_ must lie within it.
bool Autopilot::Advance(const glm::vec3& carPos) {
  WaypointPath* p = active_.Get();
  glm::vec3 target = p->Position(index_);
  float radius = reachRadius;
  GameObject* point = p->Point(index_);
  Waypoint* w = point ? point->GetComponent<Waypoint>() : nullptr;
  // A ride point is driven onto: the platform's volume must catch the car.
  if (w && w->waitForRide) radius = kRideStopMetres;
  // A radius set on the point overrides both defaults, the short one of a ride stop included.
  if (w && w->radius > 0) radius = w->radius;
  glm::vec3 to = target - carPos;
  // Height has its own limit, so a point on another level is not reached from below: with radius 4
  // the car must be within 8 vertically.
  bool reached = Flat(to) < radius && std::abs(to.y) < radius * 2;
  if (!reached && index_ > 0) {
    // Past the point's plane (across the path) counts too, unless it is a stop.
    glm::vec3 seg = target - p->Position(index_ - 1);
    bool stop = w && w->waitForRide;
    // A negative dot product means the point now lies behind, seen along the path. With radius 4,
    // a point missed by 5 counts as passed, but one missed by 12 or more does not.
    reached = !stop && glm::dot(to, seg) < 0 && Flat(to) < radius * 3;
  }
  return reached;
}

void Autopilot::Drive(CarController& car, float dt) {
  WaypointPath* p = active_.Get();
  if (!p || p->Count() == 0) {
    state_ = State::Finished;
  }
  Rigidbody* rb = car.Body();
  const bool kinematic = rb && rb->IsKinematic();
  const glm::vec3 pos = car.transform().Position();
  const float speed = car.ForwardSpeed();
  // While riding or kinematic the car may be carried far in a step, so only a free body is tested.
  // After a jump, Begin picks the nearest point again and possibly another path, hence the fresh
  // p.
  if (state_ != State::Riding && !kinematic && glm::length(pos - lastPos_) > kTeleportMetres) {
    lastPos_ = pos;
    Begin(car);
    p = active_.Get();
  }
  // Updated in all states, so the distance covered on a ride is not taken for a jump when it ends.
  lastPos_ = pos;

  switch (state_) {
    case State::Idle:
    case State::Finished:
      car.SetDriveOverride(HoldStill(speed), 0, false);
      return;
    case State::WaitingForRide:
      car.SetDriveOverride(HoldStill(speed), 0, false);
      // A body turned kinematic is the sign that a ride has taken the car.
      if (kinematic) {
        state_ = State::Riding;
        return;
      }
      waitSeconds_ += dt;
      if (waitSeconds_ > rideTimeoutSeconds) {
        Log::Warning(Str("autopilot on '", transform().Path(), "': no ride came; driving on"));
        Release(car);
      }
      return;
    case State::Riding:
      car.SetDriveOverride(0, 0, false);
      if (!kinematic) Release(car);
      return;
    case State::Driving:
      break;
  }
  if (kinematic) {
    // Frozen after a respawn, or picked up before the stop point was reached.
    car.SetDriveOverride(0, 0, false);
    GameObject* point = p->Point(index_);
    Waypoint* w = point ? point->GetComponent<Waypoint>() : nullptr;
    // The parent tells the two cases apart: a car that is frozen but not attached to anything
    // stays in Driving.
    if (w && w->waitForRide && car.transform().Parent()) state_ = State::Riding;
    return;
  }
  while (state_ == State::Driving && Advance(pos)) {
    GameObject* point = p->Point(index_);
    Waypoint* w = point ? point->GetComponent<Waypoint>() : nullptr;
    if (w && w->waitForRide) {
      // index_ stays on the stop during the wait and the ride; Release moves it on.
      state_ = State::WaitingForRide;
      waitSeconds_ = 0;
      return;
    }
    if (index_ + 1 < p->Count()) ++index_;
    else if (p->loop) index_ = 0;
    else {
      state_ = State::Finished;
      return;
    }
  }
  Steer(car, pos, speed);
}

void Autopilot::Steer(CarController& car, const glm::vec3& pos, float speed) {
  WaypointPath* p = active_.Get();
  const glm::vec3 target = p->Position(index_);
  // Undoing the car's rotation gives the offset in its own axes, with z ahead and x to the right.
  const glm::vec3 local = glm::inverse(car.transform().Rotation()) * (target - pos);
  const float angle = std::atan2(local.x, local.z);  // positive: to the right
  const float maxSteer = glm::radians(std::max(car.steerAngle, 1.0f));
  // With a steerAngle of 30 degrees, a point 15 degrees to the right gives 0.5, and from 30
  // degrees on the lock is full. The minimum of one degree above prevents a division by zero.
  float steer = std::clamp(angle / maxSteer, -1.0f, 1.0f);

  GameObject* point = p->Point(index_);
  Waypoint* w = point ? point->GetComponent<Waypoint>() : nullptr;
  float wanted = (w && w->speed > 0) ? w->speed : cruiseSpeed;
  // Slow for the turn at the next point and for sharp headings.
  if (index_ + 1 < p->Count()) {
    glm::vec3 in = target - pos, out = p->Position(index_ + 1) - target;
    in.y = out.y = 0;
    if (Flat(in) > 0.1f && Flat(out) > 0.1f) {
      // Rounding can push the dot product slightly over 1, where acos would return NaN.
      float turn = std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f));
      float share = std::clamp(turn / glm::half_pi<float>(), 0.0f, 1.0f);
      float near = std::clamp(1 - Flat(target - pos) / 25.0f, 0.0f, 1.0f);
      // With cruise 20, corner 8, a right-angled turn and 12.5 m to go, share is 1 and near 0.5,
      // so the limit is 20 - 12 * 0.5 = 14.
      wanted = std::min(wanted, cruiseSpeed + (cornerSpeed - cruiseSpeed) * share * near);
    }
  }
  float headingShare = std::clamp(std::abs(angle) / glm::half_pi<float>(), 0.0f, 1.0f);
  wanted = std::min(wanted, cruiseSpeed + (cornerSpeed - cruiseSpeed) * headingShare);
  // Slows towards a stop: 6 at 10 m. The floor of 1.5, reached at 2.5 m, keeps the car rolling
  // until it is on the point.
  if (w && w->waitForRide) wanted = std::min(wanted, std::max(1.5f, Flat(target - pos) * 0.6f));
  // Two units too slow already gives full throttle and one gives half; too fast gives a negative
  // pedal.
  float throttle = std::clamp((wanted - speed) * 0.5f, -1.0f, 1.0f);
  car.SetDriveOverride(throttle, steer, false);
}

void Autopilot::Release(CarController&) {
  WaypointPath* p = active_.Get();
  state_ = State::Driving;
  waitSeconds_ = 0;
  // The stop must be left behind, or Advance would find it reached again and wait for another
  // ride.
  if (p && index_ + 1 < p->Count()) ++index_;
  else state_ = State::Finished;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Autopilot, "Autopilot", [](eng::ClassBuilder<eng::Autopilot>& c) {
  using A = eng::Autopilot;
  c.Field("driving", &A::driving)
      .Field("cruiseSpeed", &A::cruiseSpeed)
      .Field("cornerSpeed", &A::cornerSpeed)
      .Field("reachRadius", &A::reachRadius)
      .Field("rideTimeoutSeconds", &A::rideTimeoutSeconds)
      .Field("path", &A::path);
})
