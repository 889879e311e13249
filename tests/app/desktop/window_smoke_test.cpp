// Opens the real window under a virtual X server (Mesa's software renderer), draws the
// dev scene, checks the captured frames' pixels, and presses a button and an advert's
// skip control through SDL's event queue.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "desktop/ad_card.h"
#include "desktop/window_loop.h"
#include "platform/audio/audio.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/run_options.h"
#include <SDL.h>
#include "platform/image/image_decoder.h"
#include "platform/render/render_world.h"
#include "platform/render/screenshot.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/ads.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"

extern char** environ;

namespace {

constexpr const char* kInner = "SKYWAY_WINDOW_SMOKE_INNER";

struct Rgb {
  int r, g, b;
};

class Frame {
 public:
  explicit Frame(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    loaded_ = eng::ImageDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image_, error);
    w_ = image_.widthPx;
    h_ = image_.heightPx;
  }
  bool Loaded() const { return loaded_; }
  int W() const { return w_; }
  int H() const { return h_; }
  /// x, y from the top-left, as fractions of the frame.
  Rgb At(float fx, float fy) const {
    int x = std::clamp(int(fx * w_), 0, w_ - 1), y = std::clamp(int(fy * h_), 0, h_ - 1);
    const unsigned char* p = image_.rgba.data() + (size_t(y) * w_ + x) * 4;
    return {p[0], p[1], p[2]};
  }
  template <class F>
  int Count(float x0, float y0, float x1, float y1, F pred) const {
    int n = 0;
    for (int y = int(y0 * h_); y < int(y1 * h_); ++y)
      for (int x = int(x0 * w_); x < int(x1 * w_); ++x) {
        const unsigned char* p = image_.rgba.data() + (size_t(y) * w_ + x) * 4;
        if (pred(Rgb{p[0], p[1], p[2]})) ++n;
      }
    return n;
  }

 private:
  eng::DecodedImage image_;
  bool loaded_ = false;
  int w_ = 0, h_ = 0;
};

int Spawn(std::vector<std::string> args, std::vector<std::string> extraEnv) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (auto& e : extraEnv) env.push_back(e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveXvfbRun() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (std::filesystem::exists(std::string(dir) + "/xvfb-run")) return true;
  return false;
}

std::string ShotPath() {
  return (std::filesystem::temp_directory_path() / ("skyway_smoke_" + std::to_string(getppid()) + ".png")).string();
}

