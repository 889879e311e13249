#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace eng {

// Only meaningful once `from` is known, that is after the start or when it was given. With from 2
// and to 5, a ping-pong rests at 2 and a plain tween at 5.
glm::vec3 TweenState::RestValue() const {
  if (punch || loop == TweenLoop::PingPong) return from;
  return to;
}

TweenId TweenSystem::Add(TweenState state, glm::vec3* replacedRest) {
  const GameObject* obj = state.object.Get();
  bool positions = state.channel == TweenChannel::Position || state.channel == TweenChannel::LocalPosition;
  if (auto it = byObject_.find(obj); it != byObject_.end()) {
    std::vector<TweenId> ids = it->second;  // RemoveAt edits the list
    for (TweenId id : ids) {
      auto at = index_.find(id);
      if (at == index_.end()) continue;
      TweenState& t = tweens_[at->second];
      if (t.object.Get() != obj || t.finished) continue;
      bool sameChannel = t.channel == state.channel;
      // World and local moves of one object fight over the same position whatever their axes.
      bool crossSpace = positions && !sameChannel &&
                        (t.channel == TweenChannel::Position || t.channel == TweenChannel::LocalPosition);
      if (crossSpace || (sameChannel && (t.axes & state.axes))) {
        if (replacedRest && (t.started || t.fromGiven)) *replacedRest = t.RestValue();
        RemoveAt(at->second);
      }
    }
  }
  state.id = nextId_++;
  state.key = obj;
  index_[state.id] = tweens_.size();
  byObject_[obj].push_back(state.id);
  tweens_.push_back(std::move(state));
  cruise_.emplace_back();
  return tweens_.back().id;
}

TweenState* TweenSystem::Find(TweenId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return nullptr;
  TweenState& s = tweens_[it->second];
  if (s.finished) return nullptr;
  Land(it->second);  // the caller may change what the cruise copied
  return &s;
}

bool TweenSystem::IsRunning(TweenId id) const {
  auto it = index_.find(id);
  return it != index_.end() && !tweens_[it->second].finished;
}

void TweenSystem::RemoveAt(size_t i) {
  TweenId id = tweens_[i].id;
  index_.erase(id);
  if (auto it = byObject_.find(tweens_[i].key); it != byObject_.end()) {
    std::erase(it->second, id);
    if (it->second.empty()) byObject_.erase(it);
  }
  if (i + 1 != tweens_.size()) {
    tweens_[i] = std::move(tweens_.back());
    cruise_[i] = cruise_.back();
    index_[tweens_[i].id] = i;
  }
  tweens_.pop_back();
  cruise_.pop_back();
}

void TweenSystem::Land(size_t i) {
  TweenCruise& c = cruise_[i];
  if (!c.on) return;
  tweens_[i].elapsedSeconds = c.elapsedSeconds;
  c.on = false;
}

void TweenSystem::Remove(TweenId id) {
  auto it = index_.find(id);
  if (it != index_.end()) RemoveAt(it->second);
}

void TweenSystem::RemoveAll(const GameObject* object) {
  auto it = byObject_.find(object);
  if (it == byObject_.end()) return;
  std::vector<TweenId> ids = it->second;
  for (TweenId id : ids)
    if (auto at = index_.find(id); at != index_.end() && tweens_[at->second].object.Get() == object)
      RemoveAt(at->second);
}

bool TweenSystem::HasAny(const GameObject* object) const {
  auto it = byObject_.find(object);
  if (it == byObject_.end()) return false;
  for (TweenId id : it->second)
    if (auto at = index_.find(id); at != index_.end()) {
      const TweenState& t = tweens_[at->second];
      if (!t.finished && t.object.Get() == object) return true;
    }
  return false;
}

