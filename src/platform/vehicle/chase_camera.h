#pragma once
// The chase camera rig: follows a car smoothly without passing through the track, with
// views stepped in order (behind, high, far, then the wheel view low beside the front
// wheel) by NextView() and the C key. It moves and turns its own object; the rendering
// camera sits below it at local (0, y, 0), so a camera-shake object between them can
// jitter local x and z around 0. With no target it stays where it is. When the car drops
// well below the last height it drove at (a fall off the track), the rig stops following
// and watches the car fall from where it is, until the car is on its wheels again or the
// rig is snapped behind it (a respawn).

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

class GameObject;

class ChaseCamera : public Component {
 public:
  struct View {
    const char* name;
    float distance;    ///< m behind the car
    float height;      ///< m above the car's origin
    float lookHeight;  ///< m above the car's origin that the camera looks at
  };
  static constexpr int kViewCount = 3;  ///< behind, high, far; the wheel view comes after
  static const View kViews[kViewCount];

  Ref<GameObject> target;          ///< the followed car; empty: stays where it is
  float followSharpness = 7.0f;    ///< 1/s, higher follows tighter
  float turnSharpness = 5.0f;      ///< 1/s for the heading the camera sits behind
  float clipMargin = 0.3f;         ///< m kept from the track when it blocks the view
  glm::vec3 wheelOffset{0.45f, 0.15f, -0.2f};  ///< from the front-left wheel centre (out, up, back)
  int startView = 0;
  float fallHoldDrop = 3.0f;       ///< m below the last driven height at which a fall holds the rig

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  /// The chase camera of the active scene (then of the persistent objects), or nullptr.
  static ChaseCamera* FindInScene();

  void SetTarget(GameObject* car);
  void ClearTarget() { target.Reset(); }
  GameObject* Target() const { return target.Get(); }
  /// Steps to the next view: behind, high, far, wheel, and round again.
  void NextView();
  void SetWheelView();
  void SetView(int index);
  /// 0..kViewCount-1, or kViewCount for the wheel view.
  int ViewIndex() const { return view_; }
  bool IsWheelView() const { return view_ == kViewCount; }
  std::string ViewName() const;
  /// Places the rig at the current view's pose at once (after a teleport of the car) and
  /// ends a fall hold.
  void Snap();
  /// The car is falling below the track and the rig only watches it.
  bool IsHoldingForFall() const { return falling_; }

 private:
  void Follow(float dt, bool snap);
  void FollowWheel();
  glm::vec3 LookPoint(const GameObject& car) const;
  bool UpdateFallHold(const GameObject& car);
  void WatchFromHere(const GameObject& car);
  int view_ = 0;
  float heading_ = 0;  // radians about world up that the camera sits behind
  bool headingValid_ = false;
  float drivenHeight_ = 0;  // the car's height when it last had support (wheels, a ride)
  bool drivenHeightValid_ = false;
  bool falling_ = false;
};

}  // namespace eng
