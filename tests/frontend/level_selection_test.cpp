/*
 * The tests build a small level screen by hand, start it and check what the grid and its video
 * control do with the stored progress. OpenGrid writes the progress, opens an empty scene, wires
 * the objects and steps one frame, after which both components have started. Video counters have
 * to be stored before that call, since the count is put on screen as the components start. Scene
 * loads are requested first and carried out later, so a test steps a frame before it reads the
 * active scene.
 */
#include "frontend/level_selection.h"

#include "frontend/level_video_manager.h"
#include "frontend_fixture.h"
#include "platform/engine/transform.h"
#include "platform/services/url_opener.h"

namespace {

class LevelSelectionTest : public FrontendTest {
 protected:
  LevelSelectionTest() { UseEmptyBuild(); }

  /// The grid as the scene sets it up: ten locked buttons with a hidden label and a badge.
  LevelSelection* OpenGrid(int progress) {
    eng::Settings::SetInt(GameEnums::isLevelUnlocked, progress);
    Open("LevelSelection");
    // A test may open the grid twice, and the earlier buttons went away with their scene, so stale
    // pointers must not stay in the list.
    buttons.clear();
    auto* screen = Make("LevelScreen");
    auto* grid = screen->AddComponent<LevelSelection>();
    for (int level = 1; level <= 10; ++level) {
      eng::GameObject* b = MakeButton(eng::Str("Level", level));
      // The buttons begin locked, so a pressable one can only have been opened by the grid.
      b->GetComponent<eng::Button>()->interactable = false;
      // The label is made before the badge so that it becomes child 0, which IsOpen reads by
      // index; the badge is looked up by name.
      MakeText("Label", b)->SetEnabled(false);
      Make("Lock", b);
      grid->levelImages.emplace_back(b->GetComponent<eng::Image>());
      buttons.push_back(b);
    }
    newGame = Make("NewGameHolder");
    grid->newGameHolder = newGame;
    video = MakeButton("VideoBtn");
    auto* videos = screen->AddComponent<LevelVideoManager>();
    videos->videoBtn = video;
    videos->videoText = MakeText("Count", video);
    // The objects and fields set above have to be in place before this frame, as the components
    // start in it.
    engine.StepFrames(1);
    return grid;
  }

  // Takes a level counted from 1, so level 1 is buttons[0]. An open button is pressable, shows its
  // label and hides its badge; if these signs disagree the test fails here, but the pressable
  // state is still returned.
  bool IsOpen(int level) const {
    eng::GameObject* b = buttons[level - 1];
    const bool pressable = b->GetComponent<eng::Button>()->interactable;
    const bool labelled = b->transform().Child(0)->gameObject().GetComponent<eng::Text>()->Enabled();
    const bool badge = b->transform().Find("Lock")->gameObject().ActiveSelf();
    EXPECT_EQ(pressable, labelled) << "level " << level;
    EXPECT_EQ(pressable, !badge) << "level " << level;
    return pressable;
  }
  // Goes through IsOpen for the whole grid, so counting also checks that the three signs agree on
  // the locked buttons.
  int OpenCount() const {
    int n = 0;
    for (int level = 1; level <= 10; ++level) n += IsOpen(level) ? 1 : 0;
    return n;
  }

  std::vector<eng::GameObject*> buttons;
  eng::GameObject *newGame = nullptr, *video = nullptr;
};

struct GridCase {
  int progress;
  int open;
  bool newGameShown;
  bool videoShown;
};
class LevelGrid : public LevelSelectionTest, public ::testing::WithParamInterface<GridCase> {};

// The count and the loop together fix which buttons are open. With progress 4 the count is 4 and
// levels 1 to 4 are open, so levels 5 to 10 must be locked.
TEST_P(LevelGrid, ProgressOpensTheFirstButtons) {
  const GridCase& c = GetParam();
  OpenGrid(c.progress);
  EXPECT_EQ(OpenCount(), c.open);
  for (int level = 1; level <= c.open; ++level) EXPECT_TRUE(IsOpen(level));
  EXPECT_EQ(newGame->ActiveSelf(), c.newGameShown);
  EXPECT_EQ(video->ActiveSelf(), c.videoShown);
}

// Progress 10 is the one case that shows the new game holder and hides the video button. Progress
// 11 still opens just ten buttons but leaves both controls as they are at 4, so the switch depends
// on equality with 10 and not on reaching it.
INSTANTIATE_TEST_SUITE_P(Progress, LevelGrid,
                         ::testing::Values(GridCase{0, 0, false, true}, GridCase{1, 1, false, true},
                                           GridCase{4, 4, false, true}, GridCase{10, 10, true, false},
                                           GridCase{11, 10, false, true}));

TEST_F(LevelSelectionTest, StartSetsTheSlotAndAnnouncesThePage) {
  LevelSelection* grid = OpenGrid(3);
  EXPECT_EQ(LevelSelection::_instance.Get(), grid);
  EXPECT_EQ(grid->lvlNumber, 0);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], std::make_pair(2, 1));
}

