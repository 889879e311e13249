/*
 * Tests the share prompt and the share request it sends. The kit shows the popup, and SharePopUp
 * either passes the request on to the Android bridge, which records it here, or closes without
 * one. Game name and link come from the kit, the description from the config reader, so the
 * fixture fills these in before a test opens the prompt.
 */
#include <string>
#include <vector>

#include "adkit/adkit_fixture.h"
#include "engagement/share_app.h"
#include "engagement/share_pop_up.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

class SharePromptTest : public AdKitTest {
 protected:
  SharePromptTest() {
    popupComponent = sharePopup->AddComponent<SharePopUp>();
    eng::GameObject* bg = eng::GameObject::Create("Bg", &sharePopup->transform());
    bg->AddComponent<eng::Image>();
    panel = eng::GameObject::Create("Panel", &sharePopup->transform());
    popupComponent->Bg = bg;
    popupComponent->popup = panel;
    popupComponent->shareDescription =
        eng::GameObject::Create("Description", &panel->transform())->AddComponent<eng::Text>();
    reader->ShareDescriptionText = "Tell a friend";
    kit->gameName = "Skyway Stunts";
    kit->gameLink = "https://play.google.com/store/apps/details?id=zud.evadazadedi.skywaystunts";
  }
  static eng::AndroidBridge& Bridge() { return eng::Services::Get().Android(); }

  SharePopUp* popupComponent = nullptr;
  eng::GameObject* panel = nullptr;
};

TEST_F(SharePromptTest, TheShareRequestCarriesTheExactTextAndTheLinkAsSubject) {
  ASSERT_TRUE(share->shareMe());
  ASSERT_EQ(Bridge().Shares().size(), 1u);
  EXPECT_EQ(Bridge().Shares()[0].subject, kit->gameLink);
  EXPECT_EQ(Bridge().Shares()[0].text,
            "Skyway Stunts  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : "
            "https://play.google.com/store/apps/details?id=zud.evadazadedi.skywaystunts");
  EXPECT_TRUE(log.Contains("sharing pop up"));
  // The text is the name, two spaces, the fixed sentence and the link, joined with no escaping or
  // trimming.
  EXPECT_EQ(ShareApp::ShareText("N", "L"), "N  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : L");
}

// Unlike dismissing, sharing switches the popup off in the same call, with no frame stepped in
// between. The panel must still be left at full scale for the next showing.
TEST_F(SharePromptTest, SharingFromThePromptRecordsItAndClosesAtOnce) {
  kit->ShowSharePopup();
  engine.StepFrames(1);
  EXPECT_EQ(popupComponent->shareDescription->text, "Tell a friend ");
  popupComponent->ShareYes();
  EXPECT_FALSE(sharePopup->ActiveSelf());
  EXPECT_EQ(panel->transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(Bridge().Shares().size(), 1u);
  EXPECT_EQ(eng::Settings::GetInt("sharedone"), 1);
}

TEST_F(SharePromptTest, DismissingScalesOutAndSharesNothing) {
  kit->ShowSharePopup();
  // Lets the opening animation finish, so the close starts from a panel at rest.
  engine.StepSeconds(1.1);
  popupComponent->ShareClose();
  // Still on at 0.25 s and off by 0.35 s: the object outlasts the shrinking panel.
  engine.StepSeconds(0.25);
  EXPECT_TRUE(sharePopup->ActiveSelf());
  engine.StepSeconds(0.1);
  EXPECT_FALSE(sharePopup->ActiveSelf());
  EXPECT_TRUE(Bridge().Shares().empty());
  EXPECT_EQ(eng::Settings::GetInt("sharedone"), 0);
}

}  // namespace
