#include "desktop/window_start.h"

#include <dlfcn.h>

#include <atomic>
#include <functional>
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
  std::atomic<bool> taking{false};  // the main thread waits for the window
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
  s.taking = true;
  s.worker.join();
  s.taking = false;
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

// The UI's states as frames draw them: solid shapes and text in each face (from the
// glyph atlases), and sprites, which come with sides of any length.
void WarmUpUi(eng::gl::UiPainter& ui, eng::gl::TextureCache& textures, int widthPx, int heightPx) {
  ui.Begin(widthPx, heightPx);
  ui.Rect({0, 0, 16, 16}, eng::Color{1, 1, 1, 1}, 4);
  eng::gl::TextStyle style;
  style.sizePx = 16;
  for (int face = 0; face < 3; ++face) {
    style.bold = face == 1;
    style.display = face == 2;
    ui.Text("Ag", {0, 0, 64, 32}, style);
  }
  std::vector<std::shared_ptr<eng::Texture>> sprites;
  for (int side : {2, 3}) {
    auto t = std::make_shared<eng::Texture>();
    t->widthPx = t->heightPx = side;
    t->rgba.assign(size_t(side) * side * 4, 255);
    ui.RoundedQuad({0, 0, 16, 16}, textures.Get(t, false), {0, 0, 1, 1}, eng::Color{1, 1, 1, 1}, 4);
    sprites.push_back(std::move(t));
  }
  eng::RenderStats stats;
  ui.End(stats);
  // The sprites' textures go with them, at the cache's next collection.
}

// Loads the GL driver through a display connection of its own, on a thread of its own,
// while SDL's video starts: loading the driver (Mesa's, with LLVM for its software
// renderer) is the longest single step of opening a window and needs nothing of SDL. Once
// SDL has its own context, closing this connection leaves the driver loaded for it. Both
// libraries are the ones SDL loads itself; where either is missing this does nothing.
class GlDriverPreload {
 public:
  GlDriverPreload() : thread_([this] { Load(); }) {}
  /// Readies Xlib for two connections on two threads; before anything else of X starts.
  static void AllowThreads() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    auto init = x11 ? reinterpret_cast<int (*)()>(dlsym(x11, "XInitThreads")) : nullptr;
    if (init) init();
  }
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;
  /// Waits for the load and closes the connection.
  ~GlDriverPreload() {
    thread_.join();
    if (display_) close_(display_);
  }

 private:
  void Load() {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    void* gl = x11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!gl) return;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto screen = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XDefaultScreen"));
    auto query = reinterpret_cast<const char* (*)(void*, int)>(dlsym(gl, "glXQueryExtensionsString"));
    close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
    if (!open || !screen || !query || !close_) return;
    display_ = open(nullptr);
    if (display_) query(display_, screen(display_));
  }

  void* display_ = nullptr;
  int (*close_)(void*) = nullptr;
  std::thread thread_;  // last: it starts once the fields above are set
};

}  // namespace

OpenWindow::~OpenWindow() {
  // GL objects go before the context does, and need it current on this thread.
  if (context && window) SDL_GL_MakeCurrent(window, context);
  scene.reset();
  ui.reset();
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  // All of SDL, the events part that opening the window started with the video included:
  // nothing else of a run uses SDL once its window is gone, and what SDL keeps for a part
  // still started (its event queue, hints) would otherwise outlive the run.
  SDL_Quit();
}

bool OpenWindow::MakeCurrent(std::string& error) {
  if (SDL_GL_MakeCurrent(window, context) == 0) return true;
  error = Str("render: the OpenGL context cannot be made current: ", SDL_GetError());
  return false;
}

void WarmUp(OpenWindow& w, const WindowConfig& config, const std::function<bool()>& wanted) {
  w.scene->WarmUp(config.widthPx, config.heightPx, wanted);
  if (wanted()) WarmUpUi(*w.ui, w.scene->Textures(), config.widthPx, config.heightPx);
}

std::unique_ptr<OpenWindow> OpenWindowNow(const WindowConfig& config, std::string& error) {
  auto w = std::make_unique<OpenWindow>();
  {
    GlDriverPreload::AllowThreads();
    GlDriverPreload preload;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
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
  s.taking = false;
  s.worker = std::thread([&s, config] {
    s.opened = OpenWindowNow(config, s.error);
    // While the main thread is still busy with the run, the driver's shader variants are
    // built here rather than in the first frame; once it waits, the first frame builds
    // the rest as soon. The window is hidden, and the first frame clears what this draws.
    if (s.opened) WarmUp(*s.opened, config, [&s] { return !s.taking.load(); });
    // The main thread makes it current again when it takes the window.
    if (s.opened) SDL_GL_MakeCurrent(s.opened->window, nullptr);
    // SDL keeps per-thread data (its error text, the current context) for threads it did
    // not start until they say they are done with it.
    SDL_TLSCleanup();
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