glm::vec3 TweenSystem::Read(const TweenState& s) {
  if (s.channel == TweenChannel::Value) {
    Component* c = s.component.Get();
    return glm::vec3(c ? s.access.read(*c) : 0.0f);
  }
  GameObject* o = s.object.Get();
  if (!o) return glm::vec3(0);
  switch (s.channel) {
    case TweenChannel::Position: return o->transform().Position();
    case TweenChannel::LocalPosition: return o->transform().LocalPosition();
    default: return o->transform().LocalScale();
  }
}

void TweenSystem::Write(const TweenState& s, glm::vec3 v) {
  if (s.channel == TweenChannel::Value) {
    if (Component* c = s.component.Get()) s.access.write(*c, v.x);
    return;
  }
  if (GameObject* o = s.object.Get()) WriteTransform(s, o->transform(), v);
}

namespace {

// `cur` with the driven axes taken from v.
inline glm::vec3 Merge(glm::vec3 cur, const glm::vec3& v, uint8_t axes) {
  if (axes & 1) cur.x = v.x;
  if (axes & 2) cur.y = v.y;
  if (axes & 4) cur.z = v.z;
  return cur;
}

[[gnu::always_inline]] inline void WriteChannel(TweenChannel channel, uint8_t axes, Transform& tr, const glm::vec3& v) {
  switch (channel) {
    case TweenChannel::Scale: tr.SetLocalScale(Merge(tr.LocalScale(), v, axes)); break;
    case TweenChannel::LocalPosition: tr.SetLocalPosition(Merge(tr.LocalPosition(), v, axes)); break;
    default: tr.SetPosition(Merge(tr.Position(), v, axes)); break;
  }
}

}  // namespace

void TweenSystem::WriteTransform(const TweenState& s, Transform& tr, glm::vec3 v) {
  WriteChannel(s.channel, s.axes, tr, v);
}

// Frame times summed to a duration fall a hair short of it; this much short is done.
constexpr double kEndSlackSeconds = 1e-6;

void TweenSystem::Advance(TweenState& s, double dt, GameObject* target) {
  if (s.delaySeconds > 0) {
    s.delaySeconds -= dt;
    if (s.delaySeconds > kEndSlackSeconds) return;
    dt = std::max(0.0, -s.delaySeconds);  // the rest of the frame past the delay counts
    s.delaySeconds = 0;
  }
  if (!s.started) {
    s.started = true;
    if (!s.fromGiven) s.from = Read(s);
    if (s.punch) s.to = s.from + s.to;  // `to` held the punch amount until now
  }
  if (s.durationSeconds <= 0) {
    Write(s, s.punch ? s.from : s.to);
    s.finished = true;
    return;
  }
  s.elapsedSeconds += dt;
  while (s.elapsedSeconds + kEndSlackSeconds >= s.durationSeconds) {
    if (s.loop == TweenLoop::Once) {
      s.elapsedSeconds = s.durationSeconds;
      s.finished = true;
      break;
    }
    if (s.loop == TweenLoop::PingPong) {
      // A cycle ends on the way back, at the start value.
      if (s.backwards && s.cyclesLeft > 0 && --s.cyclesLeft == 0) {
        s.elapsedSeconds = s.durationSeconds;
        s.finished = true;
        break;
      }
      s.backwards = !s.backwards;
    } else if (s.cyclesLeft > 0 && --s.cyclesLeft == 0) {
      s.elapsedSeconds = s.durationSeconds;
      s.finished = true;
      break;
    }
    s.elapsedSeconds = std::max(0.0, s.elapsedSeconds - s.durationSeconds);
  }
  float p = static_cast<float>(s.elapsedSeconds / s.durationSeconds);
  if (s.backwards) p = 1 - p;
  // Linear needs no curve: a call and a switch less for the commonest loops.
  const float e = s.ease == Ease::Linear ? std::clamp(p, 0.0f, 1.0f) : Evaluate(s.ease, p);
  const glm::vec3 v = s.from + (s.to - s.from) * e;
  if (s.channel == TweenChannel::Value) Write(s, v);
  else WriteTransform(s, target->transform(), v);
}

