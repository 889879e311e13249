#include "desktop/window_loop.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>

#include "desktop/ad_card.h"
#include "desktop/window_start.h"
#include "platform/audio/audio.h"
#include "platform/audio/sdl/sdl_audio.h"
#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/render/gl/input_devices.h"
#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/ui_model_drawer.h"
#include "platform/render/gl/ui_painter.h"
#include "platform/render/render_world.h"
#include "platform/render/screenshot.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/services.h"

namespace app::desktop {

using namespace eng;
using namespace eng::gl;

namespace {

using Clock = std::chrono::steady_clock;

// The display's refresh rate, 0 when it does not say.
int RefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

glm::ivec2 DrawableSize(SDL_Window* window) {
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

class Loop {
 public:
  Loop(Engine& engine, const RunOptions& options, const WindowConfig& config)
      : engine_(engine), options_(options), config_(config), showStats_(config.showStats) {}

  bool Run(const std::function<void()>& beforeFrame) {
    // Opened ahead while the run was wired and its scene loaded, or else now.
    std::string error;
    window_ = TakeStartedWindow(error);
    if (!window_ && error.empty()) window_ = OpenWindowNow(config_, error);
    if (!window_) {
      Log::Warning(error);
      return false;
    }
    Log::Info("render: " + window_->driver);
    scene_ = window_->scene.get();
    ui_ = window_->ui.get();
    Screenshots::SetCaptureAvailable(true);
    SetUpFrameCap();
    double until = options_.untilSeconds.value_or(1e18);
    Clock::time_point last = Clock::now();
    Clock::time_point loopStart = last;
    bool first = true;
    while (!engine_.IsQuitRequested()) {
      PollEvents();
      if (engine_.IsQuitRequested()) break;
      if (backgrounded_ && !first) {
        // In the background the game stands still, as a phone app would: no frames, no
        // game time; the clock restarts from the moment it comes back.
        SDL_WaitEventTimeout(nullptr, 100);
        last = Clock::now();
        continue;
      }
      // At least one frame is shown, even for --until 0.
      if (!first && engine_.GetTime().UnscaledTime() + 1e-9 >= until) break;
      if (beforeFrame) beforeFrame();
      if (engine_.IsQuitRequested()) break;
      Clock::time_point now = Clock::now();
      double dt = first ? 1.0 / 60 : std::chrono::duration<double>(now - last).count();
      last = now;
      engine_.Tick(dt);
      DrawFrame(dt);
      WaitForFrameSlot();
      NoteFrameTime();
      if (config_.maxFrames > 0 && frames_ >= uint64_t(config_.maxFrames)) engine_.RequestQuit();
      if (first) {
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - config_.processStart).count();
        Log::Info(Str("render: first frame presented ", static_cast<int>(ms), " ms after start"));
        first = false;
        // Sound and gamepads start once the window shows something: each costs tens of
        // milliseconds that the first frame need not wait for.
        OpenAudio();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
          Log::Warning(Str("input: no gamepad support: ", SDL_GetError()));
      }
    }
    double seconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
    char line[160];
    std::snprintf(line, sizeof line, "render: drew %llu frames in %.2f s (%.1f fps, %s, vsync %s%s)",
                  static_cast<unsigned long long>(frames_), seconds, seconds > 0 ? frames_ / seconds : 0.0,
                  CapText().c_str(), config_.vsync && window_->swapIntervalSet ? "on" : "off",
                  FrameTimeText().c_str());
    Log::Info(line);
    Screenshots::SetCaptureAvailable(false);
    Audio::SetBackend(nullptr);
    return true;
  }

 private:
  // A swap that waits for the display paces the loop by itself; without one (vsync off,
  // refused, or ignored as under a virtual display) the loop would draw as fast as it
  // can and burn a core for frames nobody sees, so it waits out the rest of each slot.
  void SetUpFrameCap() {
    int fps = config_.maxFps;
    if (fps < 0) {
      int rate = RefreshRate(window_->window);
      fps = rate > 0 ? rate : 60;
    }
    capFps_ = fps;
    slot_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                    : Clock::duration::zero();
    nextSlot_ = Clock::now();
  }

  void WaitForFrameSlot() {
    if (capFps_ <= 0) return;
    nextSlot_ += slot_;
    Clock::time_point now = Clock::now();
    // Behind by more than a frame (a slow frame, a stall): start counting afresh rather
    // than rush to catch up.
    if (nextSlot_ + slot_ < now) nextSlot_ = now;
    else if (nextSlot_ > now) std::this_thread::sleep_until(nextSlot_);
  }

  // Frame to frame times, the first few left out: they load shaders, fonts and textures.
  void NoteFrameTime() {
    Clock::time_point now = Clock::now();
    if (frames_ > kSettleFrames && frameMs_.size() < kMaxFrameSamples) frameMs_.push_back(std::chrono::duration<float, std::milli>(now - lastFrameEnd_).count());
    lastFrameEnd_ = now;
  }

  std::string FrameTimeText() {
    if (frameMs_.empty()) return "";
    std::vector<float> sorted = frameMs_;
    auto at = [&](double q) {
      size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * double(sorted.size())));
      std::nth_element(sorted.begin(), sorted.begin() + long(i), sorted.end());
      return sorted[i];
    };
    char text[96];
    std::snprintf(text, sizeof text, ", frame time p50 %.2f ms, p99 %.2f ms after frame %d", at(0.5), at(0.99),
                  kSettleFrames);
    return text;
  }

