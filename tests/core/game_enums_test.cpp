/*
 * Pins down the names and values that scenes and separate runs pass to each other: the spelling of
 * the stored keys, the rate and share flags that read and write the settings store directly, and
 * the chosen level and car. The choice lives in process-wide statics, where SharedSelection
 * answers with the GameEnums numbers until one of its own setters has run. For that reason the
 * fixture resets the statics before each test.
 */
#include <gtest/gtest.h>

#include "core/game_enums.h"
#include "core/game_enums_data.h"
#include "core/shared_selection.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"

namespace {

class GameEnumsTest : public ::testing::Test {
 protected:
  GameEnumsTest() {
    eng::Services::Get().FakeSettings();
    GameEnums::iselectedLevel = 0;
    GameEnums::iselectedCar = 0;
    SharedSelection::Reset();
  }
  eng::Engine engine;
};

// Stored files from earlier versions are read by these names, spelling included.
TEST_F(GameEnumsTest, KeyNamesAreTheStoredOnes) {
  // The pairs hold references to the members themselves. Note that WatchVideoBtn is stored in
  // lower case, and that isLevelUnlocked_GED shares its key with isLevelUnlocked.
  std::pair<const std::string&, const char*> keys[] = {
      {GameEnums::isLevelUnlocked, "isLevelUnlocked"},
      {GameEnums::isCarUnlocked, "isCarUnlocked"},
      {GameEnums::watchVideoLS, "watchVideoLS"},
      {GameEnums::watchVideoCar, "watchVideoCar"},
      {GameEnums::videoBtnClickCount, "videoBtnClickCount"},
      {GameEnums::videoCount1, "videoCount1"},
      {GameEnums::WatchVideoBtn, "watchvideobtn"},
      {GameEnumsData::isLevelUnlocked_GED, "isLevelUnlocked"},
      {GameEnumsData::RateSharePopupIndex, "RateSharePopupIndex"},
      {GameEnumsData::isFbLike, "isFbLike"},
      {GameEnumsData::isShare, "isShare"},
      {GameEnumsData::isSubscribe, "isSubscribe"},
  };
  for (auto& [member, name] : keys) EXPECT_EQ(member, name);
}

TEST_F(GameEnumsTest, RateAndShareFlagsLiveInTheStoreUnderTheirKeys) {
  // The cast makes the flag read its stored value as a number. Reading must not create the key,
  // which the next line checks.
  EXPECT_EQ(static_cast<int>(GameEnumsData::isRadeDone), 0);  // absent reads 0
  EXPECT_FALSE(eng::Settings::HasKey("ratedone"));
  GameEnumsData::isRadeDone = 1;
  EXPECT_EQ(eng::Settings::GetInt("ratedone"), 1);
  EXPECT_EQ(static_cast<int>(GameEnumsData::isRadeDone), 1);
  // Written past the flag, straight into the store: the flag has to pick it up, so it may not keep
  // a copy of its own.
  eng::Settings::SetInt("sharedone", 1);
  EXPECT_EQ(static_cast<int>(GameEnumsData::isShareDone), 1);
  EXPECT_EQ(eng::Settings::GetInt("ratedone"), 1);
}

TEST_F(GameEnumsTest, SelectionOutlivesItsScenesAndFallsBackToTheChosenNumbers) {
  GameEnums::iselectedLevel = 4;
  GameEnums::iselectedCar = 2;
  EXPECT_EQ(SharedSelection::LevelNumber(), 4);  // no level selection ran in this process
  EXPECT_EQ(SharedSelection::CarIndex(), 2);
  // Once set, the shared values win over the 4 and 2 that GameEnums still holds.
  SharedSelection::SetLevelNumber(7);
  SharedSelection::SetCarIndex(3);
  EXPECT_EQ(SharedSelection::LevelNumber(), 7);
  EXPECT_EQ(SharedSelection::CarIndex(), 3);
}

}  // namespace
