#include "desktop/window_start.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/engine/app.h"
#include "platform/engine/log.h"

namespace app::desktop {
namespace {

using eng::Str;

// The one window being opened ahead of the run. The worker owns `opened` and `error`
// until it is joined; joining is what hands them to the main thread.
struct Started {
  std::mutex mutex;  // StartWindow against TakeStartedWindow and DropStartedWindow
  std::thread worker;
  std::unique_ptr<OpenWindow> opened;
  std::string error;
};

Started& Pending() {
  // Never destroyed: a run that leaves main without taking its window must not have the
  // worker joined, or its thread object destroyed, during the teardown of statics.
  static Started* started = new Started();
  return *started;
}

// Joins the worker if one runs and moves out what it made.
std::unique_ptr<OpenWindow> Join(std::string& error) {
  Started& s = Pending();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.worker.joinable()) {
    error.clear();
    return nullptr;
  }
  s.worker.join();
  error = std::move(s.error);
  s.error.clear();
  return std::move(s.opened);
}

bool CreateWindowAndContext(OpenWindow& w, const WindowConfig& config, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w.window = SDL_CreateWindow(eng::App::ProductName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.widthPx, config.heightPx,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!w.window) {
    error = Str("render: no window: ", SDL_GetError());
    return false;
  }
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    error = Str("render: no OpenGL 3.3 core context: ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

OpenWindow::~OpenWindow() {
  Close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO);
}

void OpenWindow::Close() {
  // GL objects go before the context does, and need it current on this thread.
  if (context && window) SDL_GL_MakeCurrent(window, context);
  scene.reset();
  ui.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
}

bool OpenWindow::MakeCurrent(std::string& error) {
  if (SDL_GL_MakeCurrent(window, context) == 0) return true;
  error = Str("render: the OpenGL context cannot be made current: ", SDL_GetError());
  return false;
}

std::unique_ptr<OpenWindow> OpenWindowNow(const WindowConfig& config, std::string& error) {
  auto w = std::make_unique<OpenWindow>();
  // On X11, EGL rather than GLX unless the user chose (SDL reads its hints from the
  // environment too): with Mesa the window and context are up some 15-20 ms sooner. A
  // system that has no EGL for the display (an old driver, a remote display) gets GLX.
  const bool eglOurChoice = !std::getenv(SDL_HINT_VIDEO_X11_FORCE_EGL);
  if (eglOurChoice) SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = Str("render: no video: ", SDL_GetError());
    return nullptr;
  }
  if (!CreateWindowAndContext(*w, config, error)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!eglOurChoice || !driver || std::strcmp(driver, "x11") != 0) return nullptr;
    w->Close();
    // The choice between the two is made when SDL's video starts, so it starts again.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = Str("render: no video: ", SDL_GetError());
      return nullptr;
    }
    if (!CreateWindowAndContext(*w, config, error)) return nullptr;
  }
  w->swapIntervalSet = SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) == 0;
  w->driver = Str("OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                  reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  w->scene = std::make_unique<eng::gl::SceneRenderer>();
  w->ui = std::make_unique<eng::gl::UiPainter>();
  std::string why;
  if (!w->scene->Init(why) || !w->ui->Init(why)) {
    error = "render: " + why;
    return nullptr;
  }
  return w;
}

void StartWindow(const WindowConfig& config) {
  Started& s = Pending();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.worker.joinable()) return;
  s.worker = std::thread([&s, config] {
    s.opened = OpenWindowNow(config, s.error);
    // The main thread makes it current again when it takes the window.
    if (s.opened) SDL_GL_MakeCurrent(s.opened->window, nullptr);
  });
}

std::unique_ptr<OpenWindow> TakeStartedWindow(std::string& error) {
  std::unique_ptr<OpenWindow> w = Join(error);
  if (w && !w->MakeCurrent(error)) w.reset();
  return w;
}

void DropStartedWindow() {
  std::string error;
  Join(error).reset();
}

}  // namespace app::desktop
