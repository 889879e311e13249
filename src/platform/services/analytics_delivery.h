#pragma once
// Delivery of the analytics queue to the maker's collector (the setting
// "analyticsCollectorUrl"). Main thread, once a frame: asks the queue's worker for the
// oldest events (at most kMaxEvents lines, kMaxBytes before compression), POSTs them as
// gzip JSON lines through the download service, and has them deleted only after a 2xx
// answer. Failures and time-outs are retried after an exponential back-off with jitter; a
// full batch is followed by the next at once, a partial one by a pause. Every event carries
// a unique id and the install's sequence number, so a collector drops the duplicates that
// at-least-once delivery brings (an answer lost to a kill is sent again next run). Nothing
// is sent while forced offline, nor while the network is unreachable, unless the collector
// is on this machine (loopback), which needs no network.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/services/sqlite_analytics_sink.h"
#include "platform/services/web_request.h"

namespace eng {

class AnalyticsDelivery {
 public:
  static constexpr int kMaxEvents = 500;
  static constexpr size_t kMaxBytes = 1024 * 1024;

  struct Options {
    double pauseSeconds = 20;       // after a batch that emptied the queue
    double firstRetrySeconds = 2;   // back-off after the first failure, doubled for each next one
    double maxRetrySeconds = 300;
  };

  AnalyticsDelivery(SqliteAnalyticsSink& queue, std::string collectorUrl, Options options);
  AnalyticsDelivery(SqliteAnalyticsSink& queue, std::string collectorUrl)
      : AnalyticsDelivery(queue, std::move(collectorUrl), Options{}) {}

  /// Main thread, once a frame (called by the sink).
  void BeginFrame();
  /// A new event is in the queue (or about to be): a pause after an empty queue may end.
  void EventRecorded() { newEvents_ = true; }

  /// True for an http or https address with a host and no control characters.
  static bool IsCollectorUrl(std::string_view url);
  /// "scheme://host[:port]" of a URL: what the log names, so that user info, paths and
  /// query tokens in a collector address never reach it.
  static std::string Origin(std::string_view url);
  /// True when the URL's host is this machine (127.0.0.0/8, ::1, localhost).
  static bool IsLoopback(std::string_view url);

  /// Failed attempts since the last delivered batch (tests).
  int ConsecutiveFailures() const { return failures_; }
  int64_t DeliveredEvents() const { return delivered_; }

 private:
  enum class State { Idle, Preparing, Sending };
  bool MaySend();
  void Send(AnalyticsUpload upload);
  void Finish(double now);
  double BackOffSeconds();

  SqliteAnalyticsSink& queue_;
  std::string url_, origin_;
  Options options_;
  bool loopback_ = false;
  State state_ = State::Idle;
  double nextAttempt_ = 0;  // unscaled seconds
  bool newEvents_ = true;   // leftovers of earlier runs count as new
  bool announced_ = false;
  int failures_ = 0;
  int64_t delivered_ = 0;
  AnalyticsUpload upload_;
  WebRequestRef request_;
  std::minstd_rand jitter_;
};

}  // namespace eng
