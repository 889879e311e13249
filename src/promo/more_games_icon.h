#pragma once
// The pair of more-games icon buttons placed in the scenes, with configured images and links.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace eng {
class Image;
}

class MoreGamesIcon : public eng::Component {
 public:
  static inline eng::Ref<MoreGamesIcon> instance;  ///< the handler created last
  eng::Ref<eng::Image> mgIconImg_1;
  eng::Ref<eng::Image> mgIconImg_2;
  std::string mgIconBundleId_1;
  std::string mgIconBundleId_2;

  void Awake() override;
  void OnEnable() override;
  /// Bound to both icons, which pass "MoreGamesIcon1" or "MoreGamesIcon2".
  void OnButtonClick(const std::string& BtnName);
  /// True when the device has a launchable app of this package.
  bool IsAppInstalled(const std::string& bundleID);
};
