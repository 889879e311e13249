#pragma once
// On the player's car: a car that has not moved a car length for a while with the throttle
// held, or that lies on its roof or side, is put back on the track: at the last save point,
// or at the nearest path point behind it when none was passed. A put-back where the last
// one landed steps one path point further back each time, so the car cannot be put back
// into the same trap for ever. It costs none of the pre-fail page's resets.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/component.h"

class CarRecovery : public eng::Component {
 public:
  float stuckSeconds = 3.0f;       ///< throttle held without moving carLength for this long
  float carLength = 4.0f;          ///< m the car must move to count as moving
  float overturnedSeconds = 2.0f;  ///< on its roof or side for this long
  float overturnedTilt = 60.0f;    ///< degrees from upright beyond which the car lies on its side
  float holdSeconds = 0.5f;        ///< the car hangs still this long after a put-back
  float sameSpotRadius = 8.0f;     ///< m: a put-back this close to the last one steps further back

  void FixedUpdate() override;

  /// Puts the car back now (also the pause page's "Reset car"); `reason` goes to the log.
  void PutBack(const std::string& reason);
  /// Ends the hold after a put-back (scheduled by name).
  void ReleaseCar();

  int PutBackCount() const { return putBacks_; }

 private:
  struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
  };
  bool IsWatching() const;
  void Watch(float dt);
  Pose ChooseSpot(int stepsBack) const;
  bool HasGroundBelow(const glm::vec3& point) const;

  glm::vec3 anchor_{0};
  bool anchorSet_ = false;
  float stuckFor_ = 0;
  float overturnedFor_ = 0;
  int putBacks_ = 0;
  int stepsBack_ = 0;
  glm::vec3 lastSpot_{0};
  bool hasLastSpot_ = false;
};
