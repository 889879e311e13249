#pragma once
// Shared pieces of the engine tests: a spy component that records its hooks, and a
// temporary folder for scene files written by a test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"

namespace enginetest {

using eng::GameObject;
using eng::Scene;

/// Every hook of every Spy, in call order: "Awake A", "Start B", ...
std::vector<std::string>& Journal();

class Spy : public eng::Component {
 public:
  std::string label = "?";
  eng::Ref<eng::GameObject> other;
  int calls = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void Ping() {
    ++calls;
    Note("Ping");
  }
  void Pong() { Note("Pong"); }
  void Note(const std::string& what) { Journal().push_back(what + " " + label); }
  bool logUpdates = false;
};

using ::TempDir;

/// An engine made current for the test, quiet on stderr.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    eng::Log::SetStderr(false);
    Journal().clear();
  }
  ~EngineTest() override { eng::Log::SetStderr(true); }
  eng::Engine engine;
  eng::LogCapture log;
};

}  // namespace enginetest
