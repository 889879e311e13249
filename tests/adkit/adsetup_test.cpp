/*
 * Operates the two manual test screens against a running kit: one reports game pages, the other
 * calls the advert functions. Each test follows a button method through the kit to the recorded
 * events, the log, a popup or the simulated advert on screen. The page screen is built inactive
 * and given its page objects and canvas before it is switched on, so its references are set by the
 * time it becomes active.
 */
#include <string>
#include <vector>

#include "adkit/adsetup_dummy_ui.h"
#include "adkit/adsetup_menu.h"
#include "adkit_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace {

class TestPagesTest : public AdKitTest {
 protected:
  TestPagesTest() {
    eng::GameObject* screen = eng::GameObject::Create("PageTest");
    screen->SetActive(false);
    pages = screen->AddComponent<AdsetupDummyUI>();
    // Each pair holds the address of a page field, so the assignment in the loop body fills the
    // component itself and not a copy.
    for (auto [field, name] : {std::pair{&pages->menu, "Menu"}, {&pages->upgrade, "Upgrade"},
                               {&pages->levelselection, "LevelSelection"}, {&pages->ingame, "InGame"},
                               {&pages->levelcomplete, "LevelComplete"}, {&pages->levelfail, "LevelFail"}})
      *field = eng::GameObject::Create(name, &screen->transform());
    canvas = eng::GameObject::Create("AdsCanvas")->AddComponent<eng::Canvas>();
    pages->AdsCanvas = canvas;
    screen->SetActive(true);
    // Comes last, so that lines logged while the screen was built and switched on cannot satisfy a
    // check in a test.
    PageHook();
  }
  /// Records what the test screen hands to the page hook, through the page lines.
  void PageHook() { log.Clear(); }
  std::vector<std::string> Events() { return Analytics(); }

  AdsetupDummyUI* pages = nullptr;
  eng::Canvas* canvas = nullptr;
};

// Builds the whole expected event text. Page events carry a null name2 and a score of 0, so only
// the status and the name vary.
std::string Progression(const char* status, const std::string& name) {
  return std::string(R"({"kind":"progression","status":")") + status + R"(","name":")" + name +
         R"(","name2":null,"score":0})";
}

TEST_F(TestPagesTest, LevelNumbersGrowOnlyWithTheLevelCompletePage) {
  pages->OpenMenuPage();
  pages->ShowLevelCompletePage();
  pages->ShowLevelCompletePage();
  pages->ShowLevelFailPage();
  pages->OpenInGame();
  // The level starts at 0 and grows before the complete page is reported, so the menu sends 0 and
  // the first complete page already sends 1. The fail and in-game pages reuse the 2 reached by
  // then.
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          Progression("Start", "My_Menu0"), Progression("Complete", "My_LevelComplete1"),
                          Progression("Complete", "My_LevelComplete2"), Progression("Fail", "My_LevelFail2"),
                          Progression("Start", "My_InGame2")}));
}

TEST_F(TestPagesTest, EachPageShowsAloneAndClosingSwitchesTheCanvasOff) {
  pages->OpenUpgradePage();
  EXPECT_TRUE(pages->upgrade->ActiveSelf());
  pages->OpenLevelSelectionPage();
  EXPECT_FALSE(pages->upgrade->ActiveSelf());
  EXPECT_TRUE(pages->levelselection->ActiveSelf());
  // The canvas is already off at this point, while a page is still open.
  EXPECT_FALSE(canvas->Enabled());
  EXPECT_TRUE(log.Contains("<color=green>currentpage:::</color>levelSelection"));
  pages->CloseAllPages();
  EXPECT_FALSE(pages->levelselection->ActiveSelf());
}

TEST_F(TestPagesTest, TheRateButtonOpensTheRatePrompt) {
  pages->RateClicked();
  EXPECT_TRUE(ratePopup->ActiveSelf());
}

TEST_F(TestPagesTest, TheAdvertScreenTracesAndShowAdKeepsItsGates) {
  eng::Text* debug = eng::GameObject::Create("Debug")->AddComponent<eng::Text>();
  // The fixture leaves this field unset; the kit writes the traces checked below into it.
  kit->debugTxt = debug;
  AdsetupMenu* menu = eng::GameObject::Create("AdTest")->AddComponent<AdsetupMenu>();
  // The screen logs its start line only once a frame has run.
  engine.StepFrames(1);
  EXPECT_TRUE(log.Contains("Loaded Menu Scene Start"));

  menu->RequestAdmobInterstial();
  EXPECT_EQ(debug->text, "admob requested : ");
  // From this screen the request only leaves a trace; no load begins.
  EXPECT_EQ(ads().LoadCount("Admob interstitial"), 0);

  kit->showAdFrom_Index = 2;  // threshold not reached yet
  menu->ShowAdmobInterstial();
  EXPECT_EQ(debug->text, "show admob ad ");
  EXPECT_TRUE(log.Contains("admob showing: "));
  // An attempt that gets past the threshold logs this line, so its absence and the open timer show
  // that the gate held.
  EXPECT_FALSE(log.Contains("time is _ true__is interstitial loaded : false"));
  EXPECT_TRUE(kit->istimerShowAd);

  menu->LoadIronSource();
  menu->ShowIronSource();
  EXPECT_TRUE(log.Contains("Ironsource load"));
  EXPECT_TRUE(log.Contains("Ironsource Show"));

  // This button does not depend on the threshold: it is still 2 with no game start counted, yet
  // the advert comes up.
  menu->ShowVideoNetAd();
  engine.StepFrames(1);
  ASSERT_TRUE(ads().IsShowing());
  EXPECT_EQ(ads().Showing()->network, "VideoNet");
}

}  // namespace
