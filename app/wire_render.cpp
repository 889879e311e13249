// The desktop window: registers the windowed loop (SDL2, OpenGL, sound, gamepads). Only the
// desktop program links it; the headless one hands windowed runs over to that program.

#ifdef SKYWAY_WITH_RENDER

#include "platform/render/gl/window_loop.h"
#include "window_options.h"
#include "wiring.h"

namespace {

[[maybe_unused]] const bool kLoop = app::RegisterWindowLoop(
    [](eng::Engine& engine, const eng::RunOptions& options, const std::function<void()>& beforeFrame) {
      const app::WindowOptions& w = app::Window();
      eng::gl::WindowConfig config;
      config.widthPx = w.widthPx;
      config.heightPx = w.heightPx;
      config.vsync = w.vsync;
      config.showStats = w.showStats;
      config.maxFps = w.maxFps;
      config.processStart = app::LaunchTime();
      return eng::gl::RunWindow(engine, options, beforeFrame, config);
    });

}  // namespace

#endif
