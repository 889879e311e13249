/*
 * Turns fed key, pointer and axis changes into state that scripts read for one frame. The static
 * queries go through the current engine's Input; feeders update the held state and record each
 * change beside it. EndFrame drops those records, so it has to run after the frame's readers.
 */
#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace eng {

bool Input::GetKey(Key k) { return Engine::Current().GetInput().Held(k); }
bool Input::GetKeyDown(Key k) { return Engine::Current().GetInput().WentDown(k); }
bool Input::GetKeyUp(Key k) { return Engine::Current().GetInput().WentUp(k); }
float Input::Throttle() { return Engine::Current().GetInput().ThrottleAxis(); }
float Input::Steer() { return Engine::Current().GetInput().SteerAxis(); }
bool Input::Handbrake() { return Engine::Current().GetInput().Held(Key::Handbrake); }

namespace {
// Shared by the whole process rather than kept in an Input, so EndFrame leaves it alone.
bool backKeyClaimed = false;
}  // namespace

void Input::SetBackKeyClaimed(bool claimed) { backKeyClaimed = claimed; }
bool Input::IsBackKeyClaimed() { return backKeyClaimed; }

void Input::SetKey(Key k, bool down) {
  size_t i = Index(k);
  // Only a real change leaves a mark: a repeated press of a held key does not count as going down
  // again.
  if (down && !held_[i]) down_[i] = true;
  if (!down && held_[i]) up_[i] = true;
  held_[i] = down;
}

void Input::TapKey(Key k) {
  SetKey(k, true);
  // The key reads as held for the rest of this frame; EndFrame releases it.
  releaseAfterFrame_[Index(k)] = true;
}

void Input::SetDriveAxes(float throttle, float steer) {
  axesSet_ = true;
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  steer_ = std::clamp(steer, -1.0f, 1.0f);
}

void Input::SetPointer(glm::vec2 px, bool down) {
  if (down != pointerDown_) pointerActions_.push_back({px, down});
  pointer_ = px;
  pointerDown_ = down;
}

void Input::SetWindowSize(glm::vec2 px) {
  if (px.x >= 1 && px.y >= 1) windowSize_ = px;
}

float Input::ThrottleAxis() const {
  if (axesSet_) return throttle_;
  // Two keys for the same direction still give 1, and opposite directions cancel to 0.
  float t = 0;
  if (held_[Index(Key::Accelerate)] || held_[Index(Key::Up)]) t += 1;
  if (held_[Index(Key::Brake)] || held_[Index(Key::Down)]) t -= 1;
  return t;
}

float Input::SteerAxis() const {
  if (axesSet_) return steer_;
  float s = 0;
  if (held_[Index(Key::SteerLeft)] || held_[Index(Key::Left)]) s -= 1;
  if (held_[Index(Key::SteerRight)] || held_[Index(Key::Right)]) s += 1;
  return s;
}

void Input::EndFrame() {
  down_.fill(false);
  up_.fill(false);
  // Runs after the marks are cleared, so the release of a tapped key shows as up_ in the next
  // frame.
  for (size_t i = 0; i < kKeys; ++i)
    if (releaseAfterFrame_[i]) {
      releaseAfterFrame_[i] = false;
      held_[i] = false;
      up_[i] = true;
    }
  pointerWasDown_ = pointerDown_;
  pointerActions_.clear();
}

}  // namespace eng
