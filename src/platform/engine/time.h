#pragma once
// Frame clock: scaled and unscaled time, the global time scale and the fixed step.

#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr double kFixedStepSeconds = 0.02;
  /// The longest scaled frame the loop will simulate; slower frames are cut to this.
  static constexpr double kMaxFrameSeconds = 0.25;

  // Static access to the current engine's clock, as scripts use it.
  static float DeltaTime();          ///< scaled seconds of this frame (the fixed step inside fixed steps)
  static float UnscaledDeltaTime();  ///< real (or virtual) seconds of this frame
  static float FixedDeltaTime();     ///< 0.02
  static double TimeSeconds();       ///< scaled seconds since start
  static double UnscaledTimeSeconds();
  static float TimeScale();
  static void SetTimeScale(float scale);  ///< clamped to >= 0
  static uint64_t FrameCount();

  // Instance state, owned by the Engine.
  double ScaledTime() const { return scaled_; }
  double UnscaledTime() const { return unscaled_; }
  double ScaledDelta() const { return inFixed_ ? kFixedStepSeconds : scaledDelta_; }
  double UnscaledDelta() const { return unscaledDelta_; }
  float Scale() const { return scale_; }
  void SetScale(float s) { scale_ = s < 0 ? 0 : s; }
  uint64_t Frames() const { return frames_; }
  uint64_t FixedSteps() const { return fixedSteps_; }

  /// Advances the clocks by one frame of unscaled seconds; returns the scaled delta.
  double BeginFrame(double unscaledSeconds);
  void EndFrame() { ++frames_; }
  void SetInFixedStep(bool on) { inFixed_ = on; }
  void CountFixedStep() { ++fixedSteps_; }

 private:
  double scaled_ = 0, unscaled_ = 0, scaledDelta_ = 0, unscaledDelta_ = 0;
  float scale_ = 1;
  bool inFixed_ = false;
  uint64_t frames_ = 0, fixedSteps_ = 0;
};

}  // namespace eng
