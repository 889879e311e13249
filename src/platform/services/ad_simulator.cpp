/*
 * Simulates two advert networks. Loads wait in one list until they are due on the scaled clock;
 * BeginFrame then decides whether each is filled and runs its completion. State changes at once,
 * while the game's callbacks go through Post and the event queue that BeginFrame runs last. One
 * slot holds the advert on screen: Begin fills it, GrantReward marks a rewarded video as earned,
 * and End empties it.
 */
#include "platform/services/ad_simulator.h"

#include <cmath>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/parse_number.h"
#include "platform/engine/random.h"
#include "platform/engine/run_options.h"

namespace eng {
namespace {

constexpr const char* kNoFill = "No fill";
constexpr const char* kBadUnit = "Invalid ad unit ID";

// Load delays use the scaled clock and the reward countdown the unscaled one, so slowing scaled
// time delays loads but not a video on screen.
double ScaledNow() { return Engine::Current().GetTime().ScaledTime(); }
double UnscaledNow() { return Engine::Current().GetTime().UnscaledTime(); }

bool IsSevenDigits(std::string_view id) {
  // The unsigned char parameter matters: isdigit is undefined for negative values, which a plain
  // char can hold.
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

const char* FormatName(AdFormat f) { return f == AdFormat::Interstitial ? "interstitial" : "rewarded video"; }

}  // namespace

AdSimulator::AdSimulator()
    : fill_(RunOptions::Current().adFill), latency_(RunOptions::Current().adLatencySeconds) {}

double AdSimulator::FillRateOf(const std::string& network) const {
  auto it = networkFill_.find(network);
  return it == networkFill_.end() ? fill_ : it->second;
}

double AdSimulator::LatencySecondsOf(const std::string& network) const {
  auto it = networkLatency_.find(network);
  return it == networkLatency_.end() ? latency_ : it->second;
}

// Scripted outcomes are used up first, in order, whichever network asks. After that the fill rate
// decides; rates of 1 or more and 0 or less draw no random number, so they leave the random
// sequence alone.
bool AdSimulator::DrawFill(const std::string& network) {
  if (!scripted_.empty()) {
    bool b = scripted_.front();
    scripted_.pop_front();
    return b;
  }
  const double fill = FillRateOf(network);
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  return Random::Value() < fill;
}

void AdSimulator::StartLoad(const std::string& what, std::function<void(bool)> complete) {
  ++loadCounts_[what];
  // The network is the label up to its first space: "Admob interstitial" is counted under the full
  // label, but its latency and fill rate are those of "Admob". A label without a space is used
  // whole.
  const std::string network = what.substr(0, what.find(' '));
  loads_.push_back({ScaledNow() + LatencySecondsOf(network), std::move(complete), network});
}

int AdSimulator::LoadCount(const std::string& what) const {
  auto it = loadCounts_.find(what);
  return it == loadCounts_.end() ? 0 : it->second;
}

void AdSimulator::BeginFrame() {
  double now = ScaledNow();
  std::vector<PendingLoad> due;
  // Due loads leave loads_ before any completion runs, because a completion may start another
  // load, and a push into the list during a walk over it would invalidate the iterators.
  auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                     [now](const PendingLoad& l) { return l.dueScaled > now + 1e-9; });
  std::move(split, loads_.end(), std::back_inserter(due));
  loads_.erase(split, loads_.end());
  // Loads that fall due in the same frame complete in order of due time, ties in order of request.
  // This also fixes which load takes which scripted outcome.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.dueScaled < b.dueScaled; });
  for (auto& l : due) l.complete(DrawFill(l.network));

  if (showing_ && showing_->overlay.format == AdFormat::RewardedVideo && !showing_->overlay.rewarded &&
      UnscaledNow() >= showing_->rewardAtUnscaled - 1e-9)
    GrantReward();

