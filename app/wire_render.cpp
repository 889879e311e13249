// The desktop window: registers the windowed loop (SDL2, OpenGL, sound, gamepads) and its
// option flags. Builds without the renderer leave the runner headless.

#ifdef SKYWAY_WITH_RENDER

#include <chrono>
#include <string>

#include "platform/engine/parse_number.h"
#include "platform/render/gl/window_loop.h"
#include "wiring.h"

namespace {

// Taken while the program's statics start, as near to process start as this file gets.
const auto kProcessStart = std::chrono::steady_clock::now();
eng::gl::WindowConfig gConfig;

bool ParseSize(const std::string& v, int& w, int& h) {
  size_t x = v.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!eng::ParseNumber(std::string_view(v).substr(0, x), a) || !eng::ParseNumber(std::string_view(v).substr(x + 1), b))
    return false;
  if (a < 160 || b < 120 || a > 16384 || b > 16384) return false;
  w = a;
  h = b;
  return true;
}

[[maybe_unused]] const bool kOptions = [] {
  app::RegisterOption({"--no-vsync", false, "draw as fast as possible (benchmarks)",
                       [](const std::string&, eng::RunOptions&) {
                         gConfig.vsync = false;
                         return true;
                       }});
  app::RegisterOption({"--window-size", true, "WxH of the window, 160x120 to 16384x16384 (default 1280x720)",
                       [](const std::string& v, eng::RunOptions&) {
                         return ParseSize(v, gConfig.widthPx, gConfig.heightPx);
                       }});
  app::RegisterOption({"--frame-stats", false, "show the frame-time overlay (F3) from the start",
                       [](const std::string&, eng::RunOptions&) {
                         gConfig.showStats = true;
                         return true;
                       }});
  return app::RegisterWindowLoop([](eng::Engine& engine, const eng::RunOptions& options,
                                    const std::function<void()>& beforeFrame) {
    eng::gl::WindowConfig config = gConfig;
    config.processStart = kProcessStart;
    return eng::gl::RunWindow(engine, options, beforeFrame, config);
  });
}();

}  // namespace

#endif
