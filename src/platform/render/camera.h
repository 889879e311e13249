#pragma once
// A view into the scene. Of the enabled cameras on active objects the one with the
// highest depth draws (a later-enabled camera wins a tie); with none enabled the view of
// the camera that drew last is kept, so the screen never goes black.

#include <glm/glm.hpp>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace eng {

class Camera : public Component {
 public:
  float depth = 0;
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool clearToColor = false;  ///< true: fill with backgroundColor instead of the sky
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  /// World to view; the camera looks along its transform's forward (+Z), +Y up.
  glm::mat4 ViewMatrix() const;
  /// View to clip space for a width/height aspect.
  glm::mat4 ProjectionMatrix(float aspect) const;

  /// The camera that draws this frame, or nullptr when none is enabled.
  static Camera* Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
