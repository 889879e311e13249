#pragma once
// A subsystem that takes part in the frame (physics, tweens, drawing, service polling).

#include <string_view>

namespace eng {

class Scene;

class System {
 public:
  virtual ~System() = default;
  /// Lower runs first within each phase.
  virtual int Order() const { return 0; }
  /// Start of the frame: input, results of outside services.
  virtual void BeginFrame() {}
  /// Each fixed step, after the components' FixedUpdate (physics, trigger events).
  virtual void FixedStep() {}
  /// After Update, scheduled calls and routines (tweens).
  virtual void AfterUpdate() {}
  /// After LateUpdate (cameras).
  virtual void LateStep() {}
  /// After the frame's scene loads (drawing).
  virtual void EndFrame() {}
  /// A scene is about to be torn down.
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace eng
