#pragma once
// Opening the window ahead of the run. Loading the GL driver (with Mesa's software
// renderer that is LLVM too), creating the context and building the shader programs,
// meshes and font faces take longer than wiring the run and loading its first scene, and
// need none of it: so a windowed run starts them on a thread of their own as soon as its
// options are read, and the window loop takes the result on the main thread.

#include <SDL.h>

#include <memory>
#include <string>

#include "desktop/window_loop.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/ui_painter.h"

namespace app::desktop {

/// An SDL window with its OpenGL 3.3 core context and the renderers built in it. Hidden
/// until its first frame is ready, so a run that ends before drawing never shows one.
struct OpenWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool swapIntervalSet = false;
  std::unique_ptr<eng::gl::SceneRenderer> scene;
  std::unique_ptr<eng::gl::UiPainter> ui;
  std::string driver;  ///< the GL version and renderer, for the log

  OpenWindow() = default;
  OpenWindow(const OpenWindow&) = delete;
  OpenWindow& operator=(const OpenWindow&) = delete;
  /// Makes the context current on the calling thread, then frees the renderers' GL objects,
  /// the context, the window and then all of SDL, in that order.
  ~OpenWindow();
  /// Makes the context current on the calling thread; false with SDL's reason.
  bool MakeCurrent(std::string& error);
};

/// Opens the window, its context and the renderers on the calling thread, and leaves the
/// context current there; null with the reason in `error`. Logs nothing, so that any one
/// thread may call it while the main thread runs the engine.
std::unique_ptr<OpenWindow> OpenWindowNow(const WindowConfig& config, std::string& error);

/// Starts OpenWindowNow on a worker thread, which releases the context when done. At most
/// one window is started at a time.
void StartWindow(const WindowConfig& config);

/// Waits for the started window and hands it over with its context current on the calling
/// thread; null with the reason in `error` when it could not be opened, and null with an
/// empty `error` when none was started.
std::unique_ptr<OpenWindow> TakeStartedWindow(std::string& error);

/// Waits for a started window that no loop took (a run that ends before its frames) and
/// closes it unseen; nothing when none is waiting.
void DropStartedWindow();

}  // namespace app::desktop
