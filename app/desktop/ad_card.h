#pragma once
// The full-screen "Test advert" card of the simulated ad networks: where its controls sit
// for a window size, what a press at a point does, and its drawing.

#include <glm/glm.hpp>
#include <optional>

#include "platform/services/ad_simulator.h"

namespace eng::gl {
class UiPainter;
}

namespace app::desktop {

struct AdCardLayout {
  glm::vec4 card;   ///< min x, min y, max x, max y in window pixels (origin bottom-left)
  glm::vec4 close;  ///< the close control (top right of the card)
  glm::vec4 skip;   ///< the skip control (bottom of the card)
  float scale;      ///< window pixels per reference pixel (1920x1080)

  static AdCardLayout For(glm::vec2 windowPx);
};

enum class AdCardHit { None, Close, Skip, Card };

/// What a press at a point (origin bottom-left) means for the advert showing.
AdCardHit HitAdCard(const eng::AdOverlay& ad, const AdCardLayout& layout, glm::vec2 pointPx);

/// Draws the card over everything else.
void DrawAdCard(eng::gl::UiPainter& painter, const eng::AdOverlay& ad, const AdCardLayout& layout, glm::vec2 windowPx);

}  // namespace app::desktop
