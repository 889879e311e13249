#pragma once
// Tweens as scripts start them: Tween::Move(obj, target, seconds).SetEase("easeOutBack").
// A tween holds its target by handle, so a destroyed object just ends its tweens. A new
// tween of the same kind (position, scale or a component's value such as a UI alpha, on
// overlapping axes) on the same object replaces the running one and starts from where the
// object is.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/tween/easing.h"

namespace eng {

class Component;
class GameObject;
class Transform;

/// Which components of a vector a tween drives; the others keep their values.
enum class Axes : uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, XYZ = 7 };

using TweenId = uint64_t;

/// How a tween reads and writes one float of a component (a UI colour's alpha, say).
struct TweenValue {
  float (*read)(const Component&) = nullptr;
  void (*write)(Component&, float) = nullptr;
};

/// The object a tween drives, from whatever the caller holds. Null is allowed: the tween
/// then logs a warning and does nothing.
struct TweenTarget {
  GameObject* object = nullptr;
  TweenTarget(GameObject* o) : object(o) {}
  TweenTarget(GameObject& o) : object(&o) {}
  TweenTarget(const Ref<GameObject>& r) : object(r.Get()) {}
  TweenTarget(Transform& t);
};

/// A handle to a tween; it may outlive the tween: calls on a finished one do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenHandle& SetEase(Ease ease);
  /// An unknown name logs an error and keeps the curve (easeOutExpo unless set before).
  TweenHandle& SetEase(std::string_view name);
  /// Seconds before the tween starts moving; its start value is read when it starts.
  TweenHandle& SetDelay(float seconds);
  /// Plays again from the start value; cycles -1 repeats without end.
  TweenHandle& SetLoop(int cycles = -1);
  /// Plays there and back; one cycle is both ways; cycles -1 repeats without end.
  TweenHandle& SetLoopPingPong(int cycles = -1);
  /// Runs on unscaled time, so a time scale of 0 does not stop it.
  TweenHandle& SetIgnoreTimeScale(bool on = true);
  /// Called once, after the last frame of a tween that ends (never for an endless loop, a
  /// cancelled tween or a target that was destroyed).
  TweenHandle& OnComplete(std::function<void()> callback);
  /// The same, skipped when owner has been destroyed by then.
  TweenHandle& OnComplete(Component& owner, std::function<void()> callback);

  bool IsRunning() const;
  /// Stops the tween where it is, without its completion callback.
  void Cancel();
  TweenId Id() const { return id_; }

 private:
  TweenId id_ = 0;
};

class Tween {
 public:
  /// World position to `to` on the chosen axes.
  static TweenHandle Move(TweenTarget target, glm::vec3 to, float seconds, Axes axes = Axes::XYZ);
  static TweenHandle MoveX(TweenTarget target, float x, float seconds);
  static TweenHandle MoveY(TweenTarget target, float y, float seconds);
  static TweenHandle MoveZ(TweenTarget target, float z, float seconds);
  /// Local position (relative to the parent) to `to` on the chosen axes.
  static TweenHandle MoveLocal(TweenTarget target, glm::vec3 to, float seconds, Axes axes = Axes::XYZ);
  static TweenHandle MoveLocalX(TweenTarget target, float x, float seconds);
  static TweenHandle MoveLocalY(TweenTarget target, float y, float seconds);
  static TweenHandle MoveLocalZ(TweenTarget target, float z, float seconds);
  /// Local scale to `to` on the chosen axes.
  static TweenHandle Scale(TweenTarget target, glm::vec3 to, float seconds, Axes axes = Axes::XYZ);
  /// Sets the scale to `from` at once (on the chosen axes) and tweens back to the
  /// object's own scale. When it replaces a running scale tween, the own scale is where
  /// that tween would have come to rest, so repeated calls never shrink the object.
  static TweenHandle ScaleFrom(TweenTarget target, glm::vec3 from, float seconds, Axes axes = Axes::XYZ);
  /// Swells the scale by `amount` and springs back to the own scale (punch curve).
  static TweenHandle PunchScale(TweenTarget target, glm::vec3 amount, float seconds);
  /// One float of a component to `to`, read and written through `access`. A new value
  /// tween on the same object replaces the running one.
  static TweenHandle Value(Component* target, TweenValue access, float to, float seconds);

  /// Stops every tween on the object (no completion callbacks).
  static void Cancel(TweenTarget target);
  static bool IsTweening(TweenTarget target);
};

}  // namespace eng
