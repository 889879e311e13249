// A run of the shipped level to its outcome screen: the time, par, best time and stars on
// LevelComplete after a first and a second run, the share of the way on LevelFail, and
// Retry back into the failed level's own scene.

#include "gameplay/best_times.h"
#include "gameplay/level_complete.h"
#include "gameplay/level_fail.h"
#include "gameplay/level_run.h"
#include "platform/engine/scene.h"
#include "platform/services/settings.h"
#include "platform/ui/text.h"
#include "real_level_fixture.h"

namespace {

class LevelResultScreensTest : public RealLevelTest {
 protected:
  std::string TextAt(const std::string& path) {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "missing " + path;
  }
  bool Shown(const std::string& path) {
    eng::GameObject* o = engine.Scenes().Active()->FindByPath(path);
    return o && o->ActiveInHierarchy();
  }
  /// Plays level 1 on the autopilot until its LevelComplete screen is up.
  void FinishLevelOne() {
    Load("GameScene", 1);
    eng::Autopilot::SetAllEnabled(true);
    ASSERT_TRUE(StepUntil(60, [] { return eng::SceneManager::ActiveSceneName() == "LevelComplete"; }));
    eng::Autopilot::SetAllEnabled(false);
    engine.StepFrames(1);
  }
  int LitStars() {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += Shown(eng::Str("Canvas/Result/Stars/Star", i, "/Lit"));
    return n;
  }
};

TEST_F(LevelResultScreensTest, BestTimeAndStarsAreStoredAndShownAfterASecondRun) {
  FinishLevelOne();
  const LevelRun::Result first = LevelRun::Last();
  ASSERT_TRUE(first.finished);
  EXPECT_EQ(TextAt("Canvas/Result/TimeTxt"), "TIME  " + BestTimes::FormatTime(first.seconds));
  EXPECT_EQ(TextAt("Canvas/Result/ParTxt"), "PAR  0:25.00");
  EXPECT_EQ(TextAt("Canvas/Result/BestTxt"), "BEST  " + BestTimes::FormatTime(first.seconds));
  EXPECT_TRUE(Shown("Canvas/Result/NewBest"));
  EXPECT_EQ(LitStars(), BestTimes::StarsFor(first.seconds, 25));
  EXPECT_FLOAT_EQ(eng::Settings::GetFloat("bestTimeLevel1"), first.seconds);
  EXPECT_EQ(eng::Settings::GetInt("bestStarsLevel1"), LitStars());

  // A better time stored from before: the second run shows it as the best, no new mark.
  eng::Settings::SetFloat("bestTimeLevel1", first.seconds - 2);
  FinishLevelOne();
  EXPECT_EQ(TextAt("Canvas/Result/BestTxt"), "BEST  " + BestTimes::FormatTime(first.seconds - 2));
  EXPECT_FALSE(Shown("Canvas/Result/NewBest"));
  EXPECT_FLOAT_EQ(eng::Settings::GetFloat("bestTimeLevel1"), first.seconds - 2);
  EXPECT_GE(LitStars(), 1);
}

TEST_F(LevelResultScreensTest, LevelCompleteOpenedWithoutARunShowsOnlyTheStoredBest) {
  GameEnums::iselectedLevel = 5;
  eng::Settings::SetFloat("bestTimeLevel5", 41.5f);
  Load("LevelComplete");
  EXPECT_EQ(TextAt("Canvas/Result/TimeTxt"), "TIME  --");
  EXPECT_EQ(TextAt("Canvas/Result/BestTxt"), "BEST  0:41.50");
  EXPECT_EQ(LitStars(), 0);
  EXPECT_FALSE(Shown("Canvas/Result/NewBest"));
}

TEST_F(LevelResultScreensTest, LevelFailShowsTheShareOfTheWayAndRetryReopensTheLevel) {
  Load("GameScene", 4);
  eng::Autopilot::SetAllEnabled(true);
  engine.StepSeconds(6.0);
  eng::Autopilot::SetAllEnabled(false);
  LevelRun::instance->Fail();
  const float share = LevelRun::Last().progressShare;
  ASSERT_GT(share, 0.05f);
  ASSERT_TRUE(engine.Scenes().LoadNow("LevelFail"));
  engine.StepFrames(1);
  EXPECT_EQ(TextAt("Canvas/Progress/ProgressTxt"), eng::Str(static_cast<int>(share * 100 + 0.5f), "% OF THE WAY"));

  engine.Scenes().Active()->FindByPath("LevelFail")->GetComponent<LevelFail>()->RetryBtnClicked();
  engine.StepFrames(2);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Level4");
  ASSERT_NE(GameManager::_instance.Get(), nullptr);
  EXPECT_TRUE(GameManager::_instance->myLevels[3]->ActiveSelf()) << "level 4 plays again";
  EXPECT_LT(LevelRun::instance->ElapsedSeconds(), 0.5f) << "a fresh run";
}

}  // namespace
