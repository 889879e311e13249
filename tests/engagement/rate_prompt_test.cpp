/*
 * Drives the rate prompt from the kit's show call through the star presses to the store page, on
 * stepped engine time. The kit decides whether the prompt may appear and switches its object on;
 * RatePopUp then animates it, lights the stars and picks the visible control. The stored ratedone
 * value links a finished rating to later showings and to the separate rate button. The last part
 * swaps the level lists in the config document and checks which completed levels bring up the rate
 * and share prompts.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "adkit/adkit_fixture.h"
#include "engagement/check_rate_button.h"
#include "engagement/rate_pop_up.h"
#include "engagement/rate_share_check.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

class RatePromptTest : public AdKitTest {
 protected:
  // Wires by hand the object tree that RatePopUp works on, five stars included. The animated panel
  // and the fading background are siblings under the popup, so scaling the panel leaves the
  // background alone.
  RatePromptTest() {
    rate = ratePopup->AddComponent<RatePopUp>();
    eng::GameObject* bg = Under(ratePopup, "Bg");
    bgImage = bg->AddComponent<eng::Image>();
    panel = Under(ratePopup, "Panel");
    rate->Bg = bg;
    rate->popup = panel;
    rate->rateDescription = Under(panel, "Description")->AddComponent<eng::Text>();
    for (int i = 1; i <= 5; ++i) rate->stars.push_back(Under(panel, "Star" + std::to_string(i)));
    rate->tapToContinueBtn = Under(panel, "TapToContinue");
    rate->rateBtn = Under(panel, "Rate");
    reader->RateDescriptionText = "Enjoying the ride?";
  }
  static eng::GameObject* Under(eng::GameObject* parent, const std::string& name) {
    return eng::GameObject::Create(name, &parent->transform());
  }
  std::vector<bool> LitStars() const {
    std::vector<bool> lit;
    for (const auto& s : rate->stars) lit.push_back(s->ActiveSelf());
    return lit;
  }
  // Goes through the kit, not SetActive, so the kit's own conditions apply and the popup may stay
  // off. The extra frame lets the opening begin.
  void Open() {
    kit->ShowRatePopup();
    engine.StepFrames(1);
  }

  RatePopUp* rate = nullptr;
  eng::Image* bgImage = nullptr;
  eng::GameObject* panel = nullptr;
};

TEST_F(RatePromptTest, OpeningScalesThePanelInAndFadesTheBackgroundIn) {
  // Starts from a fully opaque background, so the low alpha read after one frame proves that
  // opening resets it before fading in.
  bgImage->SetAlpha(1.0f);
  Open();
  EXPECT_LT(panel->transform().LocalScale().x, 0.2f);
  EXPECT_LT(bgImage->Alpha(), 0.2f);
  // The fade is over after 0.5 s while the panel is given until 1.05 s, so the two are checked at
  // different times.
  engine.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(bgImage->Alpha(), 1.0f);
  engine.StepSeconds(0.55);
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1.0f);
  // The component adds one space to the configured text; the comparison is exact and includes it.
  EXPECT_EQ(rate->rateDescription->text, "Enjoying the ride? ");
  EXPECT_FALSE(rate->tapToContinueBtn->ActiveSelf());
  EXPECT_FALSE(rate->rateBtn->ActiveSelf());
  EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
}

TEST_F(RatePromptTest, ClosingScalesOutThenSwitchesOffAndResetsTheScale) {
  Open();
  engine.StepSeconds(1.1);
  rate->RateClose();
  // The panel has shrunk to nothing by 0.21 s, but the object goes off only in the following 0.1
  // s. Both moments are checked because the scale is put back to 1 by the time the object is off.
  engine.StepSeconds(0.21);
  EXPECT_NEAR(panel->transform().LocalScale().x, 0.0f, 1e-4f);
  EXPECT_TRUE(ratePopup->ActiveSelf());
  engine.StepSeconds(0.1);
  EXPECT_FALSE(ratePopup->ActiveSelf());
  EXPECT_EQ(panel->transform().LocalScale(), glm::vec3(1.0f));
  // The next showing scales in to full size again.
  Open();
  engine.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1.0f);
}

TEST_F(RatePromptTest, StarPressesLightStarsAndPickTheControl) {
  struct Case {
    std::vector<int> presses;
    std::vector<bool> lit;
    bool rateShown;
  };
  // Stars only add up within one showing, while the control follows the last press: 5 then 2 keeps
  // five stars lit but shows tap-to-continue, since 2 is below the 4 that brings up the rate
  // control.
  const Case cases[] = {
      {{1}, {true, false, false, false, false}, false},
      {{3}, {true, true, true, false, false}, false},
      {{4}, {true, true, true, true, false}, true},
      {{5, 2}, {true, true, true, true, true}, false},
      {{2, 5}, {true, true, true, true, true}, true},
  };
  for (const Case& c : cases) {
    // Switching the popup off first makes each case a new showing, which darkens the stars left by
    // the case before.
    ratePopup->SetActive(false);
    Open();
    for (int n : c.presses) rate->StarClicked(n);
    EXPECT_EQ(LitStars(), c.lit) << c.presses.front();
    EXPECT_EQ(rate->rateBtn->ActiveSelf(), c.rateShown) << c.presses.front();
    EXPECT_EQ(rate->tapToContinueBtn->ActiveSelf(), !c.rateShown) << c.presses.front();
  }
  EXPECT_TRUE(log.Contains("rate clicked__i 3333333333: "));
}

// Only the stars are reset on showing. The control picked by the last press carries over, so a
// reopened prompt can show the rate control with no star lit.
TEST_F(RatePromptTest, ControlsKeepTheirLastStateAtTheNextShowingWhileStarsStartDark) {
  Open();
  rate->StarClicked(5);
  ratePopup->SetActive(false);
  Open();
  EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
  EXPECT_TRUE(rate->rateBtn->ActiveSelf());
}

TEST_F(RatePromptTest, AStarNumberPastTheListLightsWhatThereIs) {
  // Leaves three stars for a press of 5, so the lighting has to stop at the end of the list.
  rate->stars.resize(3);
  Open();
  rate->StarClicked(5);
  EXPECT_EQ(LitStars(), std::vector<bool>(3, true));
}

TEST_F(RatePromptTest, RatingOpensTheStorePageAndClosesThePrompt) {
  kit->gameLink = "https://play.google.com/store/apps/details?id=zud.evadazadedi.skywaystunts";
  Open();
  rate->StarClicked(5);
  rate->RateYes();
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{kit->gameLink});
  EXPECT_EQ(eng::Settings::GetInt("ratedone"), 1);
  // Closing takes a little over 0.3 s, as in the closing test, so 0.35 s is enough for the popup
  // to go off.
  engine.StepSeconds(0.35);
  EXPECT_FALSE(ratePopup->ActiveSelf());

  // Rated: without a connection the prompt stays away, with one it shows again.
  SetOnline(false);
  Open();
  EXPECT_FALSE(ratePopup->ActiveSelf());
  SetOnline(true);
  Open();
  EXPECT_TRUE(ratePopup->ActiveSelf());
}

TEST_F(RatePromptTest, TheRateControlHidesItselfOnceRated) {
  eng::GameObject* button = eng::GameObject::Create("RateButton");
  // The component is added while the object is off, so the switch-on below is what triggers its
  // check. The check runs on switching on, which is why the object is cycled again after ratedone
  // is stored.
  button->SetActive(false);
  button->AddComponent<CheckRateButton>();
  button->SetActive(true);
  EXPECT_TRUE(button->ActiveSelf());
  button->SetActive(false);
  eng::Settings::SetInt("ratedone", 1);
  button->SetActive(true);
  EXPECT_FALSE(button->ActiveSelf());
}

TEST(RateShareLevels, OnlyTheFirstThreeEntriesCountAndShortListsCompareWhatTheyHave) {
  struct Case {
    std::vector<float> levels;
    int level;
    bool prompt;
  };
  // Level 12 is a fourth entry and does not count. Level 0 against an empty list must not match,
  // so absent entries cannot stand in as zero, and 2.5 must not be cut down to 2.
  const Case cases[] = {
      {{3, 6, 9}, 6, true},  {{3, 6, 9}, 5, false}, {{3, 6, 9}, 9, true},
      {{3, 6, 9, 12}, 12, false}, {{6}, 6, true},   {{6}, 3, false},
      {{}, 0, false},        {{2.5f, 4}, 2, false}, {{3, 6}, 6, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPromptLevel(c.levels, c.level), c.prompt) << c.levels.size() << " entries, level " << c.level;
}

// Here the fixture's lists have not been parsed, so completing level 3 queues neither prompt, yet
// the ad call is still queued and the progression event still recorded.
TEST_F(RatePromptTest, WithoutParsedListsACompletedLevelSchedulesNoPromptAndTheAttemptStillComes) {
  kit->RunActions(AdScript::myPage::levelComplete, 3);
  EXPECT_FALSE(kit->IsCallPending("ShowRatePopup"));
  EXPECT_FALSE(kit->IsCallPending("ShowSharePopup"));
  EXPECT_TRUE(kit->IsCallPending("ShowAd"));
  EXPECT_EQ(Analytics().back(),
            R"({"kind":"progression","status":"Complete","name":"My_LevelComplete3","name2":null,"score":0})");
}

}  // namespace

namespace {

// The bundled document with its level lists replaced: four rate levels (only three count)
// and a share list one short.
std::string ListsDocument() {
  std::ifstream in(std::string(SKYWAY_SOURCE_DIR) + "/assets/config/AdsetupXML.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  // Fails the test when the expected text is not in the document. Without that check the bundled
  // lists would stay in place and the cases below would be judged against the wrong levels.
  auto replace = [&doc](const std::string& from, const std::string& to) {
    size_t at = doc.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) doc.replace(at, from.size(), to);
  };
  replace(R"(RateLevelNum="2_5_8")", R"(RateLevelNum="3_6_9_12")");
  replace(R"(ShareLevelNum="3_6_9")", R"(ShareLevelNum="6_7")");
  return doc;
}

class RateShareCheckTest : public AdKitTest {
 protected:
  // The changed document goes to the base fixture's constructor, so the lists are in place before
  // any test body runs.
  RateShareCheckTest() : AdKitTest(ListsDocument()) {}
};

TEST_F(RateShareCheckTest, ACompletedLevelSchedulesThePromptsOfItsListsOneSecondLater) {
  ASSERT_EQ(reader->RateDataValues().size(), 4u);
  ASSERT_EQ(reader->ShareDataValues().size(), 2u);
  struct Case {
    int level;
    bool online;
    bool rate;
    bool share;
  };
  // With rate list 3, 6, 9, 12 and share list 6, 7: level 6 is in both, 9 is the third rate entry,
  // 12 is the uncounted fourth, and 7 is only in the share list. The last case repeats 6 offline
  // and must give nothing.
  for (const Case& c : {Case{6, true, true, true}, Case{5, true, false, false}, Case{9, true, true, false},
                        Case{12, true, false, false}, Case{7, true, false, true}, Case{6, false, false, false}}) {
    ratePopup->SetActive(false);
    sharePopup->SetActive(false);
    SetOnline(c.online);
    kit->RunActions(AdScript::myPage::levelComplete, c.level);
    // The connection is back before the delay runs out, so the offline case shows that the
    // connection is judged when the level completes, not when the prompt is due.
    SetOnline(true);
    // Looks at 0.9 s and again at 1.1 s, one on each side of the one second delay.
    engine.StepSeconds(0.9);
    EXPECT_FALSE(ratePopup->ActiveSelf()) << c.level;
    EXPECT_FALSE(sharePopup->ActiveSelf()) << c.level;
    engine.StepSeconds(0.2);
    EXPECT_EQ(ratePopup->ActiveSelf(), c.rate) << c.level << " online " << c.online;
    EXPECT_EQ(sharePopup->ActiveSelf(), c.share) << c.level << " online " << c.online;
    ads().Close();
  }
}

}  // namespace
