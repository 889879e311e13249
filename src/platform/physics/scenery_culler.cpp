// Held objects that move (animated scenery, kinematic bodies such as moving platforms) rest
// in the simulation while nothing could touch them: far from every simulated body, from
// every trigger (for bodies) and from any ray. Their transforms go on moving; the
// simulation learns where they are only when something comes near. A step then costs in
// proportion to what is near the bodies, not to how much of the level moves.

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/physics/physics_internal.h"

namespace eng {

using namespace detail;

namespace {

// Metres of clearance within which a moving piece is kept exactly in step with its
// transform; beyond it nothing can reach the piece within one step.
constexpr float kAwakeMargin = 4.0f;
constexpr int kMaxRecheckSteps = 8;
constexpr float kJumpMetres = 1.0f;  // a held body moved further in one step was put there
constexpr float kMinClosingSpeed = 5.0f;  // m/s assumed even when nothing seems to move

// Metres by which a sphere stays clear of every probe's reach; negative when inside one.
float Slack(const std::vector<Probe>& probes, const btVector3& c, float radius) {
  float slack = 1e30f;
  for (const Probe& p : probes) {
    float reach = radius + p.radius + kAwakeMargin;
    slack = std::min(slack, (p.centre - c).length() - reach);
  }
  return slack;
}

// The same against a box (the triggers' reach), which a sphere inside it touches at once.
float Slack(const btVector3& lo, const btVector3& hi, const btVector3& c, float radius) {
  float d2 = 0;
  for (int k = 0; k < 3; ++k) {
    float out = std::max({lo[k] - c[k], c[k] - hi[k], 0.0f});
    d2 += out * out;
  }
  return std::sqrt(d2) - radius - kAwakeMargin;
}

// Whole steps to rest before the next look, from how many steps the clearance lasts. The
// cap comes first: with nothing in reach the clearance is vast, too large for an int.
int RecheckSteps(float steps) {
  return static_cast<int>(std::clamp(steps, 0.0f, float(kMaxRecheckSteps)));
}

bool BoxTouchesSphere(const btVector3& lo, const btVector3& hi, const btVector3& c, float r) {
  for (int k = 0; k < 3; ++k)
    if (c[k] + r < lo[k] || c[k] - r > hi[k]) return false;
  return true;
}

void SetResting(btRigidBody& o, const btTransform* pose) {
  o.forceActivationState(pose ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (pose) {
    o.setWorldTransform(*pose);
    o.setInterpolationWorldTransform(*pose);
  }
  o.setLinearVelocity(btVector3(0, 0, 0));
  o.setAngularVelocity(btVector3(0, 0, 0));
}

}  // namespace

void PhysicsWorld::Impl::Wake(ColliderSlot& s) {
  if (Collider* c = s.collider.Get()) {
    s.pose = ColliderPose(*c);
    s.stamp = c->gameObject().transform().WorldChangeStamp();
  }
  s.recheckIn = 0;
  s.drift = 0;
  s.stepsSincePose = 0;
  SetResting(*s.object, &s.pose);
  if (s.asleep) {
    const bool trigger = IsTrigger(s.object.get());
    world.addRigidBody(s.object.get(), trigger ? kGroupTrigger : kGroupScenery, trigger ? kMaskTrigger : kMaskScenery);
  }
  world.updateSingleAabb(s.object.get());
  s.asleep = false;
  s.poseDirty = false;
}

void PhysicsWorld::Impl::Sleep(ColliderSlot& s) {
  SetResting(*s.object, nullptr);
  if (!s.asleep) world.removeRigidBody(s.object.get());
  s.asleep = true;
}

void PhysicsWorld::Impl::WakeBody(BodySlot& s) {
  if (Rigidbody* rb = s.rigidbody.Get()) {
    glm::vec3 p;
    glm::quat q;
    BodyFrame(*rb, p, q);
    s.pose = ToBt(p, q);
    s.stamp = rb->gameObject().transform().WorldChangeStamp();
  }
  s.recheckIn = 0;
  s.drift = 0;
  s.stepsSincePose = 0;
  SetResting(*s.body, &s.pose);
  if (s.asleep) world.addRigidBody(s.body.get(), kGroupBody, kMaskBody);
  world.updateSingleAabb(s.body.get());
  s.asleep = false;
}

void PhysicsWorld::Impl::SleepBody(BodySlot& s) {
  s.pose = s.body->getWorldTransform();
  SetResting(*s.body, nullptr);
  if (!s.asleep) world.removeRigidBody(s.body.get());
  s.asleep = true;
}

void detail::WakeIfResting(BodySlot* s) {
  if (!s || !s->asleep || !s->body) return;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl_->WakeBody(*s);
}

void PhysicsWorld::Impl::WakeAlongRay(const btVector3& from, const btVector3& to) {
  // A ray inside a body's awake zone (the wheel rays) can only meet awake pieces.
  for (const Probe& p : simulatedProbes) {
    float r = p.radius + kAwakeMargin - 1.0f;
    if ((from - p.centre).length2() < r * r && (to - p.centre).length2() < r * r) return;
  }
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  // Both where the piece really is and where the simulation last saw it.
  auto passes = [&](const RestState& s, const btCollisionObject& o, float radius) {
    return BoxTouchesSphere(lo, hi, s.pose.getOrigin(), radius + s.drift) ||
           BoxTouchesSphere(lo, hi, o.getWorldTransform().getOrigin(), radius);
  };
  for (ColliderSlot* cs : moving)
    if (cs->asleep && cs->object && passes(*cs, *cs->object, cs->radius)) Wake(*cs);
  bodies.ForEach([&](BodySlot& s) {
    if (s.asleep && s.body && passes(s, *s.body, s.radius)) WakeBody(s);
  });
}

void PhysicsWorld::SyncBeforeStep() {
  Impl& w = *impl_;
  const float dt = Time::FixedDeltaTime();
  // Solid pieces only matter to simulated bodies; triggers to held ones too.
  std::vector<Probe>& simulated = w.simulatedProbes;
  std::vector<Probe>& all = w.allProbes;
  simulated.clear();
  all.clear();
  float fastest = 0;       // m/s of the fastest body
  bool teleported = false;  // a body was put somewhere by code: look at every piece now
  std::vector<BodySlot*>& held = heldScratch_;
  held.clear();
  w.bodies.ForEach([&](BodySlot& s) {
    Rigidbody* rb = s.rigidbody.Get();
    if (!rb || !s.body) return;
    const bool kinematic = rb->IsKinematic();
    if (kinematic) held.push_back(&s);
    if (s.asleep && s.recheckIn > 0) return;  // looked at by the pass over held bodies
    uint64_t stamp = rb->gameObject().transform().WorldChangeStamp();
    if (stamp != s.stamp) {
      s.stamp = stamp;
      glm::vec3 p;
      glm::quat q;
      BodyFrame(*rb, p, q);
      btTransform to = ToBt(p, q);
      const btTransform& last = s.asleep ? s.pose : s.body->getWorldTransform();
      float moved = (to.getOrigin() - last.getOrigin()).length();
      if (moved > kJumpMetres * float(s.stepsSincePose + 1)) teleported = true;
      s.speed = moved / (dt * float(s.stepsSincePose + 1));
      if (s.asleep) {
        s.pose = to;
      } else if (kinematic) {
        s.body->setWorldTransform(to);  // velocity follows from the move
      } else {
        s.body->setCenterOfMassTransform(to);
        s.body->setInterpolationWorldTransform(to);
        teleported = true;
      }
    } else {
      s.speed = 0;
    }
    s.stepsSincePose = 0;
    if (s.asleep) return;
    // Where the body can be by the end of the step, as a sphere.
    float speed = s.body->getLinearVelocity().length();
    fastest = std::max(fastest, speed);
    Probe probe{s.body->getWorldTransform().getOrigin(), s.radius + speed * dt};
    all.push_back(probe);
    if (!kinematic) simulated.push_back(probe);
  });

  RestHeldBodies(teleported, fastest);

  for (ColliderSlot* cs : w.moving) {
    ColliderSlot& s = *cs;
    if (!s.object) continue;
    if (teleported) s.recheckIn = 0;
    if (s.asleep && s.recheckIn > 0) {
      --s.recheckIn;
      ++s.stepsSincePose;
      continue;
    }
    Collider* c = s.collider.Get();
    if (!c) continue;
    uint64_t stamp = c->gameObject().transform().WorldChangeStamp();
    if (stamp != s.stamp) {
      s.stamp = stamp;
      glm::vec3 scale;
      btTransform pose = ColliderPose(*c, &scale);
      if (scale != s.scale) {
        btTransform previous = s.object->getWorldTransform();
        w.BuildStatic(s);
        s.object->setInterpolationWorldTransform(previous);
        continue;
      }
      float moved = (pose.getOrigin() - s.pose.getOrigin()).length();
      s.speed = moved / (dt * float(s.stepsSincePose + 1));
      s.pose = pose;
      s.poseDirty = true;
    } else {
      s.speed = 0;
    }
    s.stepsSincePose = 0;
    s.drift = 0;
    const std::vector<Probe>& probes = c->isTrigger ? all : simulated;
    float slack = Slack(probes, s.pose.getOrigin(), s.radius);
    if (s.asleep) slack = std::min(slack, Slack(probes, s.object->getWorldTransform().getOrigin(), s.radius));
    if (slack < 0) {
      if (s.asleep) w.Wake(s);
      else if (s.poseDirty) {
        s.object->setWorldTransform(s.pose);
        s.poseDirty = false;
      }
      continue;
    }
    if (!s.asleep) w.Sleep(s);
    // Steps before the gap to the nearest body could close, if both head for each other.
    float closing = (s.speed + fastest + kMinClosingSpeed) * dt;
    s.recheckIn = RecheckSteps(slack / closing);
    s.drift = s.speed * dt * float(s.recheckIn + 1);
  }
  NoticeFirstMoves();
}

// Static pieces that moved since the last step become moving pieces: kinematic from then
// on, so that bodies they hit feel their motion.
void PhysicsWorld::NoticeFirstMoves() {
  Impl& w = *impl_;
  // Found first, then rebuilt: a rebuild takes the piece off the list being walked.
  std::vector<ColliderSlot*>& moved = w.firstMoves;
  moved.clear();
  for (ColliderSlot* s : w.statics) {
    Collider* c = s->collider.Get();
    if (c && c->gameObject().transform().WorldChangeStamp() != s->stamp) moved.push_back(s);
  }
  for (ColliderSlot* sp : moved) {
    ColliderSlot& s = *sp;
    Collider* c = s.collider.Get();
    btTransform previous = s.object->getWorldTransform();
    s.moving = true;
    w.moving.push_back(&s);
    if (c->isTrigger) {
      s.movingTrigger = true;
      ++w.movingTriggers;
    }
    w.BuildStatic(s);
    s.object->setInterpolationWorldTransform(previous);
  }
}

// Kinematic bodies far from every simulated body and every trigger rest like moving
// scenery. While any trigger moves they all stay awake: a moving volume could meet a
// resting body where the simulation no longer has it.
void PhysicsWorld::RestHeldBodies(bool teleported, float fastest) {
  Impl& w = *impl_;
  const float dt = Time::FixedDeltaTime();
  std::vector<BodySlot*>& held = heldScratch_;
  if (held.empty()) return;
  if (w.movingTriggers > 0) {
    for (BodySlot* s : held)
      if (s->asleep) w.WakeBody(*s);
    return;
  }
  if (w.triggerBoundsDirty) {
    w.triggerBoundsDirty = false;
    w.anyTrigger = false;
    w.triggerMin = btVector3(1e30f, 1e30f, 1e30f);
    w.triggerMax = -w.triggerMin;
    w.colliders.ForEach([&](ColliderSlot& s) {
      if (!s.object || !IsTrigger(s.object.get())) return;
      const btVector3& c = s.object->getWorldTransform().getOrigin();
      w.triggerMin.setMin(c - btVector3(s.radius, s.radius, s.radius));
      w.triggerMax.setMax(c + btVector3(s.radius, s.radius, s.radius));
      w.anyTrigger = true;
    });
  }
  // Metres clear of the bodies and of the triggers' box, apart: the box stands still (a
  // moving trigger keeps every held body awake), so only the held body closes on it.
  auto slackAt = [&](const btVector3& c, float r, float& toTriggers) {
    toTriggers = w.anyTrigger ? Slack(w.triggerMin, w.triggerMax, c, r) : 1e30f;
    return Slack(w.simulatedProbes, c, r);
  };
  for (BodySlot* bs : held) {
    BodySlot& s = *bs;
    if (teleported) s.recheckIn = 0;
    if (s.asleep && s.recheckIn > 0) {
      --s.recheckIn;
      ++s.stepsSincePose;
      continue;
    }
    const btVector3& now = s.asleep ? s.pose.getOrigin() : s.body->getWorldTransform().getOrigin();
    float toTriggers;
    float toBodies = slackAt(now, s.radius, toTriggers);
    if (s.asleep) {
      float staleToTriggers;
      toBodies = std::min(toBodies, slackAt(s.body->getWorldTransform().getOrigin(), s.radius, staleToTriggers));
      toTriggers = std::min(toTriggers, staleToTriggers);
    }
    s.drift = 0;
    if (std::min(toBodies, toTriggers) < 0) {
      if (s.asleep) w.WakeBody(s);
      continue;
    }
    if (!s.asleep) w.SleepBody(s);
    const float closing = (s.speed + fastest + kMinClosingSpeed) * dt;
    const float nearing = (s.speed + kMinClosingSpeed) * dt;
    const float steps = std::min(toBodies / closing, toTriggers / nearing);
    s.recheckIn = RecheckSteps(steps);
    s.drift = s.speed * dt * float(s.recheckIn + 1);
  }
}

}  // namespace eng
