/*
 * Works out what an animation shows at a given moment. LocalTime folds the elapsed time into the
 * clip according to its wrap mode, and AnimationTrack::Evaluate blends the two keys around a time.
 * Length gives the clip's extent, and Period how long one full cycle takes.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Keys must be in time order. The caller keeps segment between calls, so steady playback mostly
// skips the search; a stale value is detected and replaced.
glm::vec3 AnimationTrack::Evaluate(float time, size_t& segment) const {
  if (keys.empty()) return glm::vec3(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The segment ends at the first key later than `time`, as the search would find it.
  size_t end = segment;
  if (end == 0 || end >= keys.size() || !(keys[end - 1].time <= time && time < keys[end].time)) {
    end = static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                               [](float t, const Keyframe& k) { return t < k.time; }) -
                              keys.begin());
    segment = end;
  }
  const Keyframe& b = keys[end];
  const Keyframe& a = keys[end - 1];
  float span = b.time - a.time;
  float s = span > 0 ? (time - a.time) / span : 1.0f;
  // The easing belongs to the key the segment starts from.
  const float e = a.ease == Ease::Linear ? std::clamp(s, 0.0f, 1.0f) : eng::Evaluate(a.ease, s);
  return glm::mix(a.value, b.value, e);
}

float AnimationClip::Length() const {
  // A set length wins even over later keys; otherwise the last key or event decides.
  if (length > 0) return length;
  float end = 0;
  for (auto& t : tracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

float AnimationClip::Period() const {
  float len = Length();
  return wrap == WrapMode::PingPong ? 2 * len : len;
}

float AnimationClip::LocalTime(double elapsed, float len) const {
  if (len <= 0) return 0;
  switch (wrap) {
    case WrapMode::Once: return static_cast<float>(std::clamp(elapsed, 0.0, double(len)));
    case WrapMode::Loop:
      if (elapsed < len) return static_cast<float>(std::max(elapsed, 0.0));
      return static_cast<float>(std::fmod(elapsed, double(len)));
    case WrapMode::PingPong: {
      // Folds the way back: with a length of 2, an elapsed 3 gives 1 and an elapsed 5 gives 1
      // again.
      double p = std::fmod(std::max(elapsed, 0.0), 2.0 * len);
      return static_cast<float>(p <= len ? p : 2.0 * len - p);
    }
  }
  return 0;
}

}  // namespace eng
