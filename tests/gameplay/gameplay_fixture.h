#pragma once
// Shared set-up of the gameplay tests: a fresh engine on the virtual clock, a quiet log
// that is recorded, fresh shared state, and a scratch build list of empty scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adkit/page_hook.h"
#include "core/game_enums.h"
#include "core/shared_selection.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "support/temp_dir.h"

class GameplayTest : public ::testing::Test {
 protected:
  GameplayTest() {
    eng::Log::SetStderr(false);
    eng::Random::Seed(7);
    GameEnums::iselectedCar = 0;
    GameEnums::iselectedLevel = 0;
    SharedSelection::Reset();
    PageHook::Disconnect();
  }
  ~GameplayTest() override {
    PageHook::Disconnect();
  }

  /// Gives the engine a build list of empty scenes with these names, so that loads by
  /// name can be observed through the active scene's name.
  void UseEmptyBuild(const std::vector<std::string>& names) {
    for (auto& n : names) std::ofstream(dir_ / (n + ".json")) << R"({"objects": []})";
    engine.Scenes().SetBuildList(names, dir_.string());
  }

  std::string ActiveScene() const { return eng::SceneManager::ActiveSceneName(); }

  eng::GameObject* Make(const std::string& name, eng::GameObject* parent = nullptr) {
    return eng::GameObject::Create(name, parent ? &parent->transform() : nullptr);
  }

  eng::LogCapture log;
  eng::Engine engine;

 private:
  TempDir tempDir_;
  std::filesystem::path dir_ = tempDir_.Path();
};
