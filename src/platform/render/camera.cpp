/*
 * Turns the transform and the lens fields into matrices through static helpers of RenderWorld, and
 * keeps the camera listed in the current RenderWorld while it is enabled. The choice of the
 * drawing camera is made there, and Current only passes it on.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/render/render_world.h"

namespace eng {

glm::mat4 Camera::ViewMatrix() const { return RenderWorld::ViewFromPose(transform().Position(), transform().Rotation()); }

// Computed anew on each call, so a changed field of view or clip plane counts from the next call.
glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return RenderWorld::Projection(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Camera* Camera::Current() { return RenderWorld::Current().DrawingCamera(); }

void Camera::OnEnable() { RenderWorld::Current().Add(this); }
void Camera::OnDisable() { RenderWorld::Current().Remove(this); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Camera, "Camera", [](eng::ClassBuilder<eng::Camera>& c) {
  c.Field("depth", &eng::Camera::depth)
      .Field("fieldOfView", &eng::Camera::fieldOfView)
      .Field("nearClipPlane", &eng::Camera::nearClipPlane)
      .Field("farClipPlane", &eng::Camera::farClipPlane)
      .Field("clearToColor", &eng::Camera::clearToColor)
      .Field("backgroundColor", &eng::Camera::backgroundColor);
})
