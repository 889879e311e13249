// The pre-fail page's resets, shared by every level of one run.

#include "gameplay/pre_fail.h"
#include "level_scene_fixture.h"
#include "platform/ui/text.h"

namespace {

// Puts the real page logic on the fixture's page and passes a save point, so that each Fall()
// opens the page instead of loading LevelFail.
class PreFailTest : public LevelSceneTest {
 protected:
  PreFailTest() {
    // The count is static and would otherwise carry over from the test before.
    PreFail::resetCount = 1;  // a fresh run of the app
    preFailPage->SetActive(false);
    text = Make("ResetCount", preFailPage)->AddComponent<eng::Text>();
    page = preFailPage->AddComponent<PreFail>();
    page->resetCountTxt = text;
    StartLevel(1, 1);
    Enter(save1);
  }
  // The extra frame gives the page time to write its count before the text is read.
  void Fall() {
    Enter(fall);
    engine.StepFrames(1);
  }
  PreFail* page;
  eng::Text* text;
};

TEST_F(PreFailTest, ResetsCountDownAcrossTheRunAndTheExitRefillsToTwo) {
  Fall();
  EXPECT_TRUE(preFailPage->ActiveSelf());
  EXPECT_EQ(text->text, "1");
  page->ResetBtnClick();
  EXPECT_EQ(PreFail::resetCount, 0);
  EXPECT_FALSE(preFailPage->ActiveSelf());
  EXPECT_TRUE(Kinematic());
  // Lets the one-second freeze of the respawn run out, so that the later check for a car that
  // isn't frozen means something.
  engine.StepSeconds(1.1);

  Fall();
  EXPECT_EQ(text->text, "0");
  page->ResetBtnClick();  // nothing left: the page stays and only the exit leads on
  EXPECT_EQ(PreFail::resetCount, 0);
  EXPECT_TRUE(preFailPage->ActiveSelf());
  EXPECT_FALSE(Kinematic());

  page->ExitClick();
  EXPECT_EQ(PreFail::resetCount, 2);
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "LevelFail");
}

TEST_F(PreFailTest, AfterAnExitLaterPagesOfferTwo) {
  // Sets the count that an exit leaves behind, without going through one.
  PreFail::resetCount = 2;
  Fall();
  EXPECT_EQ(text->text, "2");
  page->ResetBtnClick();
  engine.StepSeconds(1.1);
  Fall();
  EXPECT_EQ(text->text, "1");
}

TEST_F(PreFailTest, OpeningCallsThePageHookWithThePrelevelFailPage) {
  std::vector<std::pair<int, int>> calls;
  // Connected after the level has started, so the level's own page call is not among those
  // counted.
  PageHook::Connect([&](int p, int n) { calls.emplace_back(p, n); });
  SharedSelection::SetLevelNumber(1);
  Fall();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(6, 1));
}

}  // namespace
