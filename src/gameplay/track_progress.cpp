/*
 * Turns a level's waypoints into a line with running distances and projects positions onto it.
 * Build gathers the points and the finish and hands them to SetPath, which fills along_ and then
 * length_. Share divides the distance of the nearest point on the line by length_, so SetPath must
 * have run first; until then the path is empty and shares are 0.
 */
#include "gameplay/track_progress.h"

#include <algorithm>
#include <string_view>

#include "gameplay/level_details.h"
#include "platform/engine/game_object.h"
#include "platform/vehicle/waypoint_path.h"

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins.
eng::GameObject* FindByName(eng::Transform& root, std::string_view name) {
  for (eng::Transform* child : root.Children()) {
    if (child->gameObject().Name() == name) return &child->gameObject();
    if (eng::GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// The point of segment a-b nearest to p, as the share t of the way from a to b.
float NearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Points less than 0.1 mm apart count as one, which avoids dividing by almost zero.
  if (len2 < 1e-8f) return 0;
  return std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

bool TrackProgress::Build(LevelDetails& level) {
  eng::GameObject& root = level.gameObject();
  auto* path = root.GetComponentInChildren<eng::WaypointPath>(true);
  if (!path || path->Count() == 0) {
    SetPath({}, glm::vec3(0));
    return false;
  }
  std::vector<glm::vec3> points;
  if (level.startingPos) points.push_back(level.startingPos->transform().Position());
  for (size_t i = 0; i < path->Count(); ++i) points.push_back(path->Position(i));
  eng::GameObject* finish = FindByName(root.transform(), "LevelCompleteCollider");
  // Without a finish collider the last waypoint serves as the finish.
  SetPath(std::move(points), finish ? finish->transform().Position() : path->Position(path->Count() - 1));
  return !IsEmpty();
}

void TrackProgress::SetPath(std::vector<glm::vec3> points, const glm::vec3& finish) {
  points_ = std::move(points);
  along_.assign(points_.size(), 0.0f);
  // Running sum of segment lengths: points (0,0,0), (3,0,0) and (3,0,4) give 0, 3 and 7.
  for (size_t i = 1; i < points_.size(); ++i) along_[i] = along_[i - 1] + glm::length(points_[i] - points_[i - 1]);
  length_ = 0;
  if (IsEmpty()) return;
  // DistanceAlong reads points_ and along_, so both must be filled before this.
  length_ = DistanceAlong(finish);
  // A finish volume at the very start would make every share a division by nothing.
  if (length_ < 1.0f) length_ = along_.back();
}

float TrackProgress::DistanceAlong(const glm::vec3& world) const {
  if (points_.empty()) return 0;
  if (points_.size() == 1) return 0;
  float bestDist = -1, bestAlong = 0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    float t = NearestOnSegment(points_[i], points_[i + 1], world);
    glm::vec3 q = glm::mix(points_[i], points_[i + 1], t);
    float d = glm::dot(world - q, world - q);
    // Compares squared distances; a negative bestDist means none yet, and on a tie the earlier
    // segment stays.
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      bestAlong = along_[i] + t * (along_[i + 1] - along_[i]);
    }
  }
  return bestAlong;
}

float TrackProgress::Share(const glm::vec3& world) const {
  if (IsEmpty() || length_ <= 0) return 0;
  // A car beyond the finish is held at 1: 250 m along with the finish at 200 m gives 1, not 1.25.
  return std::clamp(DistanceAlong(world) / length_, 0.0f, 1.0f);
}

glm::vec3 TrackProgress::HeadingFrom(size_t i) const {
  auto level = [](glm::vec3 d) {
    d.y = 0;
    return d;
  };
  for (size_t j = i + 1; j < points_.size(); ++j) {
    glm::vec3 d = level(points_[j] - points_[i]);
    // Skips points within 1 cm horizontally, such as one straight above, since they give no usable
    // direction.
    if (glm::dot(d, d) > 1e-4f) return glm::normalize(d);
  }
  for (size_t j = std::min(i, points_.size()); j-- > 0;) {
    glm::vec3 d = level(points_[i] - points_[j]);
    if (glm::dot(d, d) > 1e-4f) return glm::normalize(d);
  }
  return glm::vec3(0, 0, 1);
}