// Level 5 is beyond progress 2, yet the chosen number is recorded in the grid and in both shared
// places. The extra frame gives a wrongly requested load time to show itself.
TEST_F(LevelSelectionTest, ARefusedChoiceStillSetsBothNumbers) {
  LevelSelection* grid = OpenGrid(2);
  grid->LevelSelected(5);
  EXPECT_EQ(grid->lvlNumber, 5);
  EXPECT_EQ(GameEnums::iselectedLevel, 5);
  EXPECT_EQ(SharedSelection::LevelNumber(), 5);
  EXPECT_TRUE(log.Contains("Levle locked"));
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "LevelSelection");
}

// Two scene requests are made before the frame runs and the later one wins. The grid's slot
// empties when its scene closes, while the selected numbers live outside the scene and survive.
TEST_F(LevelSelectionTest, AnOpenLevelStartsInTheLevelScene) {
  LevelSelection* grid = OpenGrid(4);
  grid->LevelSelected(3);
  EXPECT_TRUE(log.Contains("loading level3"));
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "GameScene") << "the second request replaces the first";
  EXPECT_EQ(GameEnums::iselectedLevel, 3);
  EXPECT_EQ(SharedSelection::LevelNumber(), 3) << "kept after the grid closed";
  EXPECT_EQ(LevelSelection::_instance.Get(), nullptr);
}

TEST_F(LevelSelectionTest, BackOpensTheShowroom) {
  OpenGrid(1)->BackBtnClicked();
  engine.StepFrames(1);
  EXPECT_EQ(ActiveScene(), "CarSelection");
}

TEST_F(LevelSelectionTest, NewGameLinkOpensItsStorePageAndReports) {
  eng::App::SetSetting("newGamePackageId", "com.example.next");
  OpenGrid(10)->NewGameLink();
  const auto& opened = eng::Services::Get().FakeUrls().Opened();
  ASSERT_EQ(opened.size(), 1u);
  // Only the path and the package id are compared, so the start of the address is free to differ.
  EXPECT_NE(opened[0].find("/store/apps/details?id=com.example.next"), std::string::npos) << opened[0];
  const auto& events = Analytics().Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().status, eng::ProgressionStatus::Start);
  EXPECT_EQ(events.back().name, "NewGameLinkClickedInLevelSelection1");
  eng::App::ClearSettings();
}

TEST_F(LevelSelectionTest, VideoCounterShowsTheStoredCount) {
  eng::Settings::SetInt(GameEnums::watchVideoLS, 6);
  OpenGrid(1);
  EXPECT_EQ(LevelVideoManager::_instance->videoText->text, "6");
}

// From 10 the counter drops to 9 and progress stays at 1. Two seconds is longer than the
// one-second wait before a reopening, and a reopened empty scene would have no LevelScreen.
TEST_F(LevelSelectionTest, AWatchedVideoAboveOneOnlyCounts) {
  eng::Settings::SetInt(GameEnums::watchVideoLS, 10);
  OpenGrid(1);
  LevelVideoManager::_instance->WatchVideoSuccessLevels();
  EXPECT_EQ(Stored(GameEnums::watchVideoLS), 9);
  EXPECT_EQ(LevelVideoManager::_instance->videoText->text, "9");
  EXPECT_TRUE(log.Contains("watch::9"));
  EXPECT_EQ(Stored(GameEnums::isLevelUnlocked), 1);
  engine.StepSeconds(2);
  EXPECT_NE(eng::GameObject::Find("LevelScreen"), nullptr) << "no reload";
}

struct LastVideo {
  int progress;
  int before;
  int after;
};
class LevelLastVideo : public LevelSelectionTest, public ::testing::WithParamInterface<LastVideo> {};

// A count of 1 or less before the video sets progress to 10. The steps of 0.9 s and 0.2 s fall on
// either side of the one-second wait. The scene name is the same before and after, so the loss of
// the hand-made LevelScreen is what proves the reload.
TEST_P(LevelLastVideo, OpensEveryLevelAndReopensTheGridASecondLater) {
  eng::Settings::SetInt(GameEnums::watchVideoLS, GetParam().before);
  OpenGrid(GetParam().progress);
  LevelVideoManager* videos = LevelVideoManager::_instance.Get();
  videos->WatchVideoSuccessLevels();
  EXPECT_EQ(Stored(GameEnums::watchVideoLS), GetParam().after);
  EXPECT_EQ(videos->count, GetParam().after);
  EXPECT_EQ(videos->videoText->text, std::to_string(GetParam().after));
  EXPECT_EQ(Stored(GameEnums::isLevelUnlocked), 10);
  EXPECT_FALSE(video->ActiveSelf());
  engine.StepSeconds(0.9f);
  EXPECT_NE(eng::GameObject::Find("LevelScreen"), nullptr);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(eng::GameObject::Find("LevelScreen"), nullptr) << "the scene was reopened";
  EXPECT_EQ(ActiveScene(), "LevelSelection");
  // The reopened scene is empty, so the grid is built again from the progress that the video
  // stored.
  OpenGrid(Stored(GameEnums::isLevelUnlocked));
  EXPECT_EQ(OpenCount(), 10);
}

// The counter is not held at zero: 0 goes to -1 and -5 to -6, and both still unlock. Progress 11
// comes down to 10.
INSTANTIATE_TEST_SUITE_P(Counters, LevelLastVideo,
                         ::testing::Values(LastVideo{1, 1, 0}, LastVideo{3, 0, -1}, LastVideo{11, -5, -6}));

}  // namespace
