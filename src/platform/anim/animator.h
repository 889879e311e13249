#pragma once
// Plays keyframe clips on an object, in the fixed step (so that animated kinematic track
// pieces move their physics volumes in step with the simulation). A clip plays from
// enable (defaultClip) or when a named trigger arrives; switching the animator off with
// SetEnabled(false) stops it where it stands and switching it on resumes from there.
// Events at clip times call registered methods by name on the object's components.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {

template <class T>
class ClassBuilder;
class GameObject;

/// A trigger name and the clip it starts.
struct AnimatorTrigger {
  std::string name;
  std::string clip;
};

class Animator : public Component {
 public:
  static void Describe(ClassBuilder<Animator>& c);

  std::vector<AnimationClip> clips;
  std::vector<AnimatorTrigger> triggers;
  std::string defaultClip;  ///< played when first enabled; "" waits for a trigger
  float speed = 1.0f;       ///< playback rate
  float startTime = 0.0f;   ///< seconds into defaultClip at the first play

  void OnEnable() override;
  void OnDisable() override;

  /// Starts the clip bound to this trigger at the next step (kept while disabled).
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// Starts a clip now; false when the animator has no clip of that name.
  bool Play(const std::string& clip, float fromSeconds = 0.0f);
  void Stop();
  bool IsPlaying() const { return current_ >= 0 && !finished_; }
  /// The clip playing (or last played), "" when none.
  const std::string& CurrentClip() const;
  /// Seconds since the current clip started (grows past the length while looping).
  double Elapsed() const { return elapsed_; }
  const AnimationClip* FindClip(const std::string& name) const;
  void AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }

  /// Advances by seconds of scaled time: triggers, evaluation, events.
  void Advance(float seconds);

 private:
  void Evaluate();
  float LocalTime() const;
  void FireEvents(double from, double to, bool includeEnd);
  void CallEvent(const AnimationEvent& e);
  GameObject* TrackTarget(size_t track);

  int current_ = -1;
  double elapsed_ = 0;
  // elapsed_ folded into one period of a looping clip, kept as it goes so that a step
  // costs an addition rather than a division of the ever-growing elapsed time.
  double wrapped_ = 0;
  float length_ = 0;  // of the current clip
  float period_ = 0;
  bool finished_ = false;
  bool playedDefault_ = false;
  std::vector<std::string> pendingTriggers_;
  std::vector<Ref<GameObject>> targets_;  // per track of the current clip
  // Per track: the target's transform as targets_ last found it, good while no object has
  // been deleted since (deletionsSeen_), and the key segment last evaluated.
  std::vector<Transform*> transforms_;
  std::vector<size_t> segments_;
  uint64_t deletionsSeen_ = 0;
  std::vector<bool> resolved_;
  std::vector<std::string> missing_;  // event methods already reported as missing
  uint64_t playSerial_ = 0;
  friend class AnimatorSystem;
  size_t systemIndex_ = 0;  // where the system last listed this animator
};

}  // namespace eng
