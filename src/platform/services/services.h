#pragma once
// The service locator: one instance of each outside service per engine. Nothing needs
// installing: a service that was not installed is its in-memory fake, so unit tests of any
// layer run without wiring, and a test can fetch the fake to script it and read it back.
// app/wire_services.cpp installs the real ones.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/system.h"

namespace eng {

class SettingsStore;
class MemorySettingsStore;
class DownloadService;
class FakeDownloadService;
class ReachabilityProbe;
class SwitchReachability;
class UrlOpener;
class RecordingUrlOpener;
class AnalyticsSink;
class RecordingAnalytics;
class NotificationService;
class RecordingNotifications;
class AdSimulator;
class AndroidBridge;

class Services : public System {
 public:
  /// The current engine's services (added to the engine on first use).
  static Services& Get();

  Services();
  ~Services() override;

  int Order() const override { return -100; }
  /// Hands over download results, ad events and due notifications on the main thread.
  void BeginFrame() override;

  SettingsStore& Settings();
  void Install(std::unique_ptr<SettingsStore> store);
  /// The in-memory store, installed in place of any other first.
  MemorySettingsStore& FakeSettings();

  DownloadService& Downloads();
  void Install(std::unique_ptr<DownloadService> downloads);
  FakeDownloadService& FakeDownloads();

  ReachabilityProbe& Reachability();
  void Install(std::unique_ptr<ReachabilityProbe> probe);
  SwitchReachability& FakeReachability();
  /// The runner's offline override (Network::SetForcedOffline).
  bool& ForcedOffline() { return forcedOffline_; }

  UrlOpener& Urls();
  void Install(std::unique_ptr<UrlOpener> opener);
  RecordingUrlOpener& FakeUrls();

  AnalyticsSink& Analytics();
  void Install(std::unique_ptr<AnalyticsSink> sink);
  RecordingAnalytics& FakeAnalytics();

  NotificationService& Notifications();
  void Install(std::unique_ptr<NotificationService> notifications);
  RecordingNotifications& FakeNotifications();

  /// The simulated ad networks (the same in runs and tests; tests script it).
  AdSimulator& Ads();
  /// The Android bridge's desktop stand-in and its record.
  AndroidBridge& Android();

  /// State of the analytics front end kept per engine (user attributes, second SDK).
  struct AnalyticsState {
    std::optional<int> gender;
    std::optional<int> birthYear;
    bool collectionEnabled = false;
    int pendingChecks = 0;
  };
  AnalyticsState& AnalyticsFrontEnd() { return analyticsState_; }
  /// Runs fn on the main thread at the next BeginFrame (asynchronous completions).
  void Post(std::function<void()> fn);

 private:
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<DownloadService> downloads_;
  std::unique_ptr<ReachabilityProbe> reachability_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<AnalyticsSink> analytics_;
  std::unique_ptr<NotificationService> notifications_;
  std::unique_ptr<AdSimulator> ads_;
  std::unique_ptr<AndroidBridge> android_;
  bool forcedOffline_ = false;
  AnalyticsState analyticsState_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace eng
