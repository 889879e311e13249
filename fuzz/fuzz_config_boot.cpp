// A whole boot to the menu from one configuration document: the real Boot and menu
// scenes, with the document (and nothing else) served by the fake download service.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/services.h"
#include "remoteconfig/vorlix_xml_reader.h"

namespace {

constexpr const char* kDocUrl = "https://cfg.test/AdsetupXML.xml";
// The boot hands over at most 14 s after the parse step (a menu advert whose image never
// came); a little more shows the menu running.
constexpr double kMaxBootSeconds = 20;
constexpr double kMenuSeconds = 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = [] {
    eng::App::SetAssetsDir(fuzz::Assets());
    eng::App::LoadSettingsFile(eng::App::AssetPath("config/settings.json"));
    return true;
  }();
  (void)once;
  eng::App::SetDataDir(fuzz::FreshFolder("data").string());
  VorlixXMLReader::OverrideLink(kDocUrl);
  {
    eng::Engine engine;
    std::string error;
    if (!engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) __builtin_trap();
    eng::Services::Get().FakeDownloads().Respond(
        kDocUrl, eng::FakeResponse::Ok(std::string(reinterpret_cast<const char*>(data), size), 0.1));
    if (!engine.Scenes().LoadNow("Boot", &error)) __builtin_trap();
    double end = eng::Time::UnscaledTimeSeconds() + kMaxBootSeconds;
    while (eng::Time::UnscaledTimeSeconds() < end && eng::SceneManager::ActiveSceneName() != "MenuScene")
      engine.StepFrames(1);
    // Every document boots to the menu, also one the reader cannot use.
    if (eng::SceneManager::ActiveSceneName() != "MenuScene") __builtin_trap();
    engine.StepSeconds(kMenuSeconds);
  }
  VorlixXMLReader::OverrideLink("");
  return 0;
}
