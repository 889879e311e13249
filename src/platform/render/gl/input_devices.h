#pragma once
// Keyboard, mouse, touch and gamepads (SDL game controllers) into the engine's input model.

#include <SDL.h>
#include <vector>

#include "platform/engine/input.h"

namespace eng::gl {

class InputDevices {
 public:
  ~InputDevices();
  /// Feeds one SDL event; windowPx is the window's size in pixels.
  void HandleEvent(const SDL_Event& e, Input& input, glm::ivec2 windowPx);
  /// Reads the sticks and triggers once a frame (after the events).
  void UpdateAxes(Input& input);

  /// The key a keyboard key stands for, or Key::kCount.
  static Key MapKey(SDL_Keycode key);
  /// The key a gamepad button stands for, or Key::kCount.
  static Key MapButton(Uint8 button);

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);
  std::vector<SDL_GameController*> pads_;
  bool padDriving_ = false;
};

}  // namespace eng::gl
