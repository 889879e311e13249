// The HUD over the shipped level while the autopilot drives it.

#include "gameplay/level_hud.h"

#include "gameplay/best_times.h"
#include "gameplay/level_run.h"
#include "platform/engine/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <cmath>
#include "real_level_fixture.h"

namespace {

class LevelHudTest : public RealLevelTest {
 protected:
  // A path without a text gives "missing" and the path, so a failed comparison names the object
  // instead of crashing on null.
  std::string TextAt(const std::string& path) {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "missing " + path;
  }
  // The bar's right anchor is the share of the way made, from 0 to 1. The object must exist, as
  // nothing here tests for null.
  float Fill() {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath("UI/HUD/LevelPanel/ProgressBar/Fill");
    return o->GetComponent<eng::RectTransform>()->anchorMax.x;
  }
};

TEST_F(LevelHudTest, ShowsTheLevelTheClockTheSpeedAndTheWayMade) {
  Load("GameScene", 3);
  engine.StepFrames(1);
  EXPECT_EQ(TextAt("UI/HUD/LevelPanel/LevelTxt"), "LEVEL 3  Ferry Crossing");
  EXPECT_EQ(TextAt("UI/HUD/LevelPanel/SavePointsTxt"), "SAVE 0/2");
  EXPECT_EQ(TextAt("UI/HUD/SpeedPanel/SpeedTxt"), "0");
  eng::Autopilot::SetAllEnabled(true);
  engine.StepSeconds(6.0);
  // Both are read after the same last frame, so the HUD must show the run's clock as of that
  // frame.
  EXPECT_EQ(TextAt("UI/HUD/TimePanel/TimeTxt"), BestTimes::FormatTime(LevelRun::instance->ElapsedSeconds()));
  EXPECT_GT(std::stoi(TextAt("UI/HUD/SpeedPanel/SpeedTxt")), 20);
  EXPECT_EQ(TextAt("UI/HUD/LevelPanel/SavePointsTxt"), "SAVE 1/2");
  // Kept to compare with the bar six seconds later, which must have grown.
  const float early = Fill();
  EXPECT_GT(early, 0.05f);
  engine.StepSeconds(6.0);
  EXPECT_GT(Fill(), early);
  // Adding 0.5 before the cut rounds to the nearest percent: 0.376 gives 38.1, shown as 38%.
  EXPECT_EQ(TextAt("UI/HUD/LevelPanel/ProgressTxt"), eng::Str(static_cast<int>(Fill() * 100 + 0.5f), "%"));
}

TEST_F(LevelHudTest, ANoticeShowsForAWhile) {
  Load("GameScene", 1);
  LevelHud::instance->ShowNotice("Back on the track");
  // One frame lets the HUD bring the notice up.
  engine.StepFrames(1);
  EXPECT_TRUE(LevelHud::instance->notice->ActiveSelf());
  EXPECT_EQ(TextAt("UI/HUD/Notice/NoticeTxt"), "Back on the track");
  // Three seconds is an upper limit; the notice may go earlier.
  engine.StepSeconds(3.0);
  EXPECT_FALSE(LevelHud::instance->notice->ActiveSelf());
}

TEST_F(LevelHudTest, SpeedReadsInWholeKilometresAnHour) {
  // Metres per second times 3.6, to the nearest whole number: 27.8 gives 100.08 and reads 100.
  // Reversing at 5 shows 18 without a sign, and NaN shows 0.
  struct Case {
    float metresPerSecond;
    int kmh;
  } cases[] = {{0, 0}, {10, 36}, {-5, 18}, {27.8f, 100}, {std::nanf(""), 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelHud::SpeedKmh(c.metresPerSecond), c.kmh) << c.metresPerSecond;
}

}  // namespace
