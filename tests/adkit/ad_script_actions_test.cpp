/*
 * Exercises the ad kit's player actions: rating, sharing, more games, links to sibling games, the
 * gift popup and the social buttons. Each test calls methods on the fixture's kit and reads the
 * effect from popups, opened addresses, recorded settings or the log. SetOnline switches the
 * simulated connection.
 */
#include <string>
#include <vector>

#include "adkit_fixture.h"

namespace {

TEST_F(AdKitTest, RatingOpensTheStorePageAndAfterwardsThePromptNeedsAConnection) {
  kit->gameLink = "https://play.google.com/store/apps/details?id=zud.evadazadedi.skywaystunts";
  kit->RateApp();
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{kit->gameLink});
  EXPECT_TRUE(log.Contains("Rate::" + kit->gameLink));
  EXPECT_EQ(eng::Settings::GetInt("ratedone"), 1);

  // RateApp has set "ratedone" by now, so being offline keeps the prompt closed.
  SetOnline(false);
  kit->ShowRatePopup();
  EXPECT_FALSE(ratePopup->ActiveSelf());
  SetOnline(true);
  kit->ShowRatePopup();
  EXPECT_TRUE(ratePopup->ActiveSelf());
}

TEST_F(AdKitTest, ThePromptsOpenWithoutAConnectionWhileNotRatedOrShared) {
  SetOnline(false);
  kit->ShowRatePopup();
  kit->ShowSharePopup();
  EXPECT_TRUE(ratePopup->ActiveSelf());
  EXPECT_TRUE(sharePopup->ActiveSelf());
  EXPECT_FALSE(log.Contains("network not connected_____"));  // asked only after rating

  // Closed by hand, or the popup opened above would still be active at the last check. The
  // connection is still off, so the new flag is what keeps the prompt shut.
  sharePopup->SetActive(false);
  eng::Settings::SetInt("sharedone", 1);
  kit->ShowSharePopup();
  EXPECT_FALSE(sharePopup->ActiveSelf());
}

TEST_F(AdKitTest, SharingSendsTheRequestAndRecordsIt) {
  kit->gameLink = "https://example.test/app";
  kit->Share();
  ASSERT_EQ(eng::Services::Get().Android().Shares().size(), 1u);
  // Sharing logs with the same "Rate::" prefix as rating.
  EXPECT_TRUE(log.Contains("Rate::https://example.test/app"));
  EXPECT_EQ(eng::Settings::GetInt("sharedone"), 1);
}

TEST_F(AdKitTest, WithoutAShareSenderNothingIsRecordedAsShared) {
  eng::GameObject::Destroy(share);
  // A frame passes so that the destroyed sender is gone before Share runs.
  engine.StepFrames(1);
  kit->Share();
  EXPECT_TRUE(eng::Services::Get().Android().Shares().empty());
  EXPECT_EQ(eng::Settings::GetInt("sharedone"), 0);
}

TEST_F(AdKitTest, MoreGamesOpensOnlyWithTheMenuAdvertOnAndAConnection) {
  struct Case {
    int menuAdActive;
    bool online;
    bool opens;
  };
  // The case with 2 shows that the flag must equal 1, not merely differ from 0.
  for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false},
                        Case{2, true, false}}) {
    // Reset in each round, so a popup opened by the first case cannot count for the next.
    moreGamesPopup->SetActive(false);
    reader->MenuAdActive = c.menuAdActive;
    SetOnline(c.online);
    kit->ShowMoreGames();
    EXPECT_EQ(moreGamesPopup->ActiveSelf(), c.opens) << c.menuAdActive << " " << c.online;
  }
}

TEST_F(AdKitTest, TheSiblingGameLinksOpenTheirStorePagesFromTheSettings) {
  eng::App::SetSetting("bikeLinkPackageId", "zud.evadazadedi.bike");
  eng::App::SetSetting("tracksLinkPackageId", "zud.evadazadedi.tracks");
  kit->ZephrinBikeLink();
  kit->ZephrinTracksLink();
  EXPECT_EQ(OpenedUrls(),
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=zud.evadazadedi.bike",
                                      "https://play.google.com/store/apps/details?id=zud.evadazadedi.tracks"}));
  // Visiting a sibling game's page must not count as rating this one.
  EXPECT_EQ(eng::Settings::GetInt("ratedone"), 0);
}

TEST_F(AdKitTest, TheGiftPopupOpensAndTheSocialActionsDoNothing) {
  kit->ShowFreeGiftPopUp();
  EXPECT_TRUE(freeGiftPopUp->ActiveSelf());
  // Drops whatever opening the gift popup logged, so the empty log below speaks for the four
  // social calls alone.
  log.Clear();
  kit->FacebookShareSDK();
  kit->FacebookInvite();
  kit->FBLogin();
  kit->FacebookLogOut();
  EXPECT_TRUE(log.Texts().empty());
  EXPECT_TRUE(OpenedUrls().empty());
}

}  // namespace
