#pragma once
// The maker's own interstitial: a full-screen popup showing one of its other games, drawn
// at random from a pool of advert images, that opens the game's store page on a click.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/image/texture.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class InternalAdHandler : public eng::Component {
 public:
  /// The promoted games; each member's store package name is the setting
  /// "promoPackageName<value>". PromoGame3 is this game: its store id is "ownPackageId".
  enum class PackageId : int {
    PromoGame0, PromoGame1, PromoGame2, PromoGame3, PromoGame4, PromoGame5, PromoGame6,
    PromoGame7, PromoGame8, PromoGame9, PromoGame10, PromoGame11, PromoGame12, PromoGame13,
    PromoGame14, PromoGame15, PromoGame16,
  };
  static constexpr const char* kMakerPrefix = "zud.evadazadedi.";
  static constexpr const char* kSecondPublisherPrefix = "com.tarnelgamesstudio.";

  int currentGameIndex = 0;                       ///< the pool slot of this game; never shown
  eng::Ref<eng::Image> internalAd;
  std::vector<eng::SpriteRef> internalAdSprites;  ///< the pool, slot numbers from 0
  static inline int internalAdIndex = 0;          ///< slot of the latest pick; read by the click
  eng::Ref<eng::Text> motivationalText;
  std::vector<std::string> motivationsTextStr;    ///< one line per slot
  eng::Ref<eng::GameObject> closeBtn;
  eng::Ref<eng::GameObject> bg;

  /// The handler, looked up among the loaded scenes' objects when none registered.
  static InternalAdHandler* Instance();

  void Awake() override;
  void OnEnable() override;
  /// The pick: a random slot other than this game's, shown with its line.
  void ShowInternalAd();
  void AdClick();
  void CloseAd();

  /// The store package name of a member (the setting, else the built-in default).
  static std::string PackageName(PackageId id);
  /// The store id a slot leads to, or "" for slots without a game.
  static std::string StoreIdForSlot(int slot);

 private:
  static inline eng::Ref<InternalAdHandler> instance;
};
