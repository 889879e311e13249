// The main of every test program: each test runs with HOME, the XDG folders and the game's
// data folder pointed at a fresh temporary folder of its own, so that no test reads or
// writes a player's real profile and no test sees what an earlier one left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/app.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

class ThrowawayProfile : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    dir_ = std::make_unique<TempDir>();
    const fs::path root = dir_->Path();
    Point("HOME", root / "home");
    Point("XDG_DATA_HOME", root / "home/.local/share");
    Point("XDG_CONFIG_HOME", root / "home/.config");
    Point("XDG_CACHE_HOME", root / "home/.cache");
    Point("XDG_STATE_HOME", root / "home/.local/state");
    Point("XDG_RUNTIME_DIR", root / "runtime");
    // Programs refuse a runtime folder that others may read.
    chmod((root / "runtime").c_str(), 0700);
    eng::App::SetDataDir((root / "data").string());
  }

  void OnTestEnd(const testing::TestInfo&) override {
    eng::App::SetDataDir("");
    dir_.reset();
  }

 private:
  static void Point(const char* variable, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    setenv(variable, folder.c_str(), 1);
  }

  std::unique_ptr<TempDir> dir_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ThrowawayProfile);
  return RUN_ALL_TESTS();
}
