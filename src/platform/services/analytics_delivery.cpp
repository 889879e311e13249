/*
 * Runs a small state machine, one step a frame, that moves batches of queued events to a collector
 * over HTTP. Idle waits for both a due time and the new-events flag, then asks the queue for a
 * batch; Preparing polls until the batch arrives and posts it; Sending polls the request, whose
 * outcome sets the next due time. One batch is in flight at a time. The URL helpers split off
 * scheme, host and port for validation, logging and the loopback test.
 */
#include "platform/services/analytics_delivery.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/network.h"
#include "platform/services/web.h"

namespace eng {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 0x7F give where char is signed.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The authority of an http(s) URL split into its parts; false when there is none.
struct Authority {
  std::string scheme, host, port;
};

bool SplitAuthority(std::string_view url, Authority& out) {
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  out.scheme = Lower(url.substr(0, sep));
  if (out.scheme != "http" && out.scheme != "https") return false;
  std::string_view rest = url.substr(sep + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Cuts at the last '@', so an '@' inside the user info cannot leave part of it in the host.
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    if (close == std::string_view::npos) return false;
    // The brackets stay in the host: Origin can append ":port" unambiguously, and IsLoopback
    // compares with "[::1]".
    out.host = Lower(rest.substr(0, close + 1));
    rest = rest.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return false;
    out.port = rest.empty() ? "" : std::string(rest.substr(1));
  } else {
    size_t colon = rest.find(':');
    out.host = Lower(rest.substr(0, colon));
    out.port = colon == std::string_view::npos ? "" : std::string(rest.substr(colon + 1));
  }
  return !out.host.empty();
}

}  // namespace

bool AnalyticsDelivery::IsCollectorUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  Authority a;
  return SplitAuthority(url, a);
}

std::string AnalyticsDelivery::Origin(std::string_view url) {
  Authority a;
  if (!SplitAuthority(url, a)) return "(not an http or https address)";
  return a.scheme + "://" + a.host + (a.port.empty() ? "" : ":" + a.port);
}

bool AnalyticsDelivery::IsLoopback(std::string_view url) {
  Authority a;
  if (!SplitAuthority(url, a)) return false;
  return a.host == "localhost" || a.host == "[::1]" || a.host.rfind("127.", 0) == 0;
}

// The origin and loopback initialisers read url_, not the moved-from parameter, so url_ must stay
// declared before them.
AnalyticsDelivery::AnalyticsDelivery(SqliteAnalyticsSink& queue, std::string collectorUrl, Options options)
    : queue_(queue),
      url_(std::move(collectorUrl)),
      origin_(Origin(url_)),
      options_(options),
      loopback_(IsLoopback(url_)),
      jitter_(std::random_device{}()) {}

bool AnalyticsDelivery::MaySend() {
  if (Network::IsForcedOffline()) return false;
  return loopback_ || Network::Reachability() != NetworkReachability::NotReachable;
}

// Needs failures_ already incremented. With the default options the third failure gives 2 * 2^2 =
// 8, so a wait of 4 to 8 s; the ninth gives 512, capped to 300, so 150 to 300 s.
double AnalyticsDelivery::BackOffSeconds() {
  double full = options_.firstRetrySeconds * std::pow(2.0, std::min(failures_ - 1, 30));
  full = std::min(full, options_.maxRetrySeconds);
  // Half fixed, half random: many installs that failed together do not retry together.
  std::uniform_real_distribution<double> spread(0.5, 1.0);
  return full * spread(jitter_);
}

void AnalyticsDelivery::BeginFrame() {
  double now = Time::UnscaledTimeSeconds();
  switch (state_) {
    case State::Idle:
      if (now < nextAttempt_ || !newEvents_) return;
      if (!MaySend()) {
        // Asking the interfaces every frame would be a system call a frame for nothing.
        nextAttempt_ = now + 1;
        return;
      }
      // Cleared before the request, so an event recorded while this batch is under way sets it
      // again and is not forgotten.
      newEvents_ = false;
      queue_.RequestUpload(kMaxEvents, kMaxBytes);
      state_ = State::Preparing;
      return;
    case State::Preparing: {
      auto upload = queue_.TakeUpload();
      if (!upload) return;
      if (upload->events == 0) {
        state_ = State::Idle;
        nextAttempt_ = now + options_.pauseSeconds;
        return;
      }
      Send(std::move(*upload));
      return;
    }
    case State::Sending:
      if (request_->IsDone()) Finish(now);
      return;
  }
}

void AnalyticsDelivery::Send(AnalyticsUpload upload) {
  if (!announced_) {
    announced_ = true;
    Log::Info(Str("analytics: delivering queued events to ", origin_));
  }
  upload_ = std::move(upload);
  WebPost post;
  // Copied, not moved: upload_ must stay whole for ConfirmUpload and the event counts in Finish.
  post.body = upload_.body;
  post.headers = {"Content-Type: application/x-ndjson", "Content-Encoding: gzip"};
  request_ = Web::Post(url_, std::move(post));
  state_ = State::Sending;
}

void AnalyticsDelivery::Finish(double now) {
  int status = request_->StatusCode();
  bool taken = request_->Error().empty() && status >= 200 && status <= 299;
  std::string error = request_->Error().empty() ? Str("HTTP ", status) : request_->Error();
  // Status and error are copied out above, before the request is released.
  request_.reset();
  state_ = State::Idle;
  if (taken) {
    queue_.ConfirmUpload(upload_);
    delivered_ += upload_.events;
    failures_ = 0;
    Log::Info(Str("analytics: the collector took ", upload_.events, " events"));
    // After a batch cut by a limit the next goes at once; after the rest, a pause.
    newEvents_ = newEvents_ || upload_.more;
    nextAttempt_ = upload_.more ? now : now + options_.pauseSeconds;
    return;
  }
  ++failures_;
  double wait = BackOffSeconds();
  char delay[32];
  std::snprintf(delay, sizeof delay, "%.1f", wait);
  Log::Warning(Str("analytics: the collector at ", origin_, " did not take ", upload_.events, " events (",
                   error.substr(0, 200), "); trying again in ", delay, " s"));
  // The batch was not confirmed and the flag was cleared when it was requested; without this, Idle
  // would not retry until another event was recorded.
  newEvents_ = true;
  nextAttempt_ = now + wait;
}

}  // namespace eng
