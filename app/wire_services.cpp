// Installs the real outside services of a run from the runner's options, and serves
// --print-settings.

#include <cstdio>
#include <memory>

#include "core/game_enums.h"
#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_delivery.h"
#include "platform/services/data_folder_lock.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/curl_download_service.h"
#include "platform/services/network.h"
#include "platform/services/sqlite_analytics_sink.h"
#include "platform/services/sqlite_notification_service.h"
#include "platform/services/services.h"
#include "platform/services/sqlite_settings_store.h"
#include "platform/services/url_opener.h"
#include "wiring.h"

namespace {

constexpr const char* kSettingsFile = "settings.db";

// Reads the database file directly instead of going through an installed store. The returned 0 or
// 1 becomes the exit code of the run.
int PrintSettings() {
  std::vector<std::pair<std::string, eng::SettingValue>> entries;
  std::string error;
  if (!eng::SqliteSettingsStore::ReadFile(eng::App::DataPath(kSettingsFile), entries, error)) {
    std::fprintf(stderr, "skyway: cannot read the settings store: %s\n", error.c_str());
    return 1;
  }
  for (auto& [key, value] : entries)
    std::printf("%s\n", eng::SqliteSettingsStore::PrintLine(key, value).c_str());
  std::fflush(stdout);
  return 0;
}

// Two games on one folder would each write back their own copy of the progress over the
// other's; the second one to start says who has the folder and ends.
std::optional<int> LockDataFolder() {
  static eng::DataFolderLock lock;  // held until the process ends
  const std::string& dir = eng::App::DataDir();
  if (lock.IsHeld() && lock.Dir() == dir) return std::nullopt;
  long owner = 0;
  std::string error;
  switch (lock.Acquire(dir, owner, error)) {
    case eng::DataFolderLock::Result::Acquired: return std::nullopt;
    case eng::DataFolderLock::Result::InUse:
      eng::Log::Error(eng::Str("the data folder ", dir, " is in use by another running game",
                               owner > 0 ? eng::Str(" (process ", owner, ")") : std::string(),
                               "; close that one first, or give this one another folder with --data-dir"));
      return eng::kExitDataFolderInUse;
    case eng::DataFolderLock::Result::Unavailable:
      eng::Log::Warning(eng::Str("cannot lock the data folder ", dir, " (", error,
                                 "); another game on the same folder would not be noticed"));
      return std::nullopt;
  }
  return std::nullopt;
}

void WireCollector(eng::SqliteAnalyticsSink& analytics) {
  std::string url = eng::App::Setting("analyticsCollectorUrl");
  if (url.empty()) return;
  if (!eng::AnalyticsDelivery::IsCollectorUrl(url)) {
    eng::Log::Warning(eng::Str("analytics: the collector address '", url.substr(0, 200),
                               "' is not an http or https address; events stay on this machine"));
    return;
  }
  analytics.DeliverTo(url);
}

}  // namespace

app::WireResult app::WireServices(eng::Engine&, const eng::RunOptions& o) {
  if (o.printSettings) return PrintSettings();
  if (auto code = LockDataFolder()) return code;
  eng::Services& s = eng::Services::Get();

  auto settings = std::make_unique<eng::SqliteSettingsStore>(eng::App::DataPath(kSettingsFile));
  settings->Open();
  // Progress read afresh at every read, so no copy of an older value is ever written back.
  settings->SetReadThroughKeys(
      {GameEnums::isLevelUnlocked, GameEnums::isCarUnlocked, GameEnums::watchVideoLS, GameEnums::watchVideoCar});
  s.Install(std::move(settings));

  auto analytics = std::make_unique<eng::SqliteAnalyticsSink>(eng::App::DataPath("analytics.db"), o.analyticsFile);
  if (!analytics->Open()) {
    std::fprintf(stderr, "skyway: cannot write the analytics file %s\n", o.analyticsFile.c_str());
    return 2;
  }
  WireCollector(*analytics);
  s.Install(std::move(analytics));

  // Headless runs (tests, tools) put nothing on the desktop; the log still shows each one.
  auto notifications = std::make_unique<eng::SqliteNotificationService>(
      eng::App::DataPath("notifications.db"),
      o.headless ? "" : eng::SqliteNotificationService::FindDesktopNotifier());
  notifications->Open();
  s.Install(std::move(notifications));

  s.Install(std::make_unique<eng::CurlDownloadService>());
  s.Install(std::make_unique<eng::InterfaceReachability>());
  s.ForcedOffline() = o.offline;
  // A headless run opens no browser: the link is logged and recorded only.
  if (!o.headless) s.Install(std::make_unique<eng::XdgUrlOpener>());
  s.Ads().SetFillRate(o.adFill);
  s.Ads().SetLatencySeconds(o.adLatencySeconds);
  return std::nullopt;
}
