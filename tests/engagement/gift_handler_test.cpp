/*
 * Tests the gift popup on a small object tree built by hand, without a scene file. Stored settings
 * decide which controls start as done, and named actions sent to Gifts then change controls,
 * settings, opened pages and the panel's position. A test that needs stored values must write them
 * before Make, which steps the first frame.
 */
#include <gtest/gtest.h>

#include "engagement/gift_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/android_bridge.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "platform/services/url_opener.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

class GiftHandlerTest : public ::testing::Test {
 protected:
  GiftHandlerTest() { eng::Log::SetStderr(false); }
  // The stderr switch is static and would outlast this test, so it is turned on again.
  ~GiftHandlerTest() override { eng::Log::SetStderr(true); }

  eng::GameObject* Control(const char* name, eng::GameObject* parent) {
    eng::GameObject* c = eng::GameObject::Create(name, &parent->transform());
    c->AddComponent<eng::Button>();
    eng::GameObject::Create("Done", &c->transform())->SetActive(false);
    return c;
  }
  GiftHandler* Make() {
    root = eng::GameObject::Create("Gift");
    panel = eng::GameObject::Create("Panel", &root->transform());
    // The panel starts 900 units below its open position, so reaching 0 later shows that it slid
    // in.
    panel->transform().SetLocalPosition({0, -900, 0});
    auto* g = root->AddComponent<GiftHandler>();
    g->popup = panel;
    g->fbLike = Control("Like", panel);
    g->share = Control("Share", panel);
    g->Subscribe = Control("Subscribe", panel);
    g->likeText = eng::GameObject::Create("LikeText", &panel->transform())->AddComponent<eng::Text>();
    // The references are all set before this frame, in which the handler brings the controls in
    // line with the settings.
    engine.StepFrames(1);
    return g;
  }
  // Done means the button is disabled and its mark shown. Child 0 is the mark because Control
  // creates it first, and it starts inactive.
  static bool Done(const eng::Ref<eng::GameObject>& c) {
    return !c->GetComponent<eng::Button>()->interactable && c->transform().Child(0)->gameObject().ActiveSelf();
  }

  eng::Engine engine;
  eng::LogCapture log;
  eng::GameObject* root = nullptr;
  eng::GameObject* panel = nullptr;
};

TEST_F(GiftHandlerTest, OnlyExactlyTrueCountsAsDone) {
  eng::Settings::SetString("isFbLike", "True");
  eng::Settings::SetString("isShare", "1");
  eng::Settings::SetString("isSubscribe", "true");
  GiftHandler* g = Make();
  EXPECT_FALSE(Done(g->fbLike));
  EXPECT_FALSE(Done(g->share));
  EXPECT_TRUE(Done(g->Subscribe));
  // "True" differs from "true" in case, so the like is still open and the text still offers the
  // coins.
  EXPECT_EQ(g->likeText->text, "Like and Earn 1000 Coins.");
}

TEST_F(GiftHandlerTest, LikeOpensThePageOnceMarksItDoneAndSlidesInWithFreeGiftBtn) {
  GiftHandler* g = Make();
  g->Gifts("Like");
  EXPECT_TRUE(Done(g->fbLike));
  EXPECT_EQ(eng::Settings::GetString("isFbLike"), "true");
  EXPECT_EQ(eng::Services::Get().FakeUrls().Opened().size(), 1u);
  EXPECT_EQ(log.Count("Ad Coins Here According to game"), 1);
  EXPECT_FALSE(g->fbLike->GetComponent<eng::Button>()->Press()) << "the disabled button stops a second like";

  g->Gifts("Share");  // marks done without any share request
  EXPECT_TRUE(Done(g->share));
  EXPECT_TRUE(eng::Services::Get().Android().Shares().empty());

  g->Gifts("FreeGiftBtn");
  // The slide must be over within 0.35 s of stepped time.
  engine.StepSeconds(0.35);
  EXPECT_NEAR(panel->transform().LocalPosition().y, 0.0f, 1e-3);
  g->Gifts("CloseBtn");
  EXPECT_FALSE(root->ActiveSelf());
  // Being first in the capture, this text also shows that nothing was logged while the popup was
  // built.
  EXPECT_EQ(log.Texts().front(), "like");
}

}  // namespace
