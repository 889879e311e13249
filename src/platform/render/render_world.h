#pragma once
// What there is to draw this frame, per engine: the enabled cameras, mesh renderers,
// lights and blob shadows, the choice of view, and the figures of the last drawn frame.
// Headless, so the choices the renderer makes are the same in tests.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/object.h"
#include "platform/engine/system.h"

namespace eng {

class Camera;
class MeshRenderer;
class Light;
class BlobShadow;
class GameObject;

/// The view the frame is drawn with.
struct RenderView {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec3 position{0};
  Ref<Camera> camera;         ///< the camera it came from (may be disabled: see fallback)
  bool fallback = false;      ///< no camera was enabled; the last one's view is kept
  bool clearToColor = false;
  Color background{0, 0, 0, 1};
  float farClip = 1000;
};

/// Where a blob shadow lands.
struct GroundHit {
  glm::vec3 point{0};
  glm::vec3 normal{0, 1, 0};  ///< of the surface hit, world space
  float distance = 0;  ///< metres below the probe
};

/// Figures of the last drawn frame, for the F3 overlay and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshInstances = 0;
  int uiQuads = 0;
  double frameSeconds = 0;     ///< wall time from one frame to the next
  double smoothedFps = 0;
  double renderCpuSeconds = 0; ///< time spent building and submitting the frame
};

class RenderWorld : public System {
 public:
  /// The current engine's world (added on first use).
  static RenderWorld& Current();

  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(BlobShadow* b);
  void Remove(BlobShadow* b);

  /// The enabled camera of highest depth; a later-enabled one wins a tie.
  Camera* DrawingCamera() const;
  /// The view of this frame for a width/height aspect; remembers it for the fallback.
  RenderView PickView(float aspect);
  /// The first enabled light, or nullptr (the renderer then uses a default sun).
  Light* MainLight() const;

  const std::vector<Ref<MeshRenderer>>& Renderers();
  const std::vector<Ref<BlobShadow>>& BlobShadows();

  /// The first mesh surface straight below `from` within maxDistance metres, skipping
  /// the meshes of `ignore` and of everything below it.
  std::optional<GroundHit> FindGroundBelow(glm::vec3 from, float maxDistance, const GameObject* ignore);

  RenderStats stats;

  /// Left-handed view for a pose looking along +Z with +Y up.
  static glm::mat4 ViewFromPose(glm::vec3 position, glm::quat rotation);
  /// Perspective to OpenGL clip space, matching ViewFromPose.
  static glm::mat4 Projection(float fovDegrees, float aspect, float nearClip, float farClip);

 private:
  template <class T>
  static void Drop(std::vector<Ref<T>>& list, T* item);
  template <class T>
  static void Compact(std::vector<Ref<T>>& list);

  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<MeshRenderer>> renderers_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<BlobShadow>> blobs_;
  Ref<Camera> lastCamera_;
  std::optional<RenderView> lastView_;
};

}  // namespace eng
