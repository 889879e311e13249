// Installs the real outside services of a run from the runner's options, and serves
// --print-settings.

#include <cstdio>
#include <memory>

#include "platform/engine/app.h"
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

std::optional<int> WireServices(eng::Engine&, const eng::RunOptions& o) {
  // Comes first so that printing the settings opens and installs none of the services below.
  if (o.printSettings) return PrintSettings();
  eng::Services& s = eng::Services::Get();

  // Each store is opened while this function still owns it and is then moved into Services, so the
  // local pointer is null after Install.
  auto settings = std::make_unique<eng::SqliteSettingsStore>(eng::App::DataPath(kSettingsFile));
  settings->Open();
  s.Install(std::move(settings));

  auto analytics = std::make_unique<eng::SqliteAnalyticsSink>(eng::App::DataPath("analytics.db"), o.analyticsFile);
  // A failure here ends the whole run with code 2, before the first scene loads, so a run asked to
  // record events does not go on without its file.
  if (!analytics->Open()) {
    std::fprintf(stderr, "skyway: cannot write the analytics file %s\n", o.analyticsFile.c_str());
    return 2;
  }
  s.Install(std::move(analytics));

  // Headless runs (tests, tools) put nothing on the desktop; the log still shows each one.
  auto notifications = std::make_unique<eng::SqliteNotificationService>(
      eng::App::DataPath("notifications.db"),
      o.headless ? "" : eng::SqliteNotificationService::FindDesktopNotifier());
  notifications->Open();
  s.Install(std::move(notifications));

  s.Install(std::make_unique<eng::CurlDownloadService>());
  s.Install(std::make_unique<eng::InterfaceReachability>());
  // Assigned in both cases, so the flag alone decides whether the run starts offline.
  s.ForcedOffline() = o.offline;
  // A headless run opens no browser: the link is logged and recorded only.
  if (!o.headless) s.Install(std::make_unique<eng::XdgUrlOpener>());
  s.Ads().SetFillRate(o.adFill);
  s.Ads().SetLatencySeconds(o.adLatencySeconds);
  return std::nullopt;
}

}  // namespace

// Order 10 places this after the config step at 1, so --check-config or a bad --config-url ends
// the run before any database is opened here.
APP_REGISTER_WIRING(10, "services", WireServices)
