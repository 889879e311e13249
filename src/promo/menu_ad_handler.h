#pragma once
// The menu advert popup: its image opens the configured page, then the popup closes.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class MenuAdHandler : public eng::Component {
 public:
  static inline eng::Ref<MenuAdHandler> _instance;

  void Awake() override { _instance = this; }
  void MenuAdImageClick();
  void CloseMenuAd();
};
