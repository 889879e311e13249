/*
 * Turns script calls into TweenState records held by the current engine's TweenSystem. A handle
 * carries just the id, and each setter looks the state up again, so it does nothing once the tween
 * is gone. Plain tweens pass through To or Value into Start, while ScaleFrom and PunchScale add
 * their state themselves because their start value is known at the call. Setters change a state
 * that has already been added, and SetDelay may have to undo what creation wrote to the object.
 */
#include "platform/tween/tween.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tween/tween_system.h"

namespace eng {
namespace {

// Adds the system on first use; the queries and cancels below only look for one, so they never
// create it.
TweenSystem& Tweens() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }

uint8_t Bits(Axes a) { return static_cast<uint8_t>(a); }

TweenState Make(TweenChannel channel, GameObject* object, float seconds, uint8_t axes) {
  TweenState s;
  s.channel = channel;
  s.object = object;
  // Negative and NaN lengths become 0, which means the end value is applied at once.
  s.durationSeconds = seconds > 0 ? seconds : 0;
  s.axes = axes;
  return s;
}

// Zero-length tweens show their end value in the call, so that "alpha 0 at once" followed
// by a fade in the same frame fades from 0.
TweenHandle Start(TweenState s, glm::vec3* replacedRest = nullptr) {
  TweenSystem& sys = Tweens();
  TweenId id = sys.Add(std::move(s), replacedRest);
  TweenState* st = sys.Find(id);
  if (st->durationSeconds <= 0 && !st->punch) {
    // Must be read before the end value is written, because SetDelay puts this value back.
    if (!st->fromGiven) st->from = TweenSystem::Read(*st);
    st->started = true;
    st->appliedAtCreation = true;
    TweenSystem::Write(*st, st->to);
  }
  return TweenHandle(id);
}

TweenHandle To(TweenChannel channel, GameObject* object, glm::vec3 to, float seconds, uint8_t axes,
               const char* what) {
  // The empty handle has id 0, for which IsRunning is false and Cancel does nothing.
  if (!object) {
    Log::Warning(Str("tween: ", what, " without a target object"));
    return {};
  }
  TweenState s = Make(channel, object, seconds, axes);
  s.to = to;
  return Start(std::move(s));
}

}  // namespace

TweenTarget::TweenTarget(Transform& t) : object(&t.gameObject()) {}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenState* s = Tweens().Find(id_)) s->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetEase(std::string_view name) {
  if (auto e = ParseEase(name)) return SetEase(*e);
  Log::Error(Str("tween: unknown easing '", name, "'"));
  return *this;
}

// Zero or less is ignored, so it does not clear a delay set before. For alpha 1, a zero-length
// tween to 0 with a delay of 2 first shows 0 in Start; this call writes 1 back, and the change to
// 0 waits for the delay.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  TweenState* s = Tweens().Find(id_);
  if (!s || seconds <= 0) return *this;
  if (s->appliedAtCreation) {
    // It showed its end value too early: put the start value back until the delay ends.
    TweenSystem::Write(*s, s->from);
    s->appliedAtCreation = false;
    // A start value that was read is given up, so it can be read afresh after the delay; one given
    // by the caller stays.
    s->started = s->fromGiven ? s->started : false;
  }
  // A tween already moving from a value it read takes no delay any more.
  if (!s->started || s->fromGiven) s->delaySeconds = seconds;
  return *this;
}

