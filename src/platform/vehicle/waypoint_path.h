#pragma once
// A path of waypoints laid in a level: the children of this object, in order (or an
// explicit list). A Waypoint component on a point gives it a speed or marks a ride.

#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

class GameObject;

class Waypoint : public Component {
 public:
  float speed = 0;           ///< m/s to pass this point with; 0 uses the driver's cruise speed
  bool waitForRide = false;  ///< stop here until a platform has carried the car and let it go
  float radius = 0;          ///< m within which the point counts as reached; 0 = driver's
};

class WaypointPath : public Component {
 public:
  std::vector<Ref<GameObject>> points;  ///< empty: the children in order
  bool loop = false;

  void OnEnable() override;
  void OnDisable() override;

  size_t Count() const;
  GameObject* Point(size_t i) const;
  glm::vec3 Position(size_t i) const;
  /// The active path nearest to a world point, or nullptr.
  static WaypointPath* Nearest(const glm::vec3& world);
};

}  // namespace eng
