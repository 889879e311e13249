#pragma once
// Keyframe clips: tracks of local position, rotation (Euler degrees) or scale of the
// animated object or an object below it, and events that call methods by name.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/tween/easing.h"

namespace eng {

enum class WrapMode { Once, Loop, PingPong };

struct Keyframe {
  float time = 0;         ///< seconds from the clip's start
  glm::vec3 value{0.0f};
  Ease ease = Ease::Linear;  ///< the curve (tween names) of the segment from this key to the next
};

struct AnimationTrack {
  enum class Property { Position, Rotation, Scale };
  std::string path;  ///< "" the animator's own object, else a path below it ("Arm/Head")
  Property property = Property::Position;
  std::vector<Keyframe> keys;  ///< sorted by time

  /// The value at a time within the clip (clamped to the first and last key).
  glm::vec3 Evaluate(float time) const {
    size_t segment = 0;
    return Evaluate(time, segment);
  }
  /// The same, with `segment` the index of the key that ends the segment last found: a
  /// clip that plays forward finds its segment there without a search.
  glm::vec3 Evaluate(float time, size_t& segment) const;
};

struct AnimationEvent {
  float time = 0;      ///< seconds from the clip's start
  std::string method;  ///< a registered method of a component on the animator's object
  std::string argument;  ///< passed to a method that takes one (parsed for its kind)
};

struct AnimationClip {
  std::string name;
  float length = 0;  ///< seconds; 0 means the last key's time
  WrapMode wrap = WrapMode::Once;
  std::string trigger;  ///< a trigger name that starts this clip ("" = none)
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  float Length() const;
  /// One full pass: the length, or twice it for ping-pong.
  float Period() const;
  /// The clip-local time at a time since the clip started.
  float LocalTime(double elapsed) const { return LocalTime(elapsed, Length()); }
  /// The same with the length already known.
  float LocalTime(double elapsed, float length) const;
  bool IsDone(double elapsed) const { return wrap == WrapMode::Once && elapsed >= Length(); }
};

}  // namespace eng
