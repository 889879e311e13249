/*
 * Runs the frame loop and the life of components. Activation wakes a component, enters it in the
 * dispatch lists its class needs and queues its Start; Tick then calls the hooks in a fixed order.
 * Destruction is deferred: QueueDestroy marks the target and ApplyDestroys deletes it late in the
 * frame, so hooks may destroy things while lists are being walked. Deleted components leave null
 * holes in those lists until CompactLive closes them.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
constexpr size_t kNotLive = static_cast<size_t>(-1);
constexpr int kMaxFixedStepsPerFrame = 12;
}  // namespace

// Engines nest: the newest is current and its destructor restores the one before, so they must be
// destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current), scenes_(*this) { g_current = this; }

Engine::~Engine() {
  // Scenes go first, while the systems and Current() are still there for component code that runs
  // during unloading.
  scenes_.UnloadAll();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::AddSystem(std::unique_ptr<System> system) {
  systems_.push_back(std::move(system));
  // The stable sort keeps systems of equal Order in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a->Order() < b->Order(); });
}

void Engine::ForEachSystem(const std::function<void(System&)>& fn) {
  // Index loop: a system may add another (created on first use) while the frame runs.
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void Engine::Tick(double unscaledSeconds) {
  double scaled = time_.BeginFrame(unscaledSeconds);
  ForEachSystem([](System& s) { s.BeginFrame(); });
  // Starts run before the fixed steps and again before Update, so components enabled in between
  // are started in time for the next pass.
  RunPendingStarts();
  FixedSteps(scaled);
  RunPendingStarts();
  DispatchUpdate(kUpdate, &Component::Update);
  scheduler_.RunDue(time_.ScaledTime());
  routines_.Step(time_.ScaledTime(), time_.UnscaledTime());
  ForEachSystem([](System& s) { s.AfterUpdate(); });
  DispatchUpdate(kLate, &Component::LateUpdate);
  ForEachSystem([](System& s) { s.LateStep(); });
  // Destroys wait until the update passes are over, and scene requests are handled once they are
  // done.
  ApplyDestroys();
  scenes_.ProcessRequests();
  ForEachSystem([](System& s) { s.EndFrame(); });
  input_.EndFrame();
  CompactLive();
  time_.EndFrame();
}

void Engine::FixedSteps(double scaledDelta) {
  constexpr double kStep = Time::kFixedStepSeconds;
  fixedAccumulator_ += scaledDelta;
  int steps = 0;
  // Time short of a full step carries over: 2.5 steps' worth runs two and keeps half. The 1e-9
  // stops rounding from delaying a step that is due. With 15 steps' worth, 12 run and the other
  // three are dropped.
  while (fixedAccumulator_ + 1e-9 >= kStep) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // a frame this long drops the backlog rather than spiral
      break;
    }
    fixedAccumulator_ -= kStep;
    ++steps;
    time_.SetInFixedStep(true);
    DispatchUpdate(kFixed, &Component::FixedUpdate);
    ForEachSystem([](System& s) { s.FixedStep(); });
    time_.SetInFixedStep(false);
    time_.CountFixedStep();
    RunPendingStarts();
  }
}

void Engine::DispatchUpdate(List list, void (Component::*hook)()) {
  const auto& components = lists_[list];
  const size_t n = components.size();  // components woken during the pass wait for the next
  for (size_t i = 0; i < n; ++i) {
    Component* c = components[i];
    // Null marks a component deleted since the last CompactLive. The flags skip those not started,
    // disabled or awaiting destruction, even if that changed earlier in this pass.
    if (c && c->started_ && c->onEnableCalled_ && !c->destroyRequested_) (c->*hook)();
  }
}

bool Engine::HasHook(const Component& c, List list) {
  const ClassInfo* info = c.Info();
  if (!info) return true;  // an unregistered class: call every hook
  switch (list) {
    case kUpdate: return info->hasUpdate;
    case kFixed: return info->hasFixedUpdate;
    case kLate: return info->hasLateUpdate;
    default: return true;
  }
}

void Engine::CompactLive() {
  if (!liveHoles_) return;
  for (int l = 0; l < kListCount; ++l) {
    auto& list = lists_[l];
    size_t w = 0;
    // Keeps the order and rewrites the stored positions: with A, null, C, the last moves from
    // index 2 to 1. It must not run during a dispatch pass, which walks by index.
    for (size_t r = 0; r < list.size(); ++r)
      if (Component* c = list[r]) {
        c->listIndex_[l] = w;
        list[w++] = c;
      }
    list.resize(w);
  }
  liveHoles_ = false;
}

void Engine::OnComponentActivated(Component& c) {
  if (c.destroyRequested_) return;
  if (!c.awake_) {
    // Set before Awake runs, so an activation from inside that hook cannot wake it twice.
    c.awake_ = true;
    for (int l = 0; l < kListCount; ++l)
      if (HasHook(c, List(l))) {
        c.listIndex_[l] = lists_[l].size();
        lists_[l].push_back(&c);
      }
    c.Awake();
    if (!c.IsActiveAndEnabled()) return;  // Awake deactivated or destroyed it
  }
  if (c.enabled_ && !c.onEnableCalled_ && c.owner_->ActiveInHierarchy()) {
    // Set before the hook so that a nested activation does not call OnEnable again.
    c.onEnableCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
  }
}

void Engine::OnComponentDeactivated(Component& c) {
  if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    c.OnDisable();
  }
  routines_.StopAll(c);
}

void Engine::OnComponentDeleted(Component& c) {
  for (int l = 0; l < kListCount; ++l) {
    size_t& i = c.listIndex_[l];
    if (i != kNotLive && i < lists_[l].size() && lists_[l][i] == &c) {
      // Leaves a hole instead of erasing, because a dispatch loop may be walking this list.
      lists_[l][i] = nullptr;
      liveHoles_ = true;
    }
    i = kNotLive;
  }
  routines_.StopAll(c);
}

void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    // The batch is taken out first because Start may enable more components, which queue into
    // pendingStart_ and are handled by the next round.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
      Component* c = ref.Get();
      // Not active now: it is queued again the next time it is enabled.
      if (!c || c->started_ || !c->onEnableCalled_ || c->destroyRequested_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::QueueDestroy(GameObject& object) {
  // Marked at once, so dispatch skips it for the rest of the frame. A second request for the same
  // target finds an empty Ref later and is skipped.
  object.destroyRequested_ = true;
  destroyObjects_.push_back(Ref<GameObject>(&object));
}

void Engine::QueueDestroy(Component& component) {
  component.destroyRequested_ = true;
  destroyComponents_.push_back(Ref<Component>(&component));
}

void Engine::CallOnDisableTree(GameObject& o) {
  if (o.activeInHierarchy_) {
    // The object still counts as active while its own OnDisable hooks run; children follow after
    // their parent.
    for (size_t i = 0; i < o.components_.size(); ++i) OnComponentDeactivated(*o.components_[i]);
    o.activeInHierarchy_ = false;
  }
  const auto& children = o.transform().Children();
  for (size_t i = 0; i < children.size(); ++i) CallOnDisableTree(children[i]->gameObject());
}

void Engine::CallOnDestroyTree(GameObject& o) {
  o.destroyRequested_ = true;
  const auto& children = o.transform().Children();
  // Children get OnDestroy before their parent's components, and components that never woke get
  // none.
  for (size_t i = 0; i < children.size(); ++i) CallOnDestroyTree(children[i]->gameObject());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    c.destroyRequested_ = true;
    if (c.awake_) c.OnDestroy();
  }
}

void Engine::TearDown(std::unique_ptr<GameObject> root) {
  if (!root) return;
  // The whole tree is disabled before the first OnDestroy, and nothing in it is freed until both
  // passes are done.
  CallOnDisableTree(*root);
  CallOnDestroyTree(*root);
  root.reset();
}

void Engine::ApplyDestroys() {
  // Repeats because OnDisable and OnDestroy hooks may queue further destroys.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      GameObject& o = *c->owner_;
      OnComponentDeactivated(*c);
      if (c->awake_) c->OnDestroy();
      OnComponentDeleted(*c);
      auto& list = o.components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          // Ownership moves out before the erase, so the destructor runs when the object's list no
          // longer holds the component.
          std::unique_ptr<Component> doomed = std::move(*it);
          list.erase(it);
          break;
        }
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
      GameObject* o = ref.Get();
      if (!o) continue;
      std::unique_ptr<GameObject> holder;
      // Taking the object from its parent or scene gives this function ownership; TearDown then
      // frees it.
      if (GameObject* p = o->Parent()) holder = p->DetachChild(o);
      else if (o->scene_) holder = o->scene_->RemoveRoot(o);
      TearDown(std::move(holder));
    }
  }
}

// Just records the state and tells enabled components; Tick does not test it.
void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const auto& all = lists_[kAll];
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = all[i]; c && c->onEnableCalled_ && !c->destroyRequested_)
      c->OnApplicationPause(paused);
}

void Engine::RunVirtual(double untilSeconds, const std::function<void()>& beforeFrame) {
  while (!quit_ && time_.UnscaledTime() + 1e-9 < untilSeconds) {
    if (beforeFrame) beforeFrame();
    // beforeFrame may have asked to quit, in which case no further frame runs.
    if (quit_) break;
    Tick(kVirtualFrameSeconds);
  }
}

void Engine::StepFrames(int n) {
  for (int i = 0; i < n && !quit_; ++i) Tick(kVirtualFrameSeconds);
}

void Engine::StepSeconds(double seconds) {
  RunVirtual(time_.UnscaledTime() + seconds);
}

}  // namespace eng
