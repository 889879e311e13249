#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
namespace detail {
class SceneBuilder;
}

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  glm::quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  /// Euler angles in degrees (x, then y, then z applied in the order z, x, y as the editor does).
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }

  /// World-space pose. Cached: read as often as you like, it is recomputed only after
  /// this transform or one above it changed.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  glm::vec3 LossyScale() const;

  /// World position, rotation and lossy scale in one call (what physics places bodies by).
  void WorldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& lossyScale) const;

  glm::mat4 LocalMatrix() const;
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  Transform* Parent() const { return parent_; }
  /// Re-parents; nullptr detaches to the top level of the object's scene. By default the
  /// world pose is kept. Refuses (and asserts) a parent below this transform.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t i) const { return children_.at(i); }
  const std::vector<Transform*>& Children() const { return children_; }
  /// Descendant by a relative path "A/B/C", or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  /// "Root/Child/This".
  std::string Path() const;

  /// A number from one global counter, taken whenever the local pose or the parent changes.
  uint64_t ChangeStamp() const { return stamp_; }
  /// The highest change stamp on the way to the root: grows whenever the world pose may
  /// have changed, so caches of world poses (physics) can skip unchanged objects.
  uint64_t WorldChangeStamp() const {
    // A walk, not the cache: asking whether anything changed must not pay for the pose.
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = p->stamp_ > s ? p->stamp_ : s;
    return s;
  }
  /// The counter's latest value.
  static uint64_t LatestStamp() { return counter_; }

 private:
  friend class GameObject;
  friend class detail::SceneBuilder;
  void Touch() {
    stamp_ = ++counter_;
    MarkWorldDirty();
  }
  // A stale cache implies stale caches below it, so the walk stops at the first one.
  void MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    matrixDirty_ = true;
    for (Transform* c : children_) c->MarkWorldDirty();
  }
  void Refresh() const {
    if (worldDirty_) RecomputeWorld();
  }
  void RecomputeWorld() const;
  static inline uint64_t counter_ = 0;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
  // The world pose, valid while !worldDirty_: position, rotation and lossy scale composed
  // down the chain. The matrix is made only when asked for (drawing, point transforms).
  // `sheared_`: a non-uniform scale above a turned child makes the matrix more than a
  // position, rotation and scale, so positions below it come from the matrix.
  mutable bool worldDirty_ = true;
  mutable bool matrixDirty_ = true;
  mutable bool sheared_ = false;
  mutable glm::vec3 worldPosition_{0.0f};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable glm::vec3 worldScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
};

}  // namespace eng
