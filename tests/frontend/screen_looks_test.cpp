// The front end's looks that carry state: the level cards' lock and times, the showroom's
// car card, the sound switch and the unlock notice.

#include "frontend/car_info_panel.h"
#include "frontend/content_info.h"
#include "frontend/level_card.h"
#include "frontend/sound_switch_look.h"
#include "frontend/unlock_notice.h"
#include "frontend_fixture.h"
#include "platform/ui/rect_transform.h"

namespace {

class ScreenLooksTest : public FrontendTest {
 protected:
  // Chosen before the test body, so that Open can load the game's scenes by name.
  ScreenLooksTest() { UseGameBuild(); }
  eng::GameObject* Find(const std::string& path) { return eng::GameObject::Find(path); }
};

TEST(LapTime, FormatsMinutesSecondsAndTenths) {
  // 59.96 must carry over to 1:00.0 and not read 0:60.0, so rounding has to come before the split
  // into minutes. Zero, negative and NaN stand for no time.
  const std::pair<float, const char*> cases[] = {{25, "0:25.0"}, {65.34f, "1:05.3"}, {59.96f, "1:00.0"},
                                                 {0, "-"},       {-3, "-"},           {NAN, "-"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(FormatLapTime(seconds), text) << seconds;
}

TEST_F(ScreenLooksTest, ACardShowsParUntilPlayedThenBestTimeAndStars) {
  const LevelInfo& first = LevelInfoOf(1);
  // Without these two checks, missing level data could pass as an empty name and a par of nothing.
  ASSERT_FALSE(first.name.empty());
  ASSERT_GT(first.parSeconds, 0);
  EXPECT_EQ(LevelCard::TimesLine(1), "PAR " + FormatLapTime(first.parSeconds));
  eng::Settings::SetFloat("bestTimeLevel1", 21.44f);
  eng::Settings::SetInt("bestStarsLevel1", 2);
  // 21.44 is cut to tenths, and two stars show as two filled and one hollow.
  EXPECT_EQ(LevelCard::TimesLine(1), "BEST 0:21.4  \u2605\u2605\u2606\nPAR " + FormatLapTime(first.parSeconds));
  eng::Settings::SetInt("bestStarsLevel1", 9);  // an edited store shows at most three
  EXPECT_NE(LevelCard::TimesLine(1).find("\u2605\u2605\u2605"), std::string::npos);
}

TEST_F(ScreenLooksTest, TheGridShowsNamesAndLocksOnlyTheClosedLevels) {
  // The stored number is the highest open level: 2 opens levels 1 and 2, and 3 to 10 stay locked.
  eng::Settings::SetInt("isLevelUnlocked", 2);
  eng::Settings::SetFloat("bestTimeLevel1", 30);
  Open("LevelSelection");
  engine.StepFrames(1);
  for (int n = 1; n <= 10; ++n) {
    const std::string card = "Canvas/Grid/Level" + std::to_string(n);
    auto* name = Find(card + "/Name")->GetComponent<eng::Text>();
    EXPECT_EQ(name->text, LevelInfoOf(n).name) << card;
    // Find gives null for a lock that is not shown, so null means the level is open.
    EXPECT_EQ(Find(card + "/Lock") != nullptr, n > 2) << card;
    auto* times = Find(card + "/Times")->GetComponent<eng::Text>();
    // On a locked card the Times object is still there; only its text component is switched off.
    EXPECT_EQ(times->Enabled(), n <= 2) << card;
  }
  EXPECT_NE(Find("Canvas/Grid/Level1/Times")->GetComponent<eng::Text>()->text.find("BEST 0:30.0"), std::string::npos);
}

TEST_F(ScreenLooksTest, TheCarCardFollowsTheCarInViewWithBarsFromItsHandling) {
  Open("CarSelection");
  auto* panel = Find("Canvas/CarInfo")->GetComponent<CarInfoPanel>();
  ASSERT_NE(panel, nullptr);
  const auto& cars = CarInfos();
  ASSERT_EQ(cars.size(), 5u);
  // The list counts from 0, so cars[0] is the first car in view and cars[1] the one after a press
  // on Next.
  EXPECT_EQ(panel->nameText->text, cars[0].name);
  Find("Canvas/NextBtn")->GetComponent<eng::Button>()->Press();
  engine.StepFrames(1);
  EXPECT_EQ(panel->nameText->text, cars[1].name);
  EXPECT_EQ(panel->characterText->text, cars[1].character);
  // The heaviest car fills the weight bar, the fastest the speed bar; the rest are shorter.
  float speed[5], grip[5], weight[5];
  // Shares takes car numbers from 1, the arrays count from 0.
  for (int k = 1; k <= 5; ++k) ASSERT_TRUE(CarInfoPanel::Shares(k, speed[k - 1], grip[k - 1], weight[k - 1]));
  for (int k = 0; k < 5; ++k) {
    // Compared both ways: a bar is full exactly when the car has the top figure. 44 and 1900
    // repeat the car data and must change with it.
    EXPECT_EQ(speed[k] == 1.0f, cars[k].maxSpeedMps == 44) << cars[k].name;
    EXPECT_EQ(weight[k] == 1.0f, cars[k].massKg == 1900) << cars[k].name;
    // Even the weakest figure keeps a tenth of the bar, so no bar looks empty.
    EXPECT_GE(std::min({speed[k], grip[k], weight[k]}), 0.1f);
  }
  // A bar's length is its right anchor, a share from 0 to 1. The second car is in view, hence
  // speed[1].
  EXPECT_FLOAT_EQ(panel->speedBar->anchorMax.x, speed[1]);
  float unused;
  // There is no car 6, so the call reports false.
  EXPECT_FALSE(CarInfoPanel::Shares(6, unused, unused, unused));
}

TEST_F(ScreenLooksTest, TheSoundSwitchSaysWhatThePageShows) {
  Open("MenuScene");
  Find("Canvas/MenuPage/SettingsBtn")->GetComponent<eng::Button>()->Press();
  engine.StepFrames(1);
  const std::string sw = "Canvas/SettingsPage/SoundBtn";
  auto* look = Find(sw)->GetComponent<SoundSwitchLook>();
  auto* label = Find(sw + "/Label")->GetComponent<eng::Text>();
  auto* knob = Find(sw + "/Knob")->GetComponent<eng::RectTransform>();
  // The switch starts on, with the knob to the right of its middle; the presses below count from
  // there.
  EXPECT_EQ(label->text, "ON");
  EXPECT_GT(knob->anchoredPosition.x, 0);
  // Three presses go off, on and off again, so a switch that works only once fails. Label, look,
  // volume and knob must agree after each press.
  for (const char* expected : {"OFF", "ON", "OFF"}) {
    Find(sw)->GetComponent<eng::Button>()->Press();
    engine.StepFrames(1);
    EXPECT_EQ(label->text, expected);
    EXPECT_EQ(look->ShowsOn(), std::string(expected) == "ON");
    EXPECT_EQ(eng::Audio::Volume() > 0, std::string(expected) == "ON");
    EXPECT_EQ(knob->anchoredPosition.x > 0, std::string(expected) == "ON");
  }
}

TEST_F(ScreenLooksTest, AnUnlockPlaysItsSoundOnceAndTheNoticeOutlivesTheReload) {
  // The screen opens with one car unlocked, so the value stored later is a change it sees while
  // open.
  eng::Settings::SetInt("isCarUnlocked", 1);
  eng::Settings::SetInt("watchVideoCar", 1);
  Open("CarSelection");
  EXPECT_EQ(Find("Canvas/UnlockNotice"), nullptr);
  // Counts the requests for the unlock sound; each comparison adds 0 or 1.
  auto unlockSounds = [] {
    int n = 0;
    for (auto& r : eng::Audio::RecentRequests()) n += r.sound == "unlock";
    return n;
  };
  // Written straight to the settings: the open screen has to notice the new value by itself within
  // a frame.
  eng::Settings::SetInt("isCarUnlocked", 5);  // what the last watched video stores
  engine.StepFrames(1);
  EXPECT_NE(Find("Canvas/UnlockNotice"), nullptr);
  EXPECT_EQ(unlockSounds(), 1);
  engine.StepFrames(60);
  Open("CarSelection");  // the unlock's reload, a second later
  EXPECT_NE(Find("Canvas/UnlockNotice"), nullptr) << "the notice keeps showing after the reload";
  // Still one: the reloaded screen takes the notice over without playing the sound again.
  EXPECT_EQ(unlockSounds(), 1);
  // With the 60 frames before the reload this makes about three and a half seconds, by which time
  // the notice must be gone.
  engine.StepFrames(150);
  EXPECT_EQ(Find("Canvas/UnlockNotice"), nullptr);
  // All cars are still stored as unlocked here, so the notice must come from the unlock itself and
  // not from the stored value.
  Open("CarSelection");  // a later visit says nothing
  engine.StepFrames(5);
  EXPECT_EQ(Find("Canvas/UnlockNotice"), nullptr);
  EXPECT_EQ(unlockSounds(), 1);
}

}  // namespace
