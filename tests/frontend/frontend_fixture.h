#pragma once
// Shared set-up of the front-end tests: a fresh engine on the virtual clock (with the
// in-memory settings store and the recording services), a recorded quiet log, fresh shared
// state, a spy on the page hook, and a scratch build list of empty scenes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "platform/audio/audio.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

class FrontendTest : public ::testing::Test {
 protected:
  /// The build order of the game, so that loads by name and by index both resolve.
  static inline const std::vector<std::string> kBuild = {
      "Boot", "MenuScene", "CarSelection", "LevelSelection", "GameScene", "LevelComplete", "LevelFail"};

  FrontendTest() {
    eng::Log::SetStderr(false);
    GameEnums::iselectedCar = 0;
    GameEnums::iselectedLevel = 0;
    SharedSelection::Reset();
    PageHook::Connect([this](int page, int level) { pages.emplace_back(page, level); });
  }
  ~FrontendTest() override { PageHook::Disconnect(); }

  /// Every build scene as an empty file; the test builds its objects in code after a load.
  void UseEmptyBuild() {
    for (auto& n : kBuild) std::ofstream(dir_ / (n + ".json")) << R"({"objects": []})";
    engine.Scenes().SetBuildList(kBuild, dir_.string());
  }
  /// The game's own build list and scene files.
  void UseGameBuild() {
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadBuildList(eng::App::AssetPath("scenes/build.json"), &error)) << error;
  }
  /// Loads a scene now (as the end of a frame would) and runs its first frame.
  void Open(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine.Scenes().LoadNow(scene, &error)) << error;
    engine.StepFrames(1);
  }

  std::string ActiveScene() const { return eng::SceneManager::ActiveSceneName(); }

  eng::GameObject* Make(const std::string& name, eng::GameObject* parent = nullptr) {
    return eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  }
  /// A button on its own object with a counter text child, as the scenes set them up.
  eng::GameObject* MakeButton(const std::string& name, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = Make(name, parent);
    o->AddComponent<eng::Image>();
    o->AddComponent<eng::Button>();
    return o;
  }
  eng::Text* MakeText(const std::string& name, eng::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<eng::Text>();
  }

  static int Stored(const std::string& key) { return eng::Settings::GetInt(key); }

  eng::RecordingAnalytics& Analytics() { return eng::Services::Get().FakeAnalytics(); }

  eng::LogCapture log;
  eng::Engine engine;
  std::vector<std::pair<int, int>> pages;  ///< (page, level) of every page-hook call

 private:
  TempDir tempDir_;
  std::filesystem::path dir_ = tempDir_.Path();
};
