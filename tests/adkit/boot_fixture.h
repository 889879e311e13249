#pragma once
// A headless engine that boots the real Boot scene against scripted downloads: the
// configuration document and its images come from the fake download service, and the
// menu is a small stand-in scene so the hand-off can be timed.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "adkit/ad_script.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/network.h"
#include "platform/services/settings.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "remoteconfig/vorlix_xml_reader.h"
#include "support/temp_dir.h"

namespace boottest {

constexpr const char* kDocUrl = "http://cfg.test/AdsetupXML.xml";
constexpr double kFrame = 1.0 / 60.0;

inline const char* const kImageUrls[] = {
    "http://cfg.test/img/menu.png", "http://cfg.test/img/exit.png",  "http://cfg.test/img/mg1.png",
    "http://cfg.test/img/mg2.png",  "http://cfg.test/img/icon1.png", "http://cfg.test/img/icon2.png",
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    eng::Log::SetStderr(false);
    std::filesystem::create_directories(dir_ / "scenes");
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::copy_file(std::string(SKYWAY_SOURCE_DIR) + "/assets/scenes/Boot.json", dir_ / "scenes/Boot.json");
    for (const char* name : {"MenuScene", "CarSelection", "LevelSelection", "GameScene"})
      std::ofstream(dir_ / "scenes" / (std::string(name) + ".json"))
          << R"({"objects": [{"name": ")" << name << R"(Marker"}]})";
    eng::App::SetAssetsDir(std::string(SKYWAY_SOURCE_DIR) + "/assets");
    eng::App::SetDataDir((dir_ / "data").string());
    UseBuildList(engine);
    VorlixXMLReader::OverrideLink(kDocUrl);
  }
  ~BootTest() override {
    VorlixXMLReader::OverrideLink("");
  }

  /// The stand-in build of this fixture, for a second engine that plays the next start.
  void UseBuildList(eng::Engine& e) const {
    e.Scenes().SetBuildList({"Boot", "MenuScene", "CarSelection", "LevelSelection", "GameScene"},
                            (dir_ / "scenes").string());
  }
  eng::FakeDownloadService& Downloads() { return eng::Services::Get().FakeDownloads(); }
  void ServeDocument(const std::string& text, double latency = 0) {
    Downloads().Respond(kDocUrl, eng::FakeResponse::Ok(text, latency));
  }
  /// Every image of the test documents, 512x256, after latency seconds.
  void ServeImages(double latency = 0) {
    for (const char* url : kImageUrls) Downloads().Respond(url, eng::FakeResponse::Png(512, 256, 0x20a0ffff, latency));
  }
  std::filesystem::path CachePath() const { return dir_ / "data" / "AdsetupXML.xml"; }

  void Boot() {
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadNow("Boot", &error)) << error;
  }
  AdScript& Kit() { return *AdScript::_instance; }
  VorlixXMLReader& Reader() { return *VorlixXMLReader::mee; }

  /// Unscaled time of the parse step ("GetXMLData"), or -1 before it.
  double ParseTime() const {
    const auto* e = log.Find("GetXMLData");
    return e ? e->unscaledTime : -1;
  }
  /// Steps frame by frame until the menu is the active scene; its time, or -1.
  double RunUntilMenu(double maxSeconds = 30) {
    double end = eng::Time::UnscaledTimeSeconds() + maxSeconds;
    while (eng::Time::UnscaledTimeSeconds() < end) {
      engine.StepFrames(1);
      if (eng::SceneManager::ActiveSceneName() == "MenuScene") return eng::Time::UnscaledTimeSeconds();
    }
    return -1;
  }
  /// Seconds from the parse step to the menu.
  double MenuDelayAfterParse(double maxSeconds = 30) {
    double menu = RunUntilMenu(maxSeconds);
    if (menu < 0 || ParseTime() < 0) return -1;
    return menu - ParseTime();
  }
  static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->ActiveSelf(); }

  eng::Engine engine;
  eng::LogCapture log;

 private:
  TempDir tempDir_;
  std::filesystem::path dir_ = tempDir_.Path();
};

}  // namespace boottest
