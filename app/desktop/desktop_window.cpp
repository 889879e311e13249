/*
 * Turns the window option flags into a WindowConfig and passes it to the window opener and the
 * frame loop.
 */
#include "desktop/desktop_window.h"

#include "desktop/window_loop.h"
#include "desktop/window_start.h"
#include "window_options.h"

namespace app::desktop {
namespace {

WindowConfig ConfigFromOptions() {
  const WindowOptions& w = Window();
  WindowConfig config;
  config.widthPx = w.widthPx;
  config.heightPx = w.heightPx;
  config.vsync = w.vsync;
  config.showStats = w.showStats;
  config.maxFps = w.maxFps;
  config.maxFrames = w.maxFrames;
  // Replaces the default, the moment this config is built, so the first-frame time counts from
  // launch.
  config.processStart = LaunchTime();
  return config;
}

}  // namespace

void StartDesktopWindow() { StartWindow(ConfigFromOptions()); }

void DropDesktopWindow() { DropStartedWindow(); }

bool RunDesktopWindow(eng::Engine& engine, const eng::RunOptions& options, const std::function<void()>& beforeFrame) {
  // Built afresh from the same options, as the loop opens a window itself if none was started.
  return RunWindow(engine, options, beforeFrame, ConfigFromOptions());
}

}  // namespace app::desktop
