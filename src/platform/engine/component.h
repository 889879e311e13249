#pragma once
// Base of every behaviour attached to a GameObject, with its lifecycle hooks.

#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace eng {
namespace detail {
class SceneBuilder;
}

class GameObject;
class Transform;
struct ClassInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  /// Registered class name ("GameManager"), or "" for an unregistered class.
  const std::string& ClassName() const;
  const ClassInfo* Info() const { return info_; }

  bool Enabled() const { return enabled_; }
  /// Enables or disables; OnEnable/OnDisable run when the object is active.
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  bool IsStarted() const { return started_; }
  bool IsAwake() const { return awake_; }

  // Lifecycle hooks, all on the main thread. Awake runs when the object is first active
  // (after every object of a freshly loaded scene exists), Start before the first update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Another object's trigger volume or body began to overlap this object's (or vice versa).
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  /// The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// Calls the registered no-argument method `method` of this component after
  /// delaySeconds of scaled time. Unknown methods log an error and schedule nothing.
  void ScheduleCall(std::string_view method, float delaySeconds);
  void CancelCalls(std::string_view method);
  void CancelAllCalls();
  bool IsCallPending(std::string_view method) const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Refused with a warning while the object is inactive.
  RoutineId StartRoutine(std::string_view name, Routine routine);
  RoutineId StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls a registered method by name with an optional argument; false when unknown.
  bool CallMethod(std::string_view method);

 private:
  friend class GameObject;
  friend class Engine;
  friend class Registry;
  friend class detail::SceneBuilder;
  GameObject* owner_ = nullptr;
  const ClassInfo* info_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // enabled state as last reported to the component
  bool destroyRequested_ = false;
  // Place in each of the engine's dispatch lists (all, update, fixed update, late update).
  size_t listIndex_[4] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1),
                          static_cast<size_t>(-1)};
};

}  // namespace eng
