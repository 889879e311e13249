/*
 * The tests press the sound button through SoundCheck and compare the app's volume with the
 * picture shown. The volume outlives a scene, while the toggle flag belongs to one page and starts
 * as false, so the two can differ after the player returns. OpenPage opens a scene, wires the
 * picture and both sprites and steps a frame to start the page.
 */
#include "frontend/settngs_page.h"

#include <memory>

#include "frontend_fixture.h"
#include "platform/services/settings_store.h"

namespace {

class SettngsPageTest : public FrontendTest {
 protected:
  SettngsPageTest() {
    // Two separate objects are enough here, because shared pointers compare by address and no
    // image data is needed.
    on = std::make_shared<eng::Sprite>();
    off = std::make_shared<eng::Sprite>();
    UseEmptyBuild();
  }

  /// A settings page as the menu scene holds it, started.
  SettngsPage* OpenPage() {
    Open("MenuScene");
    picture = MakeButton("SoundBtn")->GetComponent<eng::Image>();
    auto* page = Make("SettingsPage")->AddComponent<SettngsPage>();
    page->soundBtn = picture;
    page->soundOn = on;
    page->soundOff = off;
    engine.StepFrames(1);
    return page;
  }

  eng::SpriteRef on, off;
  eng::Image* picture = nullptr;
};

TEST_F(SettngsPageTest, PressesAlternateMuteAndUnmute) {
  SettngsPage* page = OpenPage();
  EXPECT_EQ(picture->sprite, on) << "full volume at the start of a run";
  page->SoundCheck();
  EXPECT_EQ(eng::Audio::Volume(), 0.0f);
  EXPECT_EQ(picture->sprite, off);
  page->SoundCheck();
  EXPECT_EQ(eng::Audio::Volume(), 1.0f);
  EXPECT_EQ(picture->sprite, on);
}

// After the return the volume is 0 but the new page's flag is false. The first press therefore
// sets 0 once more, and only the second brings back 1.
TEST_F(SettngsPageTest, MuteSurvivesLeavingAndReturning) {
  OpenPage()->SoundCheck();
  ASSERT_EQ(eng::Audio::Volume(), 0.0f);
  Open("CarSelection");
  EXPECT_EQ(eng::Audio::Volume(), 0.0f) << "the volume belongs to the app, not the scene";

  SettngsPage* page = OpenPage();
  EXPECT_EQ(picture->sprite, off) << "the picture matches the muted volume";
  EXPECT_FALSE(page->IsSoundOnFlag()) << "a new page starts its toggle afresh";
  page->SoundCheck();
  EXPECT_EQ(eng::Audio::Volume(), 0.0f) << "the first press of a new page mutes again";
  EXPECT_EQ(picture->sprite, off);
  page->SoundCheck();
  EXPECT_EQ(eng::Audio::Volume(), 1.0f);
  EXPECT_EQ(picture->sprite, on);
}

// Muting writes no setting at all, so the choice lasts only as long as the run.
TEST_F(SettngsPageTest, NothingIsStored) {
  OpenPage()->SoundCheck();
  EXPECT_TRUE(eng::Services::Get().FakeSettings().Entries().empty());
}

}  // namespace