// The tween's object, or nullptr when it is gone or going at the end of this frame:
// either way the tween leaves it alone. `destroysQueued`: only then can the object or one above it be marked for destruction,
// so the walk up the parents is needed only then.
GameObject* TweenSystem::LiveTarget(const TweenState& s, bool destroysQueued) {
  if (s.channel == TweenChannel::Value && !s.component) return nullptr;
  GameObject* target = s.object.Get();
  if (!destroysQueued) return target;
  for (const GameObject* o = target; o; o = o->Parent())
    if (o->IsDestroyRequested()) return nullptr;
  return target;
}

void TweenSystem::Step(double scaledSeconds, double unscaledSeconds) {
  Engine* engine = Engine::CurrentOrNull();
  const bool destroysQueued = !engine || engine->HasQueuedObjectDestroys();
  // Every target a cruising tween found alive is alive still while no object was deleted.
  const bool noneDeleted = Object::Deletions() == deletionsSeen_;
  deletionsSeen_ = Object::Deletions();
  bool anyFinished = false;
  // Only the full step can add to the list (a value tween's writer may start tweens), so
  // its length is read again only after one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCruise& c = cruise_[i];
    // The targets' transforms lie apart on the heap: asking for one a few tweens ahead
    // hides the wait for its memory behind the work on this one.
    if (i + 4 < n) __builtin_prefetch(cruise_[i + 4].transform);
    if (c.on) {
      if (!destroysQueued && (noneDeleted || tweens_[i].object.Get())) {
        // The sums of Advance for a frame that does not reach the end of a pass.
        const double elapsed = c.elapsedSeconds + (c.ignoreTimeScale ? unscaledSeconds : scaledSeconds);
        if (elapsed + kEndSlackSeconds < c.durationSeconds) {
          c.elapsedSeconds = elapsed;
          float p = static_cast<float>(elapsed / c.durationSeconds);
          if (c.backwards) p = 1 - p;
          const float e = c.ease == Ease::Linear ? std::clamp(p, 0.0f, 1.0f) : Evaluate(c.ease, p);
          WriteChannel(c.channel, c.axes, *c.transform, c.from + c.span * e);
          continue;
        }
      }
      Land(i);
    }
    TweenState& s = tweens_[i];
    GameObject* target = LiveTarget(s, destroysQueued);
    if (!target) {
      s.finished = true;
      s.onComplete = nullptr;  // a destroyed target ends its tween quietly
      anyFinished = true;
      continue;
    }
    if (s.finished) {
      anyFinished = true;
      continue;
    }
    Advance(s, s.ignoreTimeScale ? unscaledSeconds : scaledSeconds, target);
    n = tweens_.size();
    if (s.finished) {
      anyFinished = true;
    } else if (s.started && s.delaySeconds <= 0 && s.durationSeconds > 0 && s.channel != TweenChannel::Value) {
      c = TweenCruise{s.elapsedSeconds, s.durationSeconds, &target->transform(), s.from, s.to - s.from,
                      s.channel, s.axes, s.ease, s.backwards, s.ignoreTimeScale, true};
    }
  }
  if (!anyFinished) return;
  std::vector<std::function<void()>> callbacks;
  for (size_t i = tweens_.size(); i-- > 0;) {
    TweenState& s = tweens_[i];
    if (!s.finished) continue;
    if (s.onComplete && (!s.hasCallbackOwner || s.callbackOwner))
      callbacks.push_back(std::move(s.onComplete));
    RemoveAt(i);
  }
  // Callbacks run after the pass: they may start or cancel tweens.
  for (size_t i = callbacks.size(); i-- > 0;) callbacks[i]();
}

void TweenSystem::AfterUpdate() {
  Time& t = Engine::Current().GetTime();
  Step(t.ScaledDelta(), t.UnscaledDelta());
}

}  // namespace eng
