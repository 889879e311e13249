#pragma once
// The ad networks as the kit calls them: the Admob interstitial and shared rewarded-video
// object, and the VideoNet network. On the desktop both are simulated by AdSimulator
// (ad_simulator.h): loads take --ad-latency seconds of scaled time and succeed with
// probability --ad-fill; showing puts a full-screen test advert over the game.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/event.h"

namespace eng {

/// A default ad request: no targeting, no extras.
struct AdRequest {};

struct AdFailedToLoadEventArgs {
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

class AdSimulator;

/// One Admob interstitial for one ad-unit id. Keep it in a shared_ptr; dropping it while
/// it loads cancels the load quietly.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Spent, Failed };

  static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);

  Event<> OnAdLoaded;
  Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  /// True only while a loaded advert that was not yet shown is held.
  bool IsLoaded() const { return state_ == State::Loaded; }
  /// Shows the loaded advert; does nothing (warning line) when none is loaded.
  void Show();
  /// Drops a loaded advert; later calls do nothing.
  void Destroy();

  const std::string& AdUnitId() const { return adUnitId_; }
  State GetState() const { return state_; }

  explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

 private:
  friend class AdSimulator;
  std::string adUnitId_;
  State state_ = State::Idle;
  uint64_t loadTicket_ = 0;
};

using InterstitialAdRef = std::shared_ptr<InterstitialAd>;

/// The Admob rewarded-video object, one per app (per engine).
class RewardBasedVideoAd {
 public:
  static RewardBasedVideoAd& Instance();

  Event<> OnAdLoaded;
  Event<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<> OnAdStarted;
  Event<const Reward&> OnAdRewarded;
  Event<> OnAdClosed;
  Event<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request, std::string adUnitId);
  /// True only while a loaded video that was not yet shown is held.
  bool IsLoaded() const { return loaded_; }
  void Show();

 private:
  friend class AdSimulator;
  bool loaded_ = false;
  bool loading_ = false;
  std::string adUnitId_;
  uint64_t loadTicket_ = 0;
};

/// The VideoNet network.
class VideoNet {
 public:
  enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
  struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
  };
  static constexpr const char* kDefaultPlacement = "video";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  /// Starts the network; it then loads its placements by itself and reloads each after
  /// it was shown. A game id that is not seven digits leaves it never ready.
  static void Initialize(std::string_view gameId, bool testMode);
  static bool IsInitialized();
  /// Whether the default placement (or the named one) holds an advert.
  static bool IsReady(std::string_view placementId = kDefaultPlacement);
  /// Shows the default placement, with no result callback.
  static void Show();
  /// Shows a placement; the callback gets Failed at once when it is not ready.
  static void Show(std::string_view placementId, ShowOptions options);
};

const char* ShowResultName(VideoNet::ShowResult r);

}  // namespace eng
