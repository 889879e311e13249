#pragma once
// The advert test screen: buttons that exercise the kit's advert operations one by one,
// with a trace in the kit's debugTxt.

#include <string>

#include "platform/engine/component.h"

class AdsetupMenu : public eng::Component {
 public:
  void Start() override;

  /// Traces only; the request itself comes from the page hook.
  void RequestAdmobInterstial();
  /// The kit's ShowAd with all its gates.
  void ShowAdmobInterstial();
  void InitializeIronSourceIds();
  void ValidateIronSourceAd();
  void LoadIronSource();
  void ShowIronSource();
  void ShowIronSourceRewardedVideo();
  /// The kit's VideoNet interstitial, with no readiness test.
  void ShowVideoNetAd();
  void ShowVideoNetRewardedAd();

 private:
  static void SetDebugText(const std::string& text);
};