TweenHandle& TweenHandle::SetLoop(int cycles) {
  if (TweenState* s = Tweens().Find(id_)) {
    s->loop = TweenLoop::Restart;
    // -1 marks an endless loop: 3 is stored as 3, while 0 and negative counts become -1.
    s->cyclesLeft = cycles > 0 ? cycles : -1;
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoopPingPong(int cycles) {
  if (TweenState* s = Tweens().Find(id_)) {
    s->loop = TweenLoop::PingPong;
    s->cyclesLeft = cycles > 0 ? cycles : -1;
  }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool on) {
  if (TweenState* s = Tweens().Find(id_)) s->ignoreTimeScale = on;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenState* s = Tweens().Find(id_)) {
    s->onComplete = std::move(callback);
    // Clears the owner of an earlier call, so the new callback does not depend on that component.
    s->hasCallbackOwner = false;
    s->callbackOwner = nullptr;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(Component& owner, std::function<void()> callback) {
  if (TweenState* s = Tweens().Find(id_)) {
    s->onComplete = std::move(callback);
    // The flag marks that an owner was given, which a null owner alone could not tell once the
    // component is destroyed.
    s->hasCallbackOwner = true;
    s->callbackOwner = &owner;
  }
  return *this;
}

bool TweenHandle::IsRunning() const {
  // Asks for an engine that may be absent, so a handle kept past the engine's end can still be
  // queried.
  Engine* e = Engine::CurrentOrNull();
  if (!e || !id_) return false;
  TweenSystem* sys = e->FindSystem<TweenSystem>();
  return sys && sys->IsRunning(id_);
}

void TweenHandle::Cancel() {
  Engine* e = Engine::CurrentOrNull();
  if (!e || !id_) return;
  if (TweenSystem* sys = e->FindSystem<TweenSystem>()) sys->Remove(id_);
}

TweenHandle Tween::Move(TweenTarget t, glm::vec3 to, float seconds, Axes axes) {
  return To(TweenChannel::Position, t.object, to, seconds, Bits(axes), "Move");
}
// The zeros for y and z are placeholders: the axis mask keeps them from being applied.
TweenHandle Tween::MoveX(TweenTarget t, float x, float seconds) { return Move(t, {x, 0, 0}, seconds, Axes::X); }
TweenHandle Tween::MoveY(TweenTarget t, float y, float seconds) { return Move(t, {0, y, 0}, seconds, Axes::Y); }
TweenHandle Tween::MoveZ(TweenTarget t, float z, float seconds) { return Move(t, {0, 0, z}, seconds, Axes::Z); }

TweenHandle Tween::MoveLocal(TweenTarget t, glm::vec3 to, float seconds, Axes axes) {
  return To(TweenChannel::LocalPosition, t.object, to, seconds, Bits(axes), "MoveLocal");
}
TweenHandle Tween::MoveLocalX(TweenTarget t, float x, float seconds) {
  return MoveLocal(t, {x, 0, 0}, seconds, Axes::X);
}
TweenHandle Tween::MoveLocalY(TweenTarget t, float y, float seconds) {
  return MoveLocal(t, {0, y, 0}, seconds, Axes::Y);
}
TweenHandle Tween::MoveLocalZ(TweenTarget t, float z, float seconds) {
  return MoveLocal(t, {0, 0, z}, seconds, Axes::Z);
}

TweenHandle Tween::Scale(TweenTarget t, glm::vec3 to, float seconds, Axes axes) {
  return To(TweenChannel::Scale, t.object, to, seconds, Bits(axes), "Scale");
}

TweenHandle Tween::ScaleFrom(TweenTarget t, glm::vec3 from, float seconds, Axes axes) {
  if (!t.object) {
    Log::Warning("tween: ScaleFrom without a target object");
    return {};
  }
  TweenState s = Make(TweenChannel::Scale, t.object, seconds, Bits(axes));
  glm::vec3 own = t.object->transform().LocalScale();
  // Starts as the current scale, which stands when no running tween is replaced.
  glm::vec3 rest = own;
  TweenSystem& sys = Tweens();
  // Add can change rest to where the replaced tween would have ended. If a first call from 0.5 has
  // reached 0.7 on its way to 1, a second call still ends at 1, not 0.7.
  TweenId id = sys.Add(std::move(s), &rest);
  TweenState* st = sys.Find(id);
  st->fromGiven = true;
  // Axes not chosen start and end at the current scale, so they hold still.
  st->from = own;
  st->to = own;
  for (int a = 0; a < 3; ++a)
    if (st->axes & (1 << a)) {
      st->from[a] = from[a];
      st->to[a] = rest[a];
    }
  // Shows the start scale in this call, so no frame is drawn at the old size first.
  TweenSystem::Write(*st, st->from);
  if (st->durationSeconds <= 0) {
    st->started = true;
    st->appliedAtCreation = true;
    // With no length the end scale wins at once, while from stays stored for a later SetDelay.
    TweenSystem::Write(*st, st->to);
  }
  return TweenHandle(id);
}

TweenHandle Tween::PunchScale(TweenTarget t, glm::vec3 amount, float seconds) {
  if (!t.object) {
    Log::Warning("tween: PunchScale without a target object");
    return {};
  }
  TweenState s = Make(TweenChannel::Scale, t.object, seconds, Bits(Axes::XYZ));
  glm::vec3 base = t.object->transform().LocalScale();
  TweenSystem& sys = Tweens();
  // As in ScaleFrom, base becomes the replaced tween's resting scale, so punches in quick
  // succession do not build up.
  TweenId id = sys.Add(std::move(s), &base);
  TweenState* st = sys.Find(id);
  st->punch = true;
  st->fromGiven = true;
  st->from = base;
  // For a punch this holds the amount of the swing, not a scale to end at.
  st->to = amount;
  st->ease = Ease::Punch;
  // A replaced tween may have left the scale in mid-swing; this puts it back on base before the
  // punch starts.
  TweenSystem::Write(*st, base);
  return TweenHandle(id);
}

TweenHandle Tween::Value(Component* target, TweenValue access, float to, float seconds) {
  if (!target) {
    Log::Warning("tween: Value without a target component");
    return {};
  }
  // The single float travels in x, so the mask is X alone. The component's object is stored as the
  // target, so Cancel on that object stops value tweens too.
  TweenState s = Make(TweenChannel::Value, &target->gameObject(), seconds, Bits(Axes::X));
  s.component = target;
  s.access = access;
  s.to = glm::vec3(to);
  return Start(std::move(s));
}

void Tween::Cancel(TweenTarget t) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || !t.object) return;
  if (TweenSystem* sys = e->FindSystem<TweenSystem>()) sys->RemoveAll(t.object);
}

bool Tween::IsTweening(TweenTarget t) {
  Engine* e = Engine::CurrentOrNull();
  if (!e || !t.object) return false;
  TweenSystem* sys = e->FindSystem<TweenSystem>();
  return sys && sys->HasAny(t.object);
}

}  // namespace eng
