#pragma once
// The simulated ad networks behind ads.h: load timing on scaled time, fill from a seeded
// draw, the advert that is showing now (for the renderer's "Test advert" card) and the
// controls that end it (the runner's `ad close`, `ad finish`, `ad skip`).

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ads.h"

namespace eng {

enum class AdFormat { Interstitial, RewardedVideo };

/// What the full-screen test advert shows.
struct AdOverlay {
  std::string network;         // "Admob" or "VideoNet"
  AdFormat format = AdFormat::Interstitial;
  std::string title = "Test advert";
  double secondsLeft = 0;      // rewarded videos: unscaled seconds until the reward; else 0
  bool canSkip = false;        // a skip control is shown (rewarded, before the reward)
  bool canClose = true;        // a close control is shown (interstitials; rewarded after the reward)
  bool rewarded = false;       // the reward was earned
};

class AdSimulator {
 public:
  static constexpr double kRewardedVideoSeconds = 5.0;
  /// Scaled seconds before VideoNet tries again after a failed load.
  static constexpr double kVideoNetRetrySeconds = 30.0;

  /// Fill and latency start from the runner's options (--ad-fill, --ad-latency).
  AdSimulator();

  void SetFillRate(double rate) { fill_ = rate; }
  double FillRate() const { return fill_; }
  void SetLatencySeconds(double s) { latency_ = s; }
  double LatencySeconds() const { return latency_; }
  /// One network's own fill rate and load latency ("Admob", "VideoNet"), in place of the
  /// common values above; a maker compares networks that fill differently.
  void SetNetworkFillRate(const std::string& network, double rate) { networkFill_[network] = rate; }
  void SetNetworkLatencySeconds(const std::string& network, double s) { networkLatency_[network] = s; }
  double FillRateOf(const std::string& network) const;
  double LatencySecondsOf(const std::string& network) const;
  /// Tests: the outcomes of the next loads, in order, before the random draw is used.
  void QueueLoadOutcomes(std::deque<bool> outcomes) { scripted_ = std::move(outcomes); }

  /// The advert showing now, if any.
  std::optional<AdOverlay> Showing() const;
  bool IsShowing() const { return showing_.has_value(); }
  /// The close control: ends an interstitial, or a rewarded video after its reward; on a
  /// rewarded video before its reward it acts as skip. False when nothing is showing.
  bool Close();
  /// Watches a rewarded video to its end (reward, then close); closes an interstitial.
  bool Finish();
  /// Skips a rewarded video before its reward; false when nothing skippable is showing.
  bool Skip();
  /// The player taps the advert: the left-application event of Admob adverts.
  bool Click();

  /// Main thread, once a frame: due loads, the countdown, queued events.
  void BeginFrame();

  /// Loads started so far, by network ("Admob interstitial", "Admob rewarded", "VideoNet").
  int LoadCount(const std::string& what) const;

  // Called by the network classes of ads.h.
  void LoadInterstitial(const InterstitialAdRef& ad);
  void ShowInterstitial(const InterstitialAdRef& ad);
  RewardBasedVideoAd& RewardedVideo() { return rewarded_; }
  void LoadRewarded();
  void ShowRewarded();
  void InitializeVideoNet(std::string_view gameId, bool testMode);
  bool VideoNetInitialized() const { return videoNet_.initialized; }
  bool VideoNetReady(std::string_view placement) const;
  void ShowVideoNet(std::string_view placement, std::function<void(VideoNet::ShowResult)> done);

 private:
  struct PendingLoad {
    double dueScaled;
    std::function<void(bool filled)> complete;
    std::string network;
  };
  struct Placement {
    bool ready = false;
    bool loading = false;
  };
  struct VideoNetState {
    bool initialized = false;
    bool valid = false;
    std::map<std::string, Placement, std::less<>> placements;
  };
  struct Show {
    AdOverlay overlay;
    double rewardAtUnscaled = 0;
    std::weak_ptr<InterstitialAd> interstitial;
    bool admobRewarded = false;
    std::string videoNetPlacement;
    std::function<void(VideoNet::ShowResult)> videoNetDone;
  };

  bool DrawFill(const std::string& network);
  void StartLoad(const std::string& what, std::function<void(bool)> complete);
  void StartVideoNetLoad(const std::string& placement, double delaySeconds);
  void Post(std::function<void()> event) { events_.push_back(std::move(event)); }
  bool Begin(Show show);
  void GrantReward();
  void End(bool skipped);

  double fill_;
  double latency_;
  std::map<std::string, double> networkFill_;
  std::map<std::string, double> networkLatency_;
  std::deque<bool> scripted_;
  std::vector<PendingLoad> loads_;
  std::vector<std::function<void()>> events_;
  std::optional<Show> showing_;
  RewardBasedVideoAd rewarded_;
  VideoNetState videoNet_;
  std::map<std::string, int> loadCounts_;
  uint64_t nextTicket_ = 0;
};

}  // namespace eng
