#pragma once
// The exit page the back key opens: the game's time stands still while it is open; it
// quits, rates, or opens the maker's store page or the exit advert's link.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class ExitPage : public eng::Component {
 public:
  static inline eng::Ref<ExitPage> _instance;

  void Start() override { _instance = this; }
  void OnEnable() override;
  void OnDisable() override;
  void Yes();
  void No();
  void RateUs();
  void MoreGamesLink();
  void ExitGameLink();
};
