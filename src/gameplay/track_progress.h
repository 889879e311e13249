#pragma once
// Distances along a level's path: from the car's start through the autopilot's waypoints,
// measured to the finish. Gives the HUD's progress, the fail screen's share of the way
// and the points behind the car that a stuck car is put back on.

#include <glm/glm.hpp>
#include <vector>

class LevelDetails;

class TrackProgress {
 public:
  /// The level's start, the points of its waypoint path and its "LevelCompleteCollider";
  /// false (and empty) when the level has no path.
  bool Build(LevelDetails& level);
  /// The path as points in driving order and the finish's position (projected onto it).
  void SetPath(std::vector<glm::vec3> points, const glm::vec3& finish);

  bool IsEmpty() const { return points_.size() < 2; }
  size_t Count() const { return points_.size(); }
  glm::vec3 Point(size_t i) const { return points_.at(i); }
  /// Metres along the path at point i.
  float DistanceAt(size_t i) const { return along_.at(i); }
  /// Metres along the path from the start to the finish.
  float Length() const { return length_; }

  /// Metres along the path of its point nearest to `world`.
  float DistanceAlong(const glm::vec3& world) const;
  /// DistanceAlong as a share of the way to the finish, 0..1.
  float Share(const glm::vec3& world) const;
  /// The level unit direction of travel leaving point i (towards the next point apart
  /// from it; at the end, the way the path arrived).
  glm::vec3 HeadingFrom(size_t i) const;

 private:
  std::vector<glm::vec3> points_;
  std::vector<float> along_;
  float length_ = 0;
};