  std::string CapText() const {
    return capFps_ > 0 ? Str("cap ", capFps_, " fps") : std::string("no cap");
  }

  void OpenAudio() {
    std::string error;
    if (audio_.Open(error)) {
      Audio::SetBackend(&audio_);
    } else {
      Log::Warning("audio: no sound device (" + error + "); playing silently");
    }
  }

  // Only the window's own focus changes freeze the loop: the script's `pause` notifies the
  // game but keeps the frames (and so the script) running.
  void SetPaused(bool paused) {
    backgrounded_ = paused;
    engine_.SetPaused(paused);
    if (Audio::Backend()) Audio::Backend()->SetPaused(paused);
  }

  void PollEvents() {
    Input& input = engine_.GetInput();
    glm::ivec2 size = DrawableSize(window_->window);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) {
        App::Quit();
        continue;
      }
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = minimised_ || e.window.event == SDL_WINDOWEVENT_MINIMIZED;
            SetPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            minimised_ = false;
            SetPaused(false);
            break;
          default:
            break;
        }
        continue;
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_F3) showStats_ = !showStats_;
      }
      if (HandleAdvertEvent(e, size)) continue;
      devices_.HandleEvent(e, input, size);
    }
    devices_.UpdateAxes(input);
    input.SetWindowSize(glm::vec2(size));
  }

  // While an advert covers the screen it takes the pointer and the back key, as a real
  // full-screen advert would; nothing reaches the game below it.
  bool HandleAdvertEvent(const SDL_Event& e, glm::ivec2 size) {
    AdSimulator& ads = Services::Get().Ads();
    std::optional<AdOverlay> ad = ads.Showing();
    if (!ad) return false;
    switch (e.type) {
      case SDL_MOUSEBUTTONUP:
      case SDL_FINGERUP: {
        glm::vec2 p = e.type == SDL_FINGERUP ? glm::vec2(e.tfinger.x * size.x, e.tfinger.y * size.y)
                                             : glm::vec2(float(e.button.x), float(e.button.y));
        if (e.type == SDL_MOUSEBUTTONUP && e.button.which == SDL_TOUCH_MOUSEID) return true;
        p.y = float(size.y) - p.y;
        switch (HitAdCard(*ad, AdCardLayout::For(glm::vec2(size)), p)) {
          case AdCardHit::Close: ads.Close(); Audio::Play("click"); break;
          case AdCardHit::Skip: ads.Skip(); Audio::Play("click"); break;
          case AdCardHit::Card: ads.Click(); break;
          case AdCardHit::None: break;
        }
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
        return true;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat && ad->canClose) ads.Close();
        return e.key.keysym.sym == SDLK_ESCAPE;
      case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B && ad->canClose) ads.Close();
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A && ad->canSkip) ads.Skip();
        return e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_A;
      default:
        return false;
    }
  }

  void ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void DrawFrame(double dt) {
    std::vector<std::string> shots = Screenshots::TakeRequests();
    // A minimised window shows nothing; skip the work unless a capture is due.
    if (minimised_ && shots.empty()) {
      SDL_Delay(10);
      return;
    }
    Clock::time_point start = Clock::now();
    RenderStats& stats = RenderWorld::Current().stats;
    stats.drawCalls = stats.triangles = stats.meshInstances = stats.uiQuads = 0;
    stats.frameSeconds = dt;
    if (dt > 0) stats.smoothedFps = stats.smoothedFps <= 0 ? 1 / dt : stats.smoothedFps * 0.9 + 0.1 / dt;
    glm::ivec2 size = DrawableSize(window_->window);
    scene_->Draw(size.x, size.y, stats);
    ui_->Begin(size.x, size.y);
    uiDrawer_.Draw(*ui_, scene_->Textures(), glm::vec2(size));
    if (std::optional<AdOverlay> ad = Services::Get().Ads().Showing())
      DrawAdCard(*ui_, *ad, AdCardLayout::For(glm::vec2(size)), glm::vec2(size));
    if (showStats_) DrawOverlay(size, stats);
    ui_->End(stats);
    stats.renderCpuSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& path : shots) Capture(path, size);
    // Shown with its first frame, not blank before it; SDL waits for the display to map it,
    // so that the frame lands in the window.
    if (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_->window);
    SDL_GL_SwapWindow(window_->window);
    if (++frames_ % 600 == 0) scene_->Textures().Collect();
  }

  void DrawOverlay(glm::ivec2 size, const RenderStats& s) {
    char line[160];
    std::snprintf(line, sizeof line, "%.1f fps (%s)   %.2f ms   %d draw calls   %d triangles   %d meshes",
                  s.smoothedFps, CapText().c_str(), s.frameSeconds * 1000, s.drawCalls, s.triangles,
                  s.meshInstances);
    float h = 30;
    float w = ui_->MeasureLine(line, 16) + 20;
    ui_->Rect({8, size.y - 8 - h, 8 + w, size.y - 8.0f}, Color{0, 0, 0, 0.65f}, 6);
    TextStyle style;
    style.sizePx = 16;
    style.color = {0.85f, 1.0f, 0.6f, 1};
    style.v = VAlign::Middle;
    style.wrap = false;
    ui_->Text(line, {18, size.y - 8 - h, 18 + w, size.y - 8.0f}, style);
  }

  void Capture(const std::string& path, glm::ivec2 size) {
    std::vector<uint8_t> px(size_t(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    std::string error;
    if (Screenshots::WritePng(path, size.x, size.y, px, true, error))
      Log::Info("screenshot: wrote " + path);
    else
      Log::Error("screenshot: " + error);
  }

  Engine& engine_;
  const RunOptions& options_;
  WindowConfig config_;
  std::unique_ptr<OpenWindow> window_;
  SceneRenderer* scene_ = nullptr;  // window_'s
  UiPainter* ui_ = nullptr;         // window_'s
  UiModelDrawer uiDrawer_;
  InputDevices devices_;
  SdlAudio audio_;
  bool showStats_ = false;
  bool minimised_ = false;
  bool backgrounded_ = false;
  uint64_t frames_ = 0;
  static constexpr int kSettleFrames = 10;
  static constexpr size_t kMaxFrameSamples = 200000;  // an hour at 60 fps, under a megabyte
  std::vector<float> frameMs_;
  Clock::time_point lastFrameEnd_{};
  int capFps_ = 0;  // 0: no cap
  Clock::duration slot_{};
  Clock::time_point nextSlot_{};
};

}  // namespace

bool RunWindow(Engine& engine, const RunOptions& options, const std::function<void()>& beforeFrame,
               const WindowConfig& config) {
  Loop loop(engine, options, config);
  return loop.Run(beforeFrame);
}

}  // namespace app::desktop
