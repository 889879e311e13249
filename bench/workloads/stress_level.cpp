/*
 * Awake builds the whole level in one go, with every object a child of this one, so the load
 * depends only on the counts and the track length. Start then looks for a car in the scene,
 * LateUpdate keeps its last z, and OnDestroy logs the report. Trigger entries come from the shared
 * TriggerCounter total and scheduled calls from CountCall, so both must start from zero before
 * anything can touch a gate.
 */
#include "workloads/stress_level.h"

#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/vehicle/car_controller.h"
#include "workloads/delayed_animator_start.h"
#include "workloads/trigger_counter.h"

namespace eng {

namespace {

GameObject* Child(Transform& parent, const std::string& name, glm::vec3 pos) {
  GameObject* o = GameObject::Create(name, &parent);
  o->transform().SetLocalPosition(pos);
  return o;
}

// Returns with the object still inactive. The caller adds its other components and must then call
// SetActive(true), or the object stays out of the level.
BoxCollider* Box(GameObject& o, glm::vec3 size, bool trigger = false) {
  // Set up before the first enable so that the volume is built once.
  o.SetActive(false);
  auto* c = o.AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

AnimationClip Clip(std::string name, WrapMode wrap, AnimationTrack::Property prop, std::vector<Keyframe> keys) {
  AnimationClip c;
  c.name = std::move(name);
  c.wrap = wrap;
  AnimationTrack t;
  t.property = prop;
  t.keys = std::move(keys);
  c.tracks.push_back(std::move(t));
  return c;
}

}  // namespace

// The total is shared by all counters in the process, so it is reset before any gate exists. Calls
// are spread over 0.1 to 60 s; a run that ends sooner reports fewer than scheduledCalls.
void StressLevel::Awake() {
  TriggerCounter::ResetTotal();
  BuildTrack();
  BuildPlatforms();
  BuildHammers();
  BuildPulses();
  BuildTriggers();
  for (int i = 0; i < scheduledCalls; ++i) ScheduleCall("CountCall", Random::Range(0.1f, 60.0f));
}

void StressLevel::BuildTrack() {
  // Centred half a length along z and half a unit down: with length 200 the box covers z 0 to 200
  // and its top lies at y 0.
  GameObject* track = Child(transform(), "Track", {0, -0.5f, trackLength * 0.5f});
  Box(*track, {12, 1, trackLength});
  track->SetActive(true);
}

void StressLevel::BuildPlatforms() {
  for (int i = 0; i < platforms; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    // Integer division puts platforms in pairs, one on each side. With 50 platforms and length 200
    // there are 25 rows 8 apart: 0 and 1 sit at z 0, 48 and 49 at z 192.
    glm::vec3 base(side * 20, 0, (i / 2) * (trackLength / std::max(1, (platforms + 1) / 2)));
    GameObject* p = Child(transform(), "Platform", base);
    Box(*p, {6, 0.5f, 6});
    auto* rb = p->AddComponent<Rigidbody>();
    // Kinematic, because the clip moves the platform and gravity must not pull it down.
    rb->SetKinematic(true);
    auto* anim = p->AddComponent<Animator>();
    // The keys are local positions, not offsets, so each contains base. The first and last are
    // equal, which lets the loop restart without a jump.
    anim->AddClip(Clip("Ride", WrapMode::Loop, AnimationTrack::Property::Position,
                       {{0, base}, {2, base + glm::vec3(0, 3, 4)}, {4, base}}));
    anim->defaultClip = "Ride";
    p->SetActive(true);
  }
}

void StressLevel::BuildHammers() {
  for (int i = 0; i < hammers; ++i) {
    float side = i % 2 ? 1.0f : -1.0f;
    float z = (i / 2) * (trackLength / std::max(1, (hammers + 1) / 2));
    // The pivot hangs at height 5 and the head 4 below it, so turning the pivot swings the head.
    // At 60 degrees the head's centre moves about 3.46 sideways, from x 8 to 4.54, which is over
    // the track's edge at 6.
    GameObject* pivot = Child(transform(), "Hammer", {side * 8, 5, z});
    pivot->SetActive(false);
    GameObject* head = Child(pivot->transform(), "Head", {0, -4, 0});
    Box(*head, {1.5f, 1.5f, 1.5f});
    // Box switched the head itself off, so it needs its own activation besides the pivot's below.
    head->SetActive(true);
    auto* anim = pivot->AddComponent<Animator>();
    anim->AddClip(Clip("Swing", WrapMode::Loop, AnimationTrack::Property::Rotation,
                       {{0, {0, 0, -60}, Ease::InOutSine}, {0.5f, {0, 0, 60}, Ease::InOutSine}, {1, {0, 0, -60}}}));
    anim->defaultClip = "Swing";
    pivot->AddComponent<DelayedAnimatorStart>();
    pivot->SetActive(true);
  }
}

void StressLevel::BuildPulses() {
  const int perRow = 25;
  for (int i = 0; i < pulses; ++i) {
    float side = (i / perRow) % 2 ? 1.0f : -1.0f;
    // Rows of 25 alternate sides, and each further pair of rows lies 2 further out. Pulse 60 is in
    // row 2: x is -(30 + 1 * 2) = -32 and z is 10 * 8 = 80.
    glm::vec3 pos(side * (30 + (i / (2 * perRow)) * 2.0f), 1, (i % perRow) * (trackLength / perRow));
    GameObject* o = Child(transform(), "Pulse", pos);
    glm::vec3 to = o->transform().LocalScale();
    to.x = to.y = 1.1f;
    Tween::Scale(*o, to, 0.5f, Axes::XY).SetLoopPingPong(-1).SetEase("linear");
  }
}

void StressLevel::BuildTriggers() {
  for (int i = 0; i < triggers; ++i) {
    // The half step centres each gate in its share of the track: 100 gates on 200 stand at z 1, 3
    // and so on up to 199.
    float z = (i + 0.5f) * (trackLength / std::max(1, triggers));
    GameObject* t = Child(transform(), "Gate", {0, 1.5f, z});
    Box(*t, {12, 4, 0.5f}, true);
    t->AddComponent<TriggerCounter>();
    t->SetActive(true);
  }
}

std::string StressLevel::Report() const {
  Engine& e = Engine::Current();
  float carZ = lastCarZ_;
  // A live car gives its present position; otherwise the last z seen is used, which is 0 if no car
  // was ever found.
  if (GameObject* car = car_.Get()) carZ = car->transform().Position().z;
  char z[32];
  std::snprintf(z, sizeof z, "%.3f", carZ);
  return Str("stress: frames ", e.GetTime().Frames(), ", fixed steps ", e.GetTime().FixedSteps(),
             ", scheduled calls run ", callsRun_, ", trigger entries ", TriggerCounter::Total(), ", car z ", z);
}

void StressLevel::Start() {
  if (Scene* s = gameObject().GetScene())
    s->ForEachObject([&](GameObject& o) {
      // The first object with a CarController wins. The walk goes on, but later cars are ignored,
      // as is one created after Start.
      if (!car_ && o.GetComponent<CarController>()) car_ = &o;
    });
}

void StressLevel::LateUpdate() {
  // The car may be torn down before this object when the scene closes.
  if (GameObject* car = car_.Get()) lastCarZ_ = car->transform().Position().z;
}

void StressLevel::OnDestroy() { Log::Info(Report()); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::StressLevel, "StressLevel", [](eng::ClassBuilder<eng::StressLevel>& c) {
  using S = eng::StressLevel;
  // CountCall must keep this exact name, since Awake schedules it by string.
  c.Field("platforms", &S::platforms)
      .Field("hammers", &S::hammers)
      .Field("pulses", &S::pulses)
      .Field("triggers", &S::triggers)
      .Field("scheduledCalls", &S::scheduledCalls)
      .Field("trackLength", &S::trackLength)
      .Method("CountCall", &S::CountCall);
})
