#pragma once
// A fresh engine per test and scene files written to a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "support/temp_dir.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "materials");
    eng::App::SetAssetsDir(dir_.string());
  }
  std::string Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel) << text;
    return (dir_ / rel).string();
  }
  /// Loads a scene given as JSON text; false with the loader's error in error_.
  bool Load(const std::string& json) {
    std::string path = Write("scene_" + std::to_string(++count_) + ".json", json);
    error_.clear();
    return engine_.Scenes().LoadNow(path, &error_);
  }

  eng::Engine engine_;
  TempDir tempDir_;
  std::filesystem::path dir_ = tempDir_.Path();
  std::string error_;
  int count_ = 0;
};