  // The list is moved aside so that a handler can queue further events while this loop runs; those
  // wait for the next frame.
  auto events = std::move(events_);
  events_.clear();
  for (auto& e : events) e();
}

// Admob interstitial ------------------------------------------------------------------

void AdSimulator::LoadInterstitial(const InterstitialAdRef& ad) {
  if (ad->state_ == InterstitialAd::State::Showing) {
    Log::Warning("ads: Admob interstitial is showing; load ignored");
    return;
  }
  ad->state_ = InterstitialAd::State::Loading;
  // A new load of the same advert replaces the one in flight. If the first took ticket 1 and the
  // second 2, the first completion finds 2 on the advert and returns without effect.
  uint64_t ticket = ad->loadTicket_ = ++nextTicket_;
  std::weak_ptr<InterstitialAd> weak = ad;
  // An empty unit id is noted now but reported when the load completes, after the usual latency.
  // The fill is still drawn, so it uses up a scripted outcome as well.
  bool badUnit = ad->AdUnitId().empty();
  StartLoad("Admob interstitial", [this, weak, ticket, badUnit](bool filled) {
    auto a = weak.lock();
    if (!a || a->loadTicket_ != ticket) return;
    if (filled && !badUnit) {
      a->state_ = InterstitialAd::State::Loaded;
      Post([weak] {
        if (auto x = weak.lock()) x->OnAdLoaded.Raise();
      });
    } else {
      a->state_ = InterstitialAd::State::Failed;
      std::string msg = badUnit ? kBadUnit : kNoFill;
      Post([weak, msg] {
        if (auto x = weak.lock()) x->OnAdFailedToLoad.Raise(AdFailedToLoadEventArgs{msg});
      });
    }
  });
}

void AdSimulator::ShowInterstitial(const InterstitialAdRef& ad) {
  if (!ad->IsLoaded()) {
    Log::Warning("ads: Admob interstitial is not loaded; nothing shown");
    return;
  }
  Show s;
  s.overlay.network = "Admob";
  s.interstitial = ad;
  if (!Begin(std::move(s))) return;
  // Set only once Begin has accepted the show; if another advert is up, this one stays loaded and
  // can be shown later.
  ad->state_ = InterstitialAd::State::Showing;
  std::weak_ptr<InterstitialAd> weak = ad;
  Post([weak] {
    if (auto x = weak.lock()) x->OnAdOpening.Raise();
  });
}

// Admob rewarded video -----------------------------------------------------------------

void AdSimulator::LoadRewarded() {
  RewardBasedVideoAd& r = rewarded_;
  // Unlike an interstitial, a second request does not replace the first, since there is a single
  // rewarded video object for all callers.
  if (r.loading_ || r.loaded_) {
    Log::Info("ads: Admob rewarded video already loading or loaded; request ignored");
    return;
  }
  r.loading_ = true;
  uint64_t ticket = r.loadTicket_ = ++nextTicket_;
  bool badUnit = r.adUnitId_.empty();
  StartLoad("Admob rewarded", [this, ticket, badUnit](bool filled) {
    RewardBasedVideoAd& v = rewarded_;
    if (v.loadTicket_ != ticket) return;
    v.loading_ = false;
    if (filled && !badUnit) {
      v.loaded_ = true;
      Post([this] { rewarded_.OnAdLoaded.Raise(); });
    } else {
      std::string msg = badUnit ? kBadUnit : kNoFill;
      Post([this, msg] { rewarded_.OnAdFailedToLoad.Raise(AdFailedToLoadEventArgs{msg}); });
    }
  });
}

void AdSimulator::ShowRewarded() {
  if (!rewarded_.loaded_) {
    Log::Warning("ads: Admob rewarded video is not loaded; nothing shown");
    return;
  }
  Show s;
  s.overlay.network = "Admob";
  s.overlay.format = AdFormat::RewardedVideo;
  s.admobRewarded = true;
  if (!Begin(std::move(s))) return;
  // Cleared as soon as the video is on screen, so the next one can be requested while this one
  // plays.
  rewarded_.loaded_ = false;
  Post([this] { rewarded_.OnAdOpening.Raise(); });
  Post([this] { rewarded_.OnAdStarted.Raise(); });
}

// VideoNet -----------------------------------------------------------------------------

void AdSimulator::InitializeVideoNet(std::string_view gameId, bool testMode) {
  if (videoNet_.initialized) {
    Log::Info("ads: VideoNet is already initialised");
    return;
  }
  // Set before the id is checked, so a bad id also uses up the one initialisation.
  videoNet_.initialized = true;
  videoNet_.valid = IsSevenDigits(gameId);
  if (!videoNet_.valid) {
    Log::Warning(Str("ads: VideoNet game id '", gameId.substr(0, 40),
                     "' is not seven digits; no advert will be ready"));
    return;
  }
  Log::Info(Str("ads: VideoNet initialised with game id ", gameId, testMode ? " in test mode" : ""));
  StartVideoNetLoad(VideoNet::kDefaultPlacement, 0);
  StartVideoNetLoad(VideoNet::kRewardedPlacement, 0);
}

void AdSimulator::StartVideoNetLoad(const std::string& placement, double delaySeconds) {
  videoNet_.placements[placement].loading = true;
  ++loadCounts_["VideoNet"];
  loads_.push_back({ScaledNow() + delaySeconds + LatencySecondsOf("VideoNet"),
                    [this, placement](bool filled) {
                      // The placement is looked up again on completion. An unfilled load queues
                      // its own successor, due after the retry delay plus the latency, until one
                      // is filled.
                      Placement& p = videoNet_.placements[placement];
                      p.loading = false;
                      if (filled) p.ready = true;
                      else StartVideoNetLoad(placement, kVideoNetRetrySeconds);
                    },
                    "VideoNet"});
}

bool AdSimulator::VideoNetReady(std::string_view placement) const {
  if (!videoNet_.initialized || !videoNet_.valid) return false;
  auto it = videoNet_.placements.find(placement);
  return it != videoNet_.placements.end() && it->second.ready;
}

void AdSimulator::ShowVideoNet(std::string_view placement, std::function<void(VideoNet::ShowResult)> done) {
  auto fail = [this, &done](const std::string& why) {
    Log::Warning("ads: " + why);
    // The posted lambda holds its own copy of done, because it runs after this call has returned.
    if (done) Post([done] { done(VideoNet::ShowResult::Failed); });
  };
  if (!VideoNetReady(placement)) return fail(Str("VideoNet placement '", placement, "' is not ready"));
  Show s;
  s.overlay.network = "VideoNet";
  s.overlay.format =
      placement == VideoNet::kRewardedPlacement ? AdFormat::RewardedVideo : AdFormat::Interstitial;
  s.videoNetPlacement = std::string(placement);
  // Copied, not moved: done is needed again below if Begin refuses.
  s.videoNetDone = done;
  if (!Begin(std::move(s))) {
    if (done) Post([done] { done(VideoNet::ShowResult::Failed); });
    return;
  }
  videoNet_.placements[std::string(placement)].ready = false;
}

// The advert on screen -----------------------------------------------------------------

bool AdSimulator::Begin(Show show) {
  // Adverts are not queued: a second show is refused while the slot is taken.
  if (showing_) {
    Log::Warning("ads: another advert is showing; nothing shown");
    return false;
  }
  AdOverlay& o = show.overlay;
  if (o.format == AdFormat::RewardedVideo) {
    o.canSkip = true;
    o.canClose = false;
    o.secondsLeft = kRewardedVideoSeconds;
    show.rewardAtUnscaled = UnscaledNow() + kRewardedVideoSeconds;
  }
  Log::Info(Str("ads: showing ", o.network, " ", FormatName(o.format)));
  showing_ = std::move(show);
  return true;
}

std::optional<AdOverlay> AdSimulator::Showing() const {
  if (!showing_) return std::nullopt;
  AdOverlay o = showing_->overlay;
  // The countdown is worked out on the copy. The floor of 0 covers the time between the deadline
  // and the BeginFrame that grants the reward.
  if (o.format == AdFormat::RewardedVideo && !o.rewarded)
    o.secondsLeft = std::max(0.0, showing_->rewardAtUnscaled - UnscaledNow());
  return o;
}

namespace {

// The maker's reward amount; a value that is not a number keeps the default, with a warning.
double RewardAmountSetting() {
  std::string text = App::Setting("admobRewardAmount", "10");
  double v = 0;
  if (!ParseNumber(text, v)) {
    Log::Warning("ads: setting admobRewardAmount '" + text + "' is not a number; using 10");
    return 10;
  }
  return v;
}

}  // namespace

// Needs an advert in the slot that is not yet rewarded, which the callers check; a second call
// would post the reward again.
void AdSimulator::GrantReward() {
  AdOverlay& o = showing_->overlay;
  o.rewarded = true;
  o.canSkip = false;
  o.canClose = true;
  o.secondsLeft = 0;
  Log::Info(Str("ads: ", o.network, " rewarded video earned its reward"));
  // VideoNet has no reward event; End reads the rewarded flag to choose the result it reports.
  if (showing_->admobRewarded) {
    Reward r{App::Setting("admobRewardType", "coins"), RewardAmountSetting()};
    Post([this, r] { rewarded_.OnAdRewarded.Raise(r); });
  }
}

void AdSimulator::End(bool skipped) {
  Show s = std::move(*showing_);
  // The slot is freed before the closing events are posted, so their handlers can show another
  // advert.
  showing_.reset();
  Log::Info(Str("ads: ", s.overlay.network, " ", FormatName(s.overlay.format), skipped ? " skipped" : " closed"));
  if (auto ad = s.interstitial.lock()) {
    ad->state_ = InterstitialAd::State::Spent;
    std::weak_ptr<InterstitialAd> weak = ad;
    Post([weak] {
      if (auto x = weak.lock()) x->OnAdClosed.Raise();
    });
  }
  if (s.admobRewarded) Post([this] { rewarded_.OnAdClosed.Raise(); });
  if (!s.videoNetPlacement.empty()) {
    if (s.videoNetDone) {
      // An interstitial counts as finished however it ended, a rewarded video only if its reward
      // was earned.
      auto result = s.overlay.format == AdFormat::Interstitial || s.overlay.rewarded
                        ? VideoNet::ShowResult::Finished
                        : VideoNet::ShowResult::Skipped;
      Post([done = s.videoNetDone, result] { done(result); });
    }
    // The placement was marked not ready when shown; its next load starts only here.
    StartVideoNetLoad(s.videoNetPlacement, 0);
  }
}

bool AdSimulator::Close() {
  if (!showing_) return false;
  // Leaving a rewarded video before its reward is earned is logged as a skip.
  bool early = showing_->overlay.format == AdFormat::RewardedVideo && !showing_->overlay.rewarded;
  End(early);
  return true;
}

bool AdSimulator::Finish() {
  if (!showing_) return false;
  // The reward comes before End, which empties the slot GrantReward works on and posts the closing
  // event.
  if (showing_->overlay.format == AdFormat::RewardedVideo && !showing_->overlay.rewarded) GrantReward();
  End(false);
  return true;
}

bool AdSimulator::Skip() {
  // For a rewarded video this holds from Begin until the reward is granted; after that it can no
  // longer be skipped.
  if (!showing_ || !showing_->overlay.canSkip) return false;
  End(true);
  return true;
}

bool AdSimulator::Click() {
  // Only Admob adverts react to a click, and the advert stays on screen afterwards.
  if (!showing_ || showing_->overlay.network != "Admob") return false;
  if (auto ad = showing_->interstitial.lock()) {
    std::weak_ptr<InterstitialAd> weak = ad;
    Post([weak] {
      if (auto x = weak.lock()) x->OnAdLeavingApplication.Raise();
    });
  } else if (showing_->admobRewarded) {
    Post([this] { rewarded_.OnAdLeavingApplication.Raise(); });
  }
  return true;
}

}  // namespace eng
