#pragma once
// Analytics as scripts send it: progression events, custom events, user attributes, and
// the start-up of the second analytics SDK.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

enum class ProgressionStatus { Start, Complete, Fail };
enum class UserGender { Female, Male, Unknown };

using AnalyticsValue = std::variant<int, float, std::string>;
/// Custom-event values in the order given (the order they are written in).
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  enum class Kind { Progression, Custom, User };
  Kind kind = Kind::Progression;
  double t = 0;  // unscaled seconds since start
  ProgressionStatus status = ProgressionStatus::Start;
  std::string name;
  std::optional<std::string> name2;
  int score = 0;
  AnalyticsValues values;
  std::optional<UserGender> gender;
  std::optional<int> birthYear;

  /// One JSON object, no newline: {"t":1.000,"kind":"progression",...}.
  std::string ToJsonLine() const;
};

const char* ProgressionStatusName(ProgressionStatus s);

class Analytics {
 public:
  static void ProgressionEvent(ProgressionStatus status, std::string_view name, int score = 0);
  static void ProgressionEvent(ProgressionStatus status, std::string_view name,
                               std::string_view name2, int score = 0);
  static void CustomEvent(std::string_view name, AnalyticsValues values = {});
  /// Each sends one user event with every attribute known so far.
  static void SetUserGender(UserGender gender);
  static void SetUserBirthYear(int year);
  static void SetUserInfo(UserGender gender, int birthYear);
};

enum class DependencyStatus { Available, UnavailableOther };

/// The second analytics SDK: only started, nothing is sent through it.
class AppAnalytics {
 public:
  /// Completes asynchronously (on a later frame, main thread) with the outcome.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  static void SetAnalyticsCollectionEnabled(bool on);
  static bool IsAnalyticsCollectionEnabled();
};

/// Where events go: the durable queue in a run, the recorder in tests.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Record(const AnalyticsEvent& event) = 0;
  /// Main thread, once a frame.
  virtual void BeginFrame() {}
};

class RecordingAnalytics : public AnalyticsSink {
 public:
  void Record(const AnalyticsEvent& event) override { events_.push_back(event); }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  /// The events as their JSON lines without the time field, for compact asserts.
  std::vector<std::string> Lines() const;
  void Clear() { events_.clear(); }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace eng
