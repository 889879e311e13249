#pragma once
// The desktop window as the runner starts it, with the window's option flags applied.

#include <functional>

#include "platform/engine/engine.h"
#include "platform/engine/run_options.h"

namespace app::desktop {

/// Starts opening the desktop window on a thread of its own (see window_start.h).
void StartDesktopWindow();
/// Closes a started desktop window that no loop took.
void DropDesktopWindow();
/// A WindowLoop (wiring.h): runs the frames in the desktop window; false when none opened.
bool RunDesktopWindow(eng::Engine& engine, const eng::RunOptions& options, const std::function<void()>& beforeFrame);

}  // namespace app::desktop
