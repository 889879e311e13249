#pragma once
// The ad kit's more-games popup: two large configured images with their links.

#include <string>

#include "platform/engine/component.h"

class MoreGamesPopUP : public eng::Component {
 public:
  void OnEnable() override;
  /// Bound to the popup's buttons: "MoreGamesBtn1", "MoreGamesBtn2" or "CloseBtn".
  void OnButtonClick(const std::string& BtnName);
  void CloseMoreGamesPopup();
};
