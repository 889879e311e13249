/*
 * Connects a component to its engine: enabling goes through the activation code, while delayed
 * calls and routines are handed to the scheduler and routine runner with this component as owner.
 * Methods are found by name through info_, so an unregistered class has none to call.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::ClassName() const {
  // A static empty string keeps the returned reference valid when info_ is null.
  static const std::string none;
  return info_ ? info_->name : none;
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroyRequested_;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object just the flag changes; the engine reads it when the object becomes
  // active.
  if (!owner_ || !owner_->ActiveInHierarchy()) return;
  Engine& e = Engine::Current();
  if (on) {
    e.OnComponentActivated(*this);
  } else if (onEnableCalled_) {
    // Cleared before the hook, so a nested disable cannot run OnDisable twice.
    onEnableCalled_ = false;
    OnDisable();
  }
}

void Component::ScheduleCall(std::string_view method, float delaySeconds) {
  const MethodInfo* m = info_ ? info_->FindMethod(method) : nullptr;
  if (!m || m->arg != ArgKind::None) {
    Log::Error(Str("scheduled call: ", ClassName().empty() ? "component" : ClassName(),
                   " has no method '", method, "' without arguments"));
    return;
  }
  Engine& e = Engine::Current();
  // The due time is absolute: a 0.5 s delay asked for at scaled time 10 is due at 10.5.
  e.GetScheduler().Schedule(*this, *m, e.GetTime().ScaledTime() + delaySeconds);
}

void Component::CancelCalls(std::string_view method) {
  Engine::Current().GetScheduler().Cancel(*this, method);
}

void Component::CancelAllCalls() { Engine::Current().GetScheduler().CancelAll(*this); }

bool Component::IsCallPending(std::string_view method) const {
  return Engine::Current().GetScheduler().IsPending(*this, method);
}

RoutineId Component::StartRoutine(std::string_view name, Routine routine) {
  // Tests the object, not enabled_, so a disabled component on an active object can still start
  // routines.
  if (!owner_ || !owner_->ActiveInHierarchy()) {
    Log::Warning(Str("routine '", name, "' not started: '", owner_ ? owner_->Name() : "?",
                     "' is inactive"));
    return kNoRoutine;
  }
  return Engine::Current().Routines().Start(*this, std::string(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) { Engine::Current().Routines().Stop(*this, name); }
void Component::StopRoutine(RoutineId id) { Engine::Current().Routines().Stop(id); }
void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

bool Component::CallMethod(std::string_view method) {
  const MethodInfo* m = info_ ? info_->FindMethod(method) : nullptr;
  if (!m) return false;
  m->call(*this, MethodArg{});
  return true;
}

}  // namespace eng
