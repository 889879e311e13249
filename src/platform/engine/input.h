#pragma once
// The input model: keys, pointer and driving axes for this frame, fed by the window,
// the gamepad or the runner's script.

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

enum class Key {
  Back,  // Escape on the desktop, B on a gamepad
  Up, Down, Left, Right,
  Accelerate, Brake, SteerLeft, SteerRight, Handbrake,
  CameraView,  // C
  Confirm,     // Enter / gamepad A
  NextFocus, PreviousFocus,
  Fullscreen, FrameStats,
  Pause,       // P / gamepad Start; Escape feeds Back, which a level also takes as pause
  kCount
};

/// A change of the pointer's button, in the order it happened within the frame.
struct PointerAction {
  glm::vec2 positionPx{0};  ///< window pixels, origin top-left, y down
  bool down = false;
};

class Input {
 public:
  // Queries for this frame, as scripts use them.
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  /// Driving axes: throttle -1 (reverse/brake) .. 1, steer -1 (left) .. 1 (right).
  static float Throttle();
  static float Steer();
  static bool Handbrake();
  /// While claimed, the back key belongs to the running level (its pause page): the ad
  /// kit leaves it alone instead of opening its exit page over the level.
  static void SetBackKeyClaimed(bool claimed);
  static bool IsBackKeyClaimed();

  // Feeding, by the platform.
  void SetKey(Key k, bool down);
  /// A press and release within one frame (the script's `key back`).
  void TapKey(Key k);
  /// Analog drive from a gamepad or the on-screen controls; overrides keys while set.
  void SetDriveAxes(float throttle, float steer);
  void ClearDriveAxes() { axesSet_ = false; }
  /// Pointer in window pixels (origin top-left, y down). A change of `down` is queued as
  /// a PointerAction, so a press and release within one frame are both seen.
  void SetPointer(glm::vec2 px, bool down);
  /// This frame's presses and releases, oldest first; cleared after the frame.
  const std::vector<PointerAction>& PointerActions() const { return pointerActions_; }
  /// Size of the window (the screen the UI is laid out on); 1920x1080 until set.
  void SetWindowSize(glm::vec2 px);
  glm::vec2 WindowSize() const { return windowSize_; }
  glm::vec2 PointerPosition() const { return pointer_; }
  bool PointerDown() const { return pointerDown_; }
  /// A press (or release) during this frame, also one undone within the same frame.
  bool PointerWentDown() const { return HasPointerAction(true) || (pointerDown_ && !pointerWasDown_); }
  bool PointerWentUp() const { return HasPointerAction(false) || (!pointerDown_ && pointerWasDown_); }

  bool Held(Key k) const { return held_[Index(k)]; }
  bool WentDown(Key k) const { return down_[Index(k)]; }
  bool WentUp(Key k) const { return up_[Index(k)]; }
  float ThrottleAxis() const;
  float SteerAxis() const;

  /// Clears the per-frame "went down/up" marks; called after the frame.
  void EndFrame();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  bool HasPointerAction(bool down) const {
    for (const PointerAction& a : pointerActions_)
      if (a.down == down) return true;
    return false;
  }
  static constexpr size_t kKeys = static_cast<size_t>(Key::kCount);
  std::array<bool, kKeys> held_{}, down_{}, up_{}, releaseAfterFrame_{};
  bool axesSet_ = false;
  float throttle_ = 0, steer_ = 0;
  glm::vec2 pointer_{0};
  bool pointerDown_ = false, pointerWasDown_ = false;
  std::vector<PointerAction> pointerActions_;
  glm::vec2 windowSize_{1920, 1080};
};

}  // namespace eng
