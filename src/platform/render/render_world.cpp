#include "platform/render/render_world.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace eng {

RenderWorld& RenderWorld::Current() { return Engine::Current().GetOrAddSystem<RenderWorld>(); }

template <class T>
void RenderWorld::Drop(std::vector<Ref<T>>& list, T* item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [item](const Ref<T>& r) { return !r || r.Get() == item; }),
             list.end());
}

template <class T>
void RenderWorld::Compact(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

void RenderWorld::Add(Camera* c) {
  Drop(cameras_, c);
  cameras_.emplace_back(c);
}
void RenderWorld::Remove(Camera* c) { Drop(cameras_, c); }
void RenderWorld::Add(MeshRenderer* r) { renderers_.emplace_back(r); }
void RenderWorld::Remove(MeshRenderer* r) { Drop(renderers_, r); }
void RenderWorld::Add(Light* l) { lights_.emplace_back(l); }
void RenderWorld::Remove(Light* l) { Drop(lights_, l); }
void RenderWorld::Add(BlobShadow* b) { blobs_.emplace_back(b); }
void RenderWorld::Remove(BlobShadow* b) { Drop(blobs_, b); }

Camera* RenderWorld::DrawingCamera() const {
  Camera* best = nullptr;
  for (auto& ref : cameras_) {
    Camera* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

RenderView RenderWorld::PickView(float aspect) {
  if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 16.0f / 9.0f;
  Camera* cam = DrawingCamera();
  bool fallback = false;
  if (!cam) {
    // Nothing enabled: keep looking through the camera that drew last, still following
    // its object if that object moves, rather than showing an empty screen.
    fallback = true;
    cam = lastCamera_.Get();
  }
  RenderView v;
  if (cam) {
    v.view = cam->ViewMatrix();
    v.projection = cam->ProjectionMatrix(aspect);
    v.position = cam->transform().Position();
    v.camera = cam;
    v.clearToColor = cam->clearToColor;
    v.background = cam->backgroundColor;
    v.farClip = cam->farClipPlane;
    if (!fallback) lastCamera_ = cam;
  } else if (lastView_) {
    v = *lastView_;
    v.camera = nullptr;
  } else {
    // No camera was ever seen: a wide look at the origin from above and behind.
    v.position = {0, 12, -24};
    v.view = glm::lookAtLH(v.position, glm::vec3(0), glm::vec3(0, 1, 0));
    v.projection = Projection(60, aspect, 0.3f, 1000);
  }
  v.fallback = fallback;
  lastView_ = v;
  return v;
}

Light* RenderWorld::MainLight() const {
  for (auto& ref : lights_)
    if (Light* l = ref.Get(); l && l->IsActiveAndEnabled()) return l;
  return nullptr;
}

const std::vector<Ref<MeshRenderer>>& RenderWorld::Renderers() {
  Compact(renderers_);
  return renderers_;
}

const std::vector<Ref<BlobShadow>>& RenderWorld::BlobShadows() {
  Compact(blobs_);
  return blobs_;
}

namespace {

// Ray against the unit shape of a mesh, in the shape's own space: the box [-0.5, 0.5]^3
// (spheres and cylinders are taken as their boxes, close enough for a shadow), the
// plane y = 0, and the wedge's slope y = z (over the same box).
struct ShapeHit {
  float t;
  glm::vec3 normal;  // shape space
};

std::optional<ShapeHit> HitUnitShape(MeshKind kind, glm::vec3 o, glm::vec3 d) {
  if (kind == MeshKind::Plane) {
    if (std::abs(d.y) < 1e-9f) return std::nullopt;
    float t = -o.y / d.y;
    glm::vec3 p = o + d * t;
    if (t < 0 || std::abs(p.x) > 0.5f || std::abs(p.z) > 0.5f) return std::nullopt;
    return ShapeHit{t, {0, d.y < 0 ? 1.0f : -1.0f, 0}};
  }
  float tMin = 0, tMax = 1e30f;
  glm::vec3 normal(0, 1, 0);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (o[i] < -0.5f || o[i] > 0.5f) return std::nullopt;
      continue;
    }
    float a = (-0.5f - o[i]) / d[i], b = (0.5f - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    if (a > tMin) {
      tMin = a;
      normal = glm::vec3(0);
      normal[i] = d[i] > 0 ? -1.0f : 1.0f;
    }
    tMax = std::min(tMax, b);
    if (tMin > tMax) return std::nullopt;
  }
  if (kind != MeshKind::Wedge) return ShapeHit{tMin, normal};
  // The wedge's solid is y <= z inside the box; find where the ray enters it.
  auto inside = [](glm::vec3 p) { return p.y <= p.z + 1e-5f; };
  if (inside(o + d * tMin)) return ShapeHit{tMin, normal};
  float denom = d.y - d.z;
  if (std::abs(denom) < 1e-9f) return std::nullopt;
  float t = (o.z - o.y) / denom;
  if (t < tMin || t > tMax) return std::nullopt;
  return ShapeHit{t, glm::normalize(glm::vec3(0, 1, -1))};
}

}  // namespace

std::optional<GroundHit> RenderWorld::FindGroundBelow(glm::vec3 from, float maxDistance,
                                                     const GameObject* ignore) {
  std::optional<GroundHit> best;
  for (auto& ref : Renderers()) {
    MeshRenderer* r = ref.Get();
    if (!r || !r->IsActiveAndEnabled()) continue;
    if (ignore && (&r->gameObject() == ignore ||
                   r->transform().IsChildOf(const_cast<GameObject*>(ignore)->transform())))
      continue;
    glm::mat4 toWorld = r->ShapeToWorld();
    if (std::abs(glm::determinant(toWorld)) < 1e-12f && r->mesh != MeshKind::Plane) continue;
    glm::mat4 toShape = glm::inverse(toWorld);
    glm::vec3 o = toShape * glm::vec4(from, 1);
    glm::vec3 d = toShape * glm::vec4(0, -1, 0, 0);
    auto hit = HitUnitShape(r->mesh, o, d);
    if (!hit) continue;
    // t is in the shape's units along d, which maps to one world metre per unit of t.
    float dist = hit->t;
    if (dist > maxDistance || (best && dist >= best->distance)) continue;
    glm::vec3 n = glm::transpose(glm::mat3(toShape)) * hit->normal;
    best = GroundHit{from - glm::vec3(0, dist, 0), glm::normalize(n), dist};
  }
  return best;
}

glm::mat4 RenderWorld::ViewFromPose(glm::vec3 position, glm::quat rotation) {
  glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 RenderWorld::Projection(float fovDegrees, float aspect, float nearClip, float farClip) {
  float fov = std::clamp(std::isfinite(fovDegrees) ? fovDegrees : 60.0f, 1.0f, 179.0f);
  float n = std::isfinite(nearClip) && nearClip > 1e-4f ? nearClip : 0.3f;
  float f = std::isfinite(farClip) && farClip > n + 1e-3f ? farClip : n + 1000.0f;
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

}  // namespace eng
