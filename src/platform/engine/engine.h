#pragma once
// The engine instance: clocks, scenes, scheduled calls, routines, input, systems, and the
// frame that drives them. One is current at a time (the app's, or a test's).

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace eng {

class Component;
class GameObject;

class Engine {
 public:
  static constexpr double kVirtualFrameSeconds = 1.0 / 60.0;

  /// Becomes the current engine until destroyed.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  Time& GetTime() { return time_; }
  SceneManager& Scenes() { return scenes_; }
  Scheduler& GetScheduler() { return scheduler_; }
  RoutineRunner& Routines() { return routines_; }
  Input& GetInput() { return input_; }

  /// Runs one frame of unscaledSeconds.
  void Tick(double unscaledSeconds);
  /// Runs frames of exactly 1/60 s until the unscaled time reaches untilSeconds or quit.
  /// beforeFrame runs at the start of each frame (the runner's script).
  void RunVirtual(double untilSeconds, const std::function<void()>& beforeFrame = {});
  /// Runs n frames of 1/60 s (tests).
  void StepFrames(int n);
  /// Runs frames of 1/60 s until at least this much more unscaled time has passed (tests).
  void StepSeconds(double seconds);

  void RequestQuit() { quit_ = true; }
  bool IsQuitRequested() const { return quit_; }
  /// Tells every component that the app went to the background or came back.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  void AddSystem(std::unique_ptr<System> system);
  template <class T>
  T* FindSystem() const {
    // Asked for many times a step (the physics world for each ray): where a T stood last
    // time is tried first, by exact class, which is how GetOrAddSystem adds them.
    static size_t hint = 0;
    if (hint < systems_.size() && typeid(*systems_[hint]) == typeid(T)) return static_cast<T*>(systems_[hint].get());
    for (size_t i = 0; i < systems_.size(); ++i)
      if (auto* t = dynamic_cast<T*>(systems_[i].get())) {
        hint = i;
        return t;
      }
    return nullptr;
  }
  template <class T>
  T& GetOrAddSystem() {
    if (T* t = FindSystem<T>()) return *t;
    auto s = std::make_unique<T>();
    T* raw = s.get();
    AddSystem(std::move(s));
    return *raw;
  }
  void ForEachSystem(const std::function<void(System&)>& fn);

  // Lifecycle bookkeeping, used by GameObject, Component and the scene manager.
  void OnComponentActivated(Component& c);
  void OnComponentDeactivated(Component& c);
  void OnComponentDeleted(Component& c);
  void QueueDestroy(GameObject& object);
  /// Whether an object waits to be destroyed at the end of this frame.
  bool HasQueuedObjectDestroys() const { return !destroyObjects_.empty(); }
  void QueueDestroy(Component& component);
  /// Runs the pending Start steps of components that are active and enabled.
  void RunPendingStarts();
  /// Disables, OnDestroy and deletes an object tree that is already detached.
  void TearDown(std::unique_ptr<GameObject> root);
  /// Carries out the queued destroys now.
  void ApplyDestroys();

 private:
  void FixedSteps(double scaledDelta);
  enum List { kAll, kUpdate, kFixed, kLate, kListCount };
  void DispatchUpdate(List list, void (Component::*hook)());
  static bool HasHook(const Component& c, List list);
  void CompactLive();
  void CallOnDisableTree(GameObject& o);
  void CallOnDestroyTree(GameObject& o);

  Engine* previous_;
  Time time_;
  Input input_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  SceneManager scenes_;
  std::vector<std::unique_ptr<System>> systems_;
  // Awake components; the hook lists hold only classes that override the hook.
  std::vector<Component*> lists_[kListCount];
  bool liveHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool paused_ = false;
};

}  // namespace eng
