// Real downloads handed over at a fixed virtual time: a simulated session sees its
// configuration at the same frame however long the transfer really took.

#include "simulate/steady_download_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/services.h"
#include "platform/services/web.h"

namespace {

TEST(SteadyDownloadService, HandsEachTransferOverAtItsFixedTimeWithWhatTheTransferGot) {
  eng::Log::SetStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("skyway-steady-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "doc.xml", std::ios::binary) << std::string("\xFF\xFE<\0a\0/\0>\0", 10);  // UTF-16LE "<a/>"
  {
    eng::Engine engine;
    eng::Services::Get().Install(std::make_unique<sim::SteadyDownloadService>(0.25));
    eng::WebRequestRef good = eng::Web::Get("file://" + (dir / "doc.xml").string());
    eng::WebRequestRef missing = eng::Web::Get("file://" + (dir / "absent.xml").string());
    double goodAt = -1, missingAt = -1;
    for (int frame = 0; frame < 60 && (goodAt < 0 || missingAt < 0); ++frame) {
      engine.StepFrames(1);
      if (goodAt < 0 && good->IsDone()) goodAt = eng::Time::UnscaledTimeSeconds();
      if (missingAt < 0 && missing->IsDone()) missingAt = eng::Time::UnscaledTimeSeconds();
    }
    // Both at the first frame at or after 0.25 s, never earlier however fast the file is.
    EXPECT_NEAR(goodAt, 0.25, 1.0 / 60 + 1e-9);
    EXPECT_GE(goodAt, 0.25 - 1e-9);
    EXPECT_DOUBLE_EQ(missingAt, goodAt);
    EXPECT_EQ(good->Error(), "");
    EXPECT_EQ(good->Text(), "<a/>") << "decoded as any text download is";
    EXPECT_NE(missing->Error(), "");
    EXPECT_EQ(eng::Services::Get().Downloads().InFlight(), 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
