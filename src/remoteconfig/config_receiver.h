#pragma once
// What the configuration reader hands to the ad kit: the ad-to-ad delay, the hand-off to
// the menu and the advert pictures. The kit sits above the reader, so it installs itself
// here; the reader finds the slot empty when there is no kit or it is gone.

#include "platform/engine/object.h"
#include "platform/image/texture.h"

class ConfigReceiver {
 public:
  /// The kit's popup images that the configuration fills.
  enum class Picture { MenuAd, ExitAd, MoreGames1, MoreGames2 };

  /// The receiver of the run; reads null before the kit exists and once it is gone.
  static inline eng::Ref<ConfigReceiver> current;

  /// Seconds between interstitials, from the configuration's adDelay.
  virtual void SetAdToAdDelay(int seconds) = 0;
  /// The menu advert is on: check for it after `delaySeconds`, then open the menu.
  virtual void CheckMenuAdAfter(float delaySeconds) = 0;
  /// The menu advert is off (or the configuration never came): open the menu now.
  virtual void OpenMenuNow() = 0;
  /// Places a downloaded picture on the popup image it belongs to.
  virtual void PlacePicture(Picture picture, eng::SpriteRef sprite) = 0;

 protected:
  ~ConfigReceiver() = default;
};
