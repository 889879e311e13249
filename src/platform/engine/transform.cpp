/*
 * Derives world poses from local ones on demand. Setters change the local values and call Touch,
 * which stamps the transform and marks the caches below it stale; readers call Refresh, which
 * recomputes from the parent down to this transform. The world matrix has a stale flag of its own
 * and is built when LocalToWorld is called. SetParent moves the owning pointer along with the
 * transform link.
 */
#include "platform/engine/transform.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace eng {

// The angles are worked out from the rotation, not remembered, so they can differ from the ones
// set: (0, 270, 0) reads back as about (0, -90, 0), the same turn.
glm::vec3 Transform::LocalEulerAngles() const {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(localRotation_), y, x, z);
  return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  SetLocalRotation(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 Transform::EulerAngles() const {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(Rotation()), y, x, z);
  return glm::degrees(glm::vec3(x, y, z));
}

// Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale acts
// first, then rotation, then position.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

namespace {

// a * b for matrices whose last rows are (0, 0, 0, 1): the same sums in the same order as
// glm's product, less the terms that are exactly zero, so the results agree to the bit.
glm::mat4 ComposeAffine(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 r;
  for (int c = 0; c < 3; ++c) r[c] = a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2];
  r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
  return r;
}

}  // namespace

void Transform::RecomputeWorld() const {
  if (parent_) {
    const Transform& p = *parent_;
    // The parent must be fresh before this cache is marked fresh: MarkWorldDirty stops at a stale
    // transform, so a fresh child under a stale parent would miss later changes.
    p.Refresh();
    if (p.sheared_) {
      worldPosition_ = glm::vec3(p.LocalToWorld() * glm::vec4(localPosition_, 1.0f));
    } else {
      // With an unturned parent at (10, 0, 0) of scale 2, local (1, 0, 0) lands at (12, 0, 0).
      worldPosition_ = p.worldPosition_ + p.worldRotation_ * (p.worldScale_ * localPosition_);
    }
    const glm::vec3& ps = p.worldScale_;
    const bool uniform = ps.x == ps.y && ps.y == ps.z;
    // Concerns the positions of this transform's children; its own position depends on p.sheared_
    // alone. Once set, it passes down to all descendants.
    sheared_ = p.sheared_ || (!uniform && localRotation_ != glm::quat(1, 0, 0, 0));
    worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
    worldScale_ = ps * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    sheared_ = false;
  }
  worldDirty_ = false;
}

const glm::mat4& Transform::LocalToWorld() const {
  // Comes before the matrix test: were matrixDirty_ cleared while worldDirty_ stayed set, the next
  // MarkWorldDirty would return early and leave an old matrix in use.
  Refresh();
  if (matrixDirty_) {
    world_ = parent_ ? ComposeAffine(parent_->LocalToWorld(), LocalMatrix()) : LocalMatrix();
    matrixDirty_ = false;
  }
  return world_;
}

void Transform::WorldPose(glm::vec3& position, glm::quat& rotation, glm::vec3& lossyScale) const {
  Refresh();
  position = worldPosition_;
  rotation = worldRotation_;
  lossyScale = worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
  Refresh();
  return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const {
  Refresh();
  return worldScale_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// An empty path gives this transform, empty parts and "." are skipped, and ".." climbs, failing
// above the root. Among children of equal name the first wins.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!cur->parent_) return nullptr;
      cur = cur->parent_;
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_.Name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

std::string Transform::Path() const {
  std::string p = owner_.Name();
  for (const Transform* t = parent_; t; t = t->parent_) p = t->owner_.Name() + "/" + p;
  return p;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  assert(!parent || !parent->IsChildOf(*this));
  if (parent && parent->IsChildOf(*this)) return;
  // Read now, because the new parent would change what these return.
  glm::vec3 pos = Position();
  glm::quat rot = Rotation();
  glm::vec3 scale = LossyScale();

  GameObject& me = owner_;
  // Keeps the object alive between owners: a child is owned by its parent's GameObject, a
  // top-level object by its scene.
  std::unique_ptr<GameObject> holder;
  Scene* scene = me.scene_;
  if (parent_) holder = parent_->owner_.DetachChild(&me);
  else if (scene) holder = scene->RemoveRoot(&me);
  assert(holder && "re-parented an object that nothing owns");
  if (!holder) return;

  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    parent->owner_.children_.push_back(std::move(holder));
    me.SetSceneRecursive(parent->owner_.scene_);
  } else {
    assert(scene);
    scene->roots_.push_back(std::move(holder));
  }
  if (keepWorldPose) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1);
    // World scale 6 under a parent of 2 becomes local 3. A zero parent component cannot be divided
    // by, so the world value is taken as it is.
    localScale_ = glm::vec3(ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y,
                            ps.z ? scale.z / ps.z : scale.z);
  }
  // localScale_ was written directly, and without keepWorldPose no setter ran, so the caches still
  // hold the pose under the old parent.
  Touch();
  me.UpdateActiveInHierarchy(parent_ ? parent_->owner_.ActiveInHierarchy() : me.scene_ != nullptr);
}

}  // namespace eng
