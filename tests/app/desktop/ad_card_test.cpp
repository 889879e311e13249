/*
 * Checks which part of the advert card a click lands on, for several window shapes and advert
 * states. Each window size gives a layout, each case fills an overlay with its format and flags,
 * and the hit test is then asked about points taken from that layout.
 */
#include "desktop/ad_card.h"

#include <gtest/gtest.h>

namespace {

// The rectangle holds two opposite corners, x, y and z, w: (10, 20, 30, 60) gives (20, 40).
glm::vec2 Centre(glm::vec4 r) { return {(r.x + r.z) / 2, (r.y + r.w) / 2}; }

TEST(AdCard, ControlsAnswerOnlyWhileShown) {
  struct Case {
    const char* name;
    eng::AdFormat format;
    bool canClose, canSkip;
    app::desktop::AdCardHit atClose, atSkip;
  } cases[] = {
      {"interstitial", eng::AdFormat::Interstitial, true, false, app::desktop::AdCardHit::Close, app::desktop::AdCardHit::Card},
      {"rewarded, counting down", eng::AdFormat::RewardedVideo, false, true, app::desktop::AdCardHit::Card, app::desktop::AdCardHit::Skip},
      {"rewarded, reward earned", eng::AdFormat::RewardedVideo, true, false, app::desktop::AdCardHit::Close, app::desktop::AdCardHit::Card},
  };
  for (glm::vec2 window : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(800, 1200)}) {
    auto l = app::desktop::AdCardLayout::For(window);
    for (auto& c : cases) {
      eng::AdOverlay ad;
      ad.network = "Admob";
      ad.format = c.format;
      ad.canClose = c.canClose;
      ad.canSkip = c.canSkip;
      // The point stays the same in every case; with canClose false the click must fall through to
      // Card, not None, since the control lies on the card.
      EXPECT_EQ(app::desktop::HitAdCard(ad, l, Centre(l.close)), c.atClose) << c.name;
      EXPECT_EQ(app::desktop::HitAdCard(ad, l, Centre(l.skip)), c.atSkip) << c.name;
      EXPECT_EQ(app::desktop::HitAdCard(ad, l, {1, 1}), app::desktop::AdCardHit::None) << c.name;
      EXPECT_EQ(app::desktop::HitAdCard(ad, l, window * 0.5f), app::desktop::AdCardHit::Card) << c.name;
    }
    // The card and its controls stay on screen at every window shape.
    EXPECT_GE(l.card.x, 0);
    EXPECT_LE(l.card.z, window.x);
    EXPECT_GE(l.card.y, 0);
    EXPECT_LE(l.card.w, window.y);
    EXPECT_GT(l.close.x, l.card.x);
    EXPECT_LT(l.close.w, l.card.w);
  }
}

}  // namespace
