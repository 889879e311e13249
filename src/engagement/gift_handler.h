#pragma once
// The free gift popup: coins named on four actions (like, share, subscribe, watch); the
// first three can be done once each and are then marked done for good.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Text;
}

class GiftHandler : public eng::Component {
 public:
  static inline eng::Ref<GiftHandler> _instance;  ///< the one that started last
  eng::Ref<eng::GameObject> popup;     ///< the panel that slides into view
  eng::Ref<eng::GameObject> fbLike;    ///< each control carries a button; its first child is the done mark
  eng::Ref<eng::GameObject> share;
  eng::Ref<eng::GameObject> Subscribe;
  int fbLikeCoins = 1000;
  int fbShareCoins = 1000;
  int subscribeCoins = 1000;
  eng::Ref<eng::Text> likeText, shareText, subscribeText, videoText;

  void Start() override;
  /// Disables and marks done the controls whose flag reads exactly "true".
  void CheckClicks();
  /// The press handler of every control of the popup, given the control's name.
  void Gifts(const std::string& name);
  /// The reward hook: the game keeps no coin balance.
  void AdCoins(int adcoins);
  void OpenGiftPopUp();
};
