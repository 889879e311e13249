/*
 * Gives a path's points by index, from an explicit list or else the object's children, and finds
 * the enabled path with the point closest to a world position. Enabling and disabling maintain the
 * shared list which that search walks. Count and Point pick the source by the same emptiness test,
 * so an index below Count fits both.
 */
#include "platform/vehicle/waypoint_path.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace eng {

namespace {
// Enabled paths; each leaves in OnDisable, which always runs before deletion.
std::vector<WaypointPath*>& LivePaths() {
  static std::vector<WaypointPath*> list;
  return list;
}
}  // namespace

void WaypointPath::OnEnable() { LivePaths().push_back(this); }

void WaypointPath::OnDisable() { std::erase(LivePaths(), this); }

size_t WaypointPath::Count() const {
  return points.empty() ? transform().ChildCount() : points.size();
}

GameObject* WaypointPath::Point(size_t i) const {
  if (i >= Count()) return nullptr;
  if (points.empty()) return &transform().Child(i)->gameObject();
  return points[i].Get();
}

glm::vec3 WaypointPath::Position(size_t i) const {
  // A listed point whose reference gives null counts as standing at the path's own position.
  GameObject* p = Point(i);
  return p ? p->transform().Position() : transform().Position();
}

WaypointPath* WaypointPath::Nearest(const glm::vec3& world) {
  WaypointPath* best = nullptr;
  float bestDist = 0;
  for (WaypointPath* path : LivePaths()) {
    for (size_t i = 0; i < path->Count(); ++i) {
      glm::vec3 d = path->Position(i) - world;
      // Squared distance orders points as the true one would, without a root: an offset of (3, 4,
      // 0) gives 25. On a tie the earlier path stays.
      float dist = glm::dot(d, d);
      if (!best || dist < bestDist) {
        best = path;
        bestDist = dist;
      }
    }
  }
  return best;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::WaypointPath, "WaypointPath", [](eng::ClassBuilder<eng::WaypointPath>& c) {
  c.Field("points", &eng::WaypointPath::points).Field("loop", &eng::WaypointPath::loop);
})
ENG_REGISTER_COMPONENT_AS(eng::Waypoint, "Waypoint", [](eng::ClassBuilder<eng::Waypoint>& c) {
  c.Field("speed", &eng::Waypoint::speed)
      .Field("waitForRide", &eng::Waypoint::waitForRide)
      .Field("radius", &eng::Waypoint::radius);
})
