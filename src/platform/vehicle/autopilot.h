#pragma once
// A driver for the car on its object: follows the active level's waypoint path, slows
// for turns and marked points, waits at a ride until a platform has carried the car and
// let it go, then drives on. Switched for every car by the runner (--autopilot, the
// script's "autopilot on|off") or per car with `driving`.

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

class CarController;
class WaypointPath;

class Autopilot : public Component {
 public:
  enum class State { Idle, Driving, WaitingForRide, Riding, Finished };

  bool driving = false;       ///< this car's own switch
  float cruiseSpeed = 16.0f;  ///< m/s on straight stretches
  float cornerSpeed = 7.0f;   ///< m/s at a right-angle turn
  float reachRadius = 3.5f;   ///< m
  float rideTimeoutSeconds = 20.0f;  ///< gives up waiting for a ride after this long
  Ref<WaypointPath> path;     ///< empty: the nearest active path

  /// The runner's switch for every car.
  static void SetAllEnabled(bool on);
  static bool AllEnabled();

  void OnDisable() override;
  void FixedUpdate() override;

  bool IsActive() const { return driving || AllEnabled(); }
  State CurrentState() const { return state_; }
  size_t TargetIndex() const { return index_; }

 private:
  void Begin(CarController& car);
  void Drive(CarController& car, float dt);
  void Release(CarController& car);
  bool Advance(const glm::vec3& carPos);
  void Steer(CarController& car, const glm::vec3& pos, float speed);

  Ref<CarController> car_;
  Ref<WaypointPath> active_;
  State state_ = State::Idle;
  size_t index_ = 0;
  float waitSeconds_ = 0;
  glm::vec3 lastPos_{0.0f};
};

}  // namespace eng
