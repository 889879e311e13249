/*
 * Feeds hand-made SDL events to InputDevices and reads the result back from the engine's Input.
 * Keys and controller buttons go through static mapping functions, while HandleEvent turns whole
 * events into axes, key presses and pointer actions. Presses and pointer actions last until
 * Input::EndFrame, whereas held keys stay down across it.
 */
#include "platform/render/gl/input_devices.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {

// The event is zeroed first, so fields not set here are 0. A nonzero repeat marks the auto-repeat
// that SDL sends for a held key.
SDL_Event KeyEvent(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(InputDevices, KeysAndButtonsMapToTheInputModel) {
  struct Case {
    SDL_Keycode key;
    eng::Key expect;
  } keys[] = {{SDLK_ESCAPE, eng::Key::Back},       {SDLK_w, eng::Key::Accelerate}, {SDLK_s, eng::Key::Brake},
              {SDLK_a, eng::Key::SteerLeft},       {SDLK_d, eng::Key::SteerRight}, {SDLK_UP, eng::Key::Up},
              {SDLK_SPACE, eng::Key::Handbrake},   {SDLK_c, eng::Key::CameraView}, {SDLK_RETURN, eng::Key::Confirm},
              {SDLK_F11, eng::Key::Fullscreen},    {SDLK_F3, eng::Key::FrameStats}, {SDLK_q, eng::Key::kCount}};
  // kCount is the answer for a key without a mapping, such as Q here or the Guide button below.
  for (auto& c : keys) EXPECT_EQ(eng::gl::InputDevices::MapKey(c.key), c.expect) << SDL_GetKeyName(c.key);
  EXPECT_EQ(eng::gl::InputDevices::MapButton(SDL_CONTROLLER_BUTTON_B), eng::Key::Back);
  EXPECT_EQ(eng::gl::InputDevices::MapButton(SDL_CONTROLLER_BUTTON_A), eng::Key::Confirm);
  EXPECT_EQ(eng::gl::InputDevices::MapButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), eng::Key::Down);
  EXPECT_EQ(eng::gl::InputDevices::MapButton(SDL_CONTROLLER_BUTTON_GUIDE), eng::Key::kCount);
}

TEST(InputDevices, EventsDriveTheCarAndThePointer) {
  eng::Engine engine;
  eng::Input& in = engine.GetInput();
  eng::gl::InputDevices devices;
  glm::ivec2 window(1280, 720);
  devices.HandleEvent(KeyEvent(SDLK_w, true), in, window);
  devices.HandleEvent(KeyEvent(SDLK_a, true), in, window);
  EXPECT_FLOAT_EQ(in.ThrottleAxis(), 1);
  EXPECT_FLOAT_EQ(in.SteerAxis(), -1);
  // Releasing the only steering key brings the axis back to 0, while W is left held for the repeat
  // check further down.
  devices.HandleEvent(KeyEvent(SDLK_a, false), in, window);
  EXPECT_FLOAT_EQ(in.SteerAxis(), 0);
  // Shift+Tab moves the focus back; a held key's repeats are not new presses.
  devices.HandleEvent(KeyEvent(SDLK_TAB, true, KMOD_LSHIFT), in, window);
  EXPECT_TRUE(in.WentDown(eng::Key::PreviousFocus));
  in.EndFrame();
  // EndFrame has cleared the earlier press of W, so only a repeat wrongly taken as a new press
  // could set it again.
  devices.HandleEvent(KeyEvent(SDLK_w, true, KMOD_NONE, 1), in, window);
  EXPECT_FALSE(in.WentDown(eng::Key::Accelerate));

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 200;
  devices.HandleEvent(press, in, window);
  // Copied from the press, so button and position match and only the type differs.
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  devices.HandleEvent(release, in, window);
  ASSERT_EQ(in.PointerActions().size(), 2u);  // a click within one frame keeps both halves
  EXPECT_EQ(in.PointerActions()[0].positionPx, glm::vec2(100, 200));
  EXPECT_TRUE(in.PointerActions()[0].down);
  EXPECT_FALSE(in.PointerActions()[1].down);
  // Mouse events that SDL makes up from touches are not counted twice.
  in.EndFrame();
  SDL_Event fake = press;
  // SDL marks mouse events made from touches with this id. The finger event itself is handled, so
  // accepting both would give two actions for one touch.
  fake.button.which = SDL_TOUCH_MOUSEID;
  devices.HandleEvent(fake, in, window);
  EXPECT_TRUE(in.PointerActions().empty());
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  devices.HandleEvent(finger, in, window);
  ASSERT_EQ(in.PointerActions().size(), 1u);
  // Finger coordinates are fractions of the window: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
  EXPECT_EQ(in.PointerActions()[0].positionPx, glm::vec2(640, 180));
}

}  // namespace
