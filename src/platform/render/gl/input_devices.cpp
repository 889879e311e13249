/*
 * Turns SDL events and gamepad state into keys, a pointer and drive axes on the engine's Input.
 * HandleEvent takes what arrives as events: keys and buttons go through the two mapping tables,
 * while mouse and finger both end up in the one pointer. UpdateAxes polls sticks and triggers
 * instead, over the pads that Open and Close keep in pads_. It is meant to run after a frame's
 * events, so that a pad plugged in or pulled out is already counted.
 */
#include "platform/render/gl/input_devices.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace eng::gl {
namespace {

constexpr float kStickDeadZone = 0.18f;

// Scales SDL's 16-bit reading to about -1..1, or 0..1 for a trigger. The lowest value, -32768,
// comes out a hair below -1, which the clamp in UpdateAxes absorbs.
float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  return SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
}

// Rescales what lies beyond the dead zone so that the output starts at 0 rather than jumping to
// 0.18: 0.59 gives (0.59 - 0.18) / 0.82 = 0.5, and full deflection still gives 1.
float DeadZone(float v) {
  if (std::abs(v) < kStickDeadZone) return 0;
  return std::copysign((std::abs(v) - kStickDeadZone) / (1 - kStickDeadZone), v);
}

}  // namespace

InputDevices::~InputDevices() {
  for (auto* p : pads_) SDL_GameControllerClose(p);
}

Key InputDevices::MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Back;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::Accelerate;
    case SDLK_s: return Key::Brake;
    case SDLK_a: return Key::SteerLeft;
    case SDLK_d: return Key::SteerRight;
    case SDLK_SPACE: return Key::Handbrake;
    case SDLK_c: return Key::CameraView;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Confirm;
    case SDLK_TAB: return Key::NextFocus;
    case SDLK_F11: return Key::Fullscreen;
    case SDLK_F3: return Key::FrameStats;
    case SDLK_p: return Key::Pause;
    default: return Key::kCount;
  }
}

Key InputDevices::MapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B: case SDL_CONTROLLER_BUTTON_BACK: return Key::Back;
    case SDL_CONTROLLER_BUTTON_A: return Key::Confirm;
    case SDL_CONTROLLER_BUTTON_X: return Key::Handbrake;
    case SDL_CONTROLLER_BUTTON_Y: return Key::CameraView;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::NextFocus;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PreviousFocus;
    case SDL_CONTROLLER_BUTTON_START: return Key::Pause;
    default: return Key::kCount;
  }
}

// Takes a device index, which is what SDL's added event carries; Close takes an instance id, which
// the removed event carries. The two numbers are not interchangeable.
void InputDevices::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex)) {
    pads_.push_back(p);
    Log::Info(Str("input: gamepad '", SDL_GameControllerName(p) ? SDL_GameControllerName(p) : "?", "' connected"));
  }
}

void InputDevices::Close(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
      SDL_GameControllerClose(*it);
      // The erase invalidates the iterator, so the loop must end here.
      pads_.erase(it);
      Log::Info("input: gamepad disconnected");
      return;
    }
}

void InputDevices::HandleEvent(const SDL_Event& e, Input& input, glm::ivec2 windowPx) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would report a held key as pressed again and again; only real changes pass.
      if (e.key.repeat) break;
      Key k = MapKey(e.key.keysym.sym);
      if (k == Key::NextFocus && (e.key.keysym.mod & KMOD_SHIFT)) k = Key::PreviousFocus;
      if (k != Key::kCount) input.SetKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL also sends touches as mouse events; the finger cases below handle those already.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.SetPointer({float(e.motion.x), float(e.motion.y)}, input.PointerDown());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.SetPointer({float(e.button.x), float(e.button.y)}, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are fractions of the window: 0.5 across 1280 pixels is 640.
      glm::vec2 p(e.tfinger.x * windowPx.x, e.tfinger.y * windowPx.y);
      bool down = e.type == SDL_FINGERUP ? false : e.type == SDL_FINGERDOWN ? true : input.PointerDown();
      input.SetPointer(p, down);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Key k = MapButton(e.cbutton.button);
      if (k != Key::kCount) input.SetKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

void InputDevices::UpdateAxes(Input& input) {
  // All pads add up, and the d-pad steers along with the stick. Full stick and d-pad right
  // together make 2, hence the clamp below.
  float throttle = 0, steer = 0;
  for (auto* p : pads_) {
    steer += DeadZone(Axis(p, SDL_CONTROLLER_AXIS_LEFTX));
    throttle += Axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - Axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) steer -= 1;
    if (SDL_GameControllerGetButton(p, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) steer += 1;
  }
  // Triggers held equally cancel out, and a remainder under 0.05 counts as untouched.
  if (std::abs(throttle) < 0.05f) throttle = 0;
  // The pad drives only while it is touched, so the keyboard keeps working beside it.
  if (throttle != 0 || steer != 0) {
    input.SetDriveAxes(std::clamp(throttle, -1.0f, 1.0f), std::clamp(steer, -1.0f, 1.0f));
    padDriving_ = true;
  } else if (padDriving_) {
    // Runs once, on the frame the pad is let go.
    input.ClearDriveAxes();
    padDriving_ = false;
  }
}

}  // namespace eng::gl