TEST(WindowSmoke, DevSceneDrawsAndTakesClicks) {
  if (!std::getenv(kInner)) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    // The drawing runs in a child under a private virtual display, with the software
    // renderer, so the test needs no desktop and sees the same pixels everywhere.
    int code = Spawn({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", std::filesystem::read_symlink("/proc/self/exe").string(),
                      "--gtest_filter=WindowSmoke.DevSceneDrawsAndTakesClicks"},
                     // D-Bus and the Mesa driver leave allocations behind at exit (the driver is
                     // unloaded first, so they cannot even be named): the leak check of a
                     // sanitizer build would fail the child for them.
                     {std::string(kInner) + "=1", "LIBGL_ALWAYS_SOFTWARE=1", "SDL_AUDIODRIVER=dummy",
                      "LSAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(code, 0) << "the windowed run failed (its output is above)";
    return;
  }
  eng::Engine engine;
  eng::App::SetAssetsDir(std::string(SKYWAY_SOURCE_DIR) + "/assets");
  eng::Button::SetPressFeedback([] { eng::Audio::Play("click"); });  // as the runner does
  std::string error;
  ASSERT_TRUE(engine.Scenes().LoadNow("scenes/dev/render_demo.json", &error)) << error;
  std::string shot = ShotPath();
  std::string adShot = shot + ".ad.png";
  std::filesystem::remove(shot);
  eng::AdSimulator& ads = eng::Services::Get().Ads();
  ads.SetLatencySeconds(0);
  ads.QueueLoadOutcomes({true});
  eng::RewardBasedVideoAd::Instance().LoadAd({}, "test-unit");
  int frame = 0;
  eng::RunOptions options;
  app::desktop::WindowConfig config;
  config.vsync = false;
  // Presses go through SDL's own event queue, as a real mouse's would.
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  eng::LogCapture log;
  bool adWasShowing = false;
  bool adClosedBySkip = false;
  bool clickSounded = false;
  bool ran = app::desktop::RunWindow(engine, options, [&] {
    ++frame;
    if (frame == 3) eng::Screenshots::Request(shot);
    // Button 1 sits at the top left of the grid in the lower right corner.
    if (frame == 4) mouse(SDL_MOUSEBUTTONDOWN, 821, 452);
    if (frame == 5) mouse(SDL_MOUSEBUTTONUP, 821, 452);
    if (frame == 7) {
      for (auto& r : eng::Audio::RecentRequests()) clickSounded = clickSounded || r.sound == "click";
      eng::RewardBasedVideoAd::Instance().Show();
    }
    if (frame == 10) {
      eng::Screenshots::Request(adShot);
      adWasShowing = ads.IsShowing();
    }
    if (frame == 11) {
      auto skip = app::desktop::AdCardLayout::For({1280, 720}).skip;
      int x = int((skip.x + skip.z) / 2), y = 720 - int((skip.y + skip.w) / 2);
      mouse(SDL_MOUSEBUTTONDOWN, x, y);
      mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    if (frame == 13) {
      adClosedBySkip = !ads.IsShowing();
      engine.RequestQuit();
    }
  }, config);
  ASSERT_TRUE(ran) << "no window could be opened";
  EXPECT_GT(eng::RenderWorld::Current().stats.meshInstances, 2000);
  // Every box shares one draw call per shape: a handful of calls for the whole scene.
  EXPECT_LT(eng::RenderWorld::Current().stats.drawCalls, 20);

  Frame f(shot);
  ASSERT_TRUE(f.Loaded()) << shot;
  EXPECT_EQ(f.W(), 1280);
  EXPECT_EQ(f.H(), 720);
  // The sky: blue at the top, paler towards the horizon.
  Rgb top = f.At(0.5f, 0.01f), lower = f.At(0.5f, 0.25f);
  EXPECT_GT(top.b, top.r + 40) << top.r << "," << top.g << "," << top.b;
  EXPECT_GT(lower.r + lower.g + lower.b, top.r + top.g + top.b + 60);
  // A lit box: the red car in the middle of the view.
  EXPECT_GT(f.Count(0.4f, 0.4f, 0.6f, 0.65f, [](Rgb c) { return c.r > 150 && c.g < 70 && c.b < 70; }), 20);
  // Text: white glyph pixels on the dark panel at the bottom left.
  EXPECT_GT(f.Count(0.02f, 0.62f, 0.58f, 0.97f, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 2000);
  EXPECT_GT(f.Count(0.02f, 0.62f, 0.58f, 0.97f, [](Rgb c) { return c.r + c.g + c.b < 200; }), 2000);
  // Not all one colour.
  std::set<int> colours;
  for (float y = 0; y < 1; y += 0.01f)
    for (float x = 0; x < 1; x += 0.01f) {
      Rgb c = f.At(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 500u);
  std::filesystem::remove(shot);

  EXPECT_TRUE(log.Contains("dev scene: button 1 pressed (1)"));
  EXPECT_TRUE(clickSounded);
  EXPECT_TRUE(adClosedBySkip);

  // A rewarded video covers everything with its card: pale card, orange banner.
  ASSERT_TRUE(adWasShowing);
  Frame a(adShot);
  ASSERT_TRUE(a.Loaded()) << adShot;
  Rgb card = a.At(0.5f, 0.55f), banner = a.At(0.3f, 0.2f), edge = a.At(0.02f, 0.5f);
  EXPECT_GT(card.r + card.g + card.b, 650);
  EXPECT_GT(banner.r, banner.b + 80);
  EXPECT_LT(edge.r + edge.g + edge.b, 120);
  std::filesystem::remove(adShot);
}

}  // namespace
