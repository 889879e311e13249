#pragma once
// The running tweens, stepped once a frame after updates, routines and scheduled calls.

#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/system.h"
#include "platform/tween/tween.h"

namespace eng {

/// Value: one float of a component other than the transform, through a TweenValue.
enum class TweenChannel : uint8_t { Position, LocalPosition, Scale, Value };

enum class TweenLoop : uint8_t { Once, Restart, PingPong };

/// One tween's state. Values are vectors; the Value channel uses x.
struct TweenState {
  double elapsedSeconds = 0;
  float durationSeconds = 0;
  bool started = false;
  bool backwards = false;
  bool ignoreTimeScale = false;
  bool finished = false;
  Ease ease = Ease::OutExpo;
  TweenChannel channel = TweenChannel::Position;
  uint8_t axes = 7;
  glm::vec3 from{0}, to{0};
  Ref<GameObject> object;
  TweenId id = 0;
  const GameObject* key = nullptr;  // the object at start, for the index only
  bool punch = false;
  bool fromGiven = false;  // ScaleFrom: the start value is fixed, not read at start
  bool appliedAtCreation = false;  // a zero-length tween already showed its end value
  bool hasCallbackOwner = false;
  TweenLoop loop = TweenLoop::Once;
  int cyclesLeft = -1;
  double delaySeconds = 0;
  Ref<Component> component;  // the Value channel's target
  TweenValue access;
  std::function<void()> onComplete;
  Ref<Component> callbackOwner;

  /// Where the tweened value comes to rest when the tween runs out.
  glm::vec3 RestValue() const;
};

/// What the frames of a cruising tween read: a started transform tween past its delay, in
/// the middle of a pass. Kept apart from the states in one dense array, so that a frame
/// over many tweens reads little memory. While `on` it holds the tween's elapsed time.
struct TweenCruise {
  double elapsedSeconds = 0;
  double durationSeconds = 0;
  Transform* transform = nullptr;  // the target's
  glm::vec3 from{0}, span{0};      // span = to - from
  TweenChannel channel = TweenChannel::Position;
  uint8_t axes = 7;
  Ease ease = Ease::Linear;
  bool backwards = false;
  bool ignoreTimeScale = false;
  bool on = false;
};

class TweenSystem : public System {
 public:
  /// Adds a tween, replacing those of the same channel on the same object whose axes
  /// overlap. Fills `replacedRest` with the rest value of a replaced tween, if any.
  TweenId Add(TweenState state, glm::vec3* replacedRest = nullptr);
  /// nullptr when the tween ended or never was. The state is handed out for editing: the
  /// tween takes the full step in its next frame.
  TweenState* Find(TweenId id);
  /// Whether the tween runs, without handing its state out.
  bool IsRunning(TweenId id) const;
  void Remove(TweenId id);
  void RemoveAll(const GameObject* object);
  bool HasAny(const GameObject* object) const;
  size_t Count() const { return tweens_.size(); }

  /// Steps every tween by the frame's deltas.
  void Step(double scaledSeconds, double unscaledSeconds);
  void AfterUpdate() override;

  /// Reads the tweened value of a target now (for start values).
  static glm::vec3 Read(const TweenState& s);
  /// Writes v on the state's axes.
  static void Write(const TweenState& s, glm::vec3 v);

 private:
  void Advance(TweenState& s, double dt, GameObject* target);
  static void WriteTransform(const TweenState& s, Transform& tr, glm::vec3 v);
  static GameObject* LiveTarget(const TweenState& s, bool destroysQueued);
  void RemoveAt(size_t i);
  /// Ends cruising for tween i, its elapsed time back in its state.
  void Land(size_t i);

  std::vector<TweenState> tweens_;
  std::vector<TweenCruise> cruise_;  // by the same index as tweens_
  std::unordered_map<TweenId, size_t> index_;
  // Tweens by the object they were started on, so a start finds what it replaces at once.
  // Keys may outlive their object; entries are checked against the tween's live handle.
  std::unordered_map<const GameObject*, std::vector<TweenId>> byObject_;
  TweenId nextId_ = 1;
  uint64_t deletionsSeen_ = ~uint64_t(0);  // Object::Deletions() at the last step
};

}  // namespace eng
