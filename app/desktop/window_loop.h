#pragma once
// The windowed run: an SDL window with an OpenGL 3.3 core context, real frame times, the
// renderer, input devices, sound, screenshots and the F3 frame-time overlay.

#include <chrono>
#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/run_options.h"

namespace app::desktop {

struct WindowConfig {
  int widthPx = 1280;
  int heightPx = 720;
  bool vsync = true;
  bool showStats = false;  ///< the F3 overlay from the start
  int maxFps = -1;         ///< frames per second at most; -1 the display's rate (60 when unknown), 0 none
  int maxFrames = 0;       ///< frames drawn before the run ends; 0 no limit
  /// When the process started, for the time-to-first-frame log line.
  std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};

/// Runs frames until quit, the window closes or --until; false when no window could be
/// opened (the runner then goes on headless).
bool RunWindow(eng::Engine& engine, const eng::RunOptions& options, const std::function<void()>& beforeFrame,
               const WindowConfig& config);

}  // namespace app::desktop
