/*
 * Places, hit-tests and paints the advert card from one layout, so a press lands on what was drawn
 * as long as both use the same window size. Sizes are written for a 1920x1080 window and
 * multiplied by the layout's scale. Nothing is kept between calls: the advert's state decides
 * which controls exist.
 */
#include "desktop/ad_card.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/render/gl/ui_painter.h"

namespace app::desktop {

using namespace eng;
using namespace eng::gl;

namespace {

bool Inside(glm::vec4 r, glm::vec2 p) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

}  // namespace

AdCardLayout AdCardLayout::For(glm::vec2 windowPx) {
  AdCardLayout l;
  // The smaller ratio wins, so the card fits the tighter side: 1280x720 gives 2/3 and a card from
  // (160, 80) to (1120, 640). The 0.2 floor takes over once the window is under 384 wide or 216
  // high.
  l.scale = std::max(0.2f, std::min(windowPx.x / 1920.0f, windowPx.y / 1080.0f));
  glm::vec2 c = windowPx * 0.5f;
  glm::vec2 half = glm::vec2(720, 420) * l.scale;
  l.card = {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
  float s = 72 * l.scale, m = 18 * l.scale;
  // Y grows upward, so the top edge is w and the margin is subtracted from it.
  l.close = {l.card.z - m - s, l.card.w - m - s, l.card.z - m, l.card.w - m};
  glm::vec2 skipHalf = glm::vec2(150, 40) * l.scale;
  l.skip = {c.x - skipHalf.x, l.card.y + 40 * l.scale, c.x + skipHalf.x, l.card.y + 40 * l.scale + 2 * skipHalf.y};
  return l;
}

AdCardHit HitAdCard(const AdOverlay& ad, const AdCardLayout& layout, glm::vec2 p) {
  // Both controls lie inside the card, so they are tested before it. A control not on offer falls
  // through, and a press there counts as one on the card.
  if (ad.canClose && Inside(layout.close, p)) return AdCardHit::Close;
  if (ad.canSkip && Inside(layout.skip, p)) return AdCardHit::Skip;
  if (Inside(layout.card, p)) return AdCardHit::Card;
  return AdCardHit::None;
}

void DrawAdCard(UiPainter& painter, const AdOverlay& ad, const AdCardLayout& l, glm::vec2 windowPx) {
  painter.Rect({0, 0, windowPx.x, windowPx.y}, Color{0.02f, 0.02f, 0.05f, 0.92f});
  painter.Rect(l.card, Color{0.95f, 0.95f, 0.97f, 1}, 24 * l.scale);
  bool rewarded = ad.format == AdFormat::RewardedVideo;
  glm::vec4 banner{l.card.x, l.card.w - 150 * l.scale, l.card.z, l.card.w};
  Color bannerColor = rewarded ? Color{0.85f, 0.45f, 0.10f, 1} : Color{0.15f, 0.45f, 0.85f, 1};
  painter.Rect(banner, bannerColor, 24 * l.scale);
  painter.Rect({banner.x, banner.y, banner.z, banner.y + 30 * l.scale}, bannerColor);  // square lower edge
  TextStyle title;
  title.sizePx = 64 * l.scale;
  title.color = {1, 1, 1, 1};
  title.h = HAlign::Center;
  title.v = VAlign::Middle;
  title.bold = true;
  title.wrap = false;
  painter.Text(ad.title, banner, title);
  TextStyle body = title;
  body.bold = false;
  body.sizePx = 44 * l.scale;
  body.color = {0.1f, 0.1f, 0.15f, 1};
  glm::vec4 line{l.card.x, banner.y - 120 * l.scale, l.card.z, banner.y - 30 * l.scale};
  painter.Text(Str(ad.network, rewarded ? " rewarded video" : " interstitial"), line, body);
  body.sizePx = 34 * l.scale;
  body.color = {0.35f, 0.35f, 0.4f, 1};
  // Moves the line down 90 reference pixels, x unchanged.
  line -= glm::vec4(0, 90, 0, 90) * l.scale;
  if (rewarded && !ad.rewarded) {
    // Rounds up, so 0.2 s left still reads 1; a negative remainder reads 0.
    painter.Text(Str("Reward in ", static_cast<int>(std::ceil(std::max(0.0, ad.secondsLeft))), " s"), line, body);
  } else if (rewarded) {
    painter.Text("Reward earned", line, body);
  } else {
    painter.Text("A simulated advert: close it to go on", line, body);
  }
  TextStyle control = body;
  control.color = {1, 1, 1, 1};
  control.bold = true;
  if (ad.canSkip) {
    painter.Rect(l.skip, Color{0.3f, 0.3f, 0.35f, 1}, 16 * l.scale);
    control.sizePx = 36 * l.scale;
    painter.Text("Skip", l.skip, control);
  }
  if (ad.canClose) {
    painter.Rect(l.close, Color{0.1f, 0.1f, 0.12f, 0.85f}, 36 * l.scale);
    control.sizePx = 44 * l.scale;
    painter.Text("X", l.close, control);
  }
}

}  // namespace app::desktop
