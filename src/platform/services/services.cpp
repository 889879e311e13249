/*
 * Holds one slot per outside service and fills it on first use, with an in-memory fake where the
 * service has an interface. Install replaces what a slot holds, and the Fake getters put the fake
 * there if something else is in it. BeginFrame runs the posted functions first, then lets
 * downloads, adverts, notifications and analytics deliver, in that order.
 */
#include "platform/services/services.h"

#include <cassert>

#include "platform/engine/engine.h"
#include "platform/services/ad_simulator.h"
#include "platform/services/analytics.h"
#include "platform/services/android_bridge.h"
#include "platform/services/fake_download_service.h"
#include "platform/services/network.h"
#include "platform/services/notifications.h"
#include "platform/services/settings_store.h"
#include "platform/services/url_opener.h"

namespace eng {
namespace {

// Fills only an empty slot, so an installed service is kept.
template <class Fake, class Interface>
Interface& OrFake(std::unique_ptr<Interface>& slot) {
  if (!slot) slot = std::make_unique<Fake>();
  return *slot;
}

// Returns the fake already in the slot with its recorded state, or else destroys the current
// service and puts a fresh fake in. References taken earlier to the replaced service must not be
// used afterwards.
template <class Fake, class Interface>
Fake& FakeIn(std::unique_ptr<Interface>& slot) {
  if (auto* f = dynamic_cast<Fake*>(slot.get())) return *f;
  auto fake = std::make_unique<Fake>();
  Fake& ref = *fake;
  slot = std::move(fake);
  return ref;
}

}  // namespace

Services& Services::Get() {
  Engine* e = Engine::CurrentOrNull();
  assert(e && "services need a current engine");
  return e->GetOrAddSystem<Services>();
}

// Defined here, where the headers above complete the service types that the header only declares;
// unique_ptr needs them complete to delete them.
Services::Services() = default;
Services::~Services() = default;

void Services::BeginFrame() {
  // Taking the list out first means a function that calls Post while running adds to the next
  // frame's list and can't disturb this loop.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& fn : posted) fn();
  // The slots are tested directly because the getters would create services nobody has used.
  if (downloads_) downloads_->BeginFrame();
  if (ads_) ads_->BeginFrame();
  if (notifications_) notifications_->BeginFrame();
  if (analytics_) analytics_->BeginFrame();
}

void Services::Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

SettingsStore& Services::Settings() { return OrFake<MemorySettingsStore>(settings_); }
void Services::Install(std::unique_ptr<SettingsStore> s) { settings_ = std::move(s); }
MemorySettingsStore& Services::FakeSettings() { return FakeIn<MemorySettingsStore>(settings_); }

DownloadService& Services::Downloads() { return OrFake<FakeDownloadService>(downloads_); }
void Services::Install(std::unique_ptr<DownloadService> d) { downloads_ = std::move(d); }
FakeDownloadService& Services::FakeDownloads() { return FakeIn<FakeDownloadService>(downloads_); }

ReachabilityProbe& Services::Reachability() { return OrFake<SwitchReachability>(reachability_); }
void Services::Install(std::unique_ptr<ReachabilityProbe> p) { reachability_ = std::move(p); }
SwitchReachability& Services::FakeReachability() { return FakeIn<SwitchReachability>(reachability_); }

UrlOpener& Services::Urls() { return OrFake<RecordingUrlOpener>(urls_); }
void Services::Install(std::unique_ptr<UrlOpener> o) { urls_ = std::move(o); }
RecordingUrlOpener& Services::FakeUrls() { return FakeIn<RecordingUrlOpener>(urls_); }

AnalyticsSink& Services::Analytics() { return OrFake<RecordingAnalytics>(analytics_); }
void Services::Install(std::unique_ptr<AnalyticsSink> s) { analytics_ = std::move(s); }
RecordingAnalytics& Services::FakeAnalytics() { return FakeIn<RecordingAnalytics>(analytics_); }

NotificationService& Services::Notifications() { return OrFake<RecordingNotifications>(notifications_); }
void Services::Install(std::unique_ptr<NotificationService> n) { notifications_ = std::move(n); }
RecordingNotifications& Services::FakeNotifications() {
  return FakeIn<RecordingNotifications>(notifications_);
}

AdSimulator& Services::Ads() {
  if (!ads_) ads_ = std::make_unique<AdSimulator>();
  return *ads_;
}

AndroidBridge& Services::Android() {
  if (!android_) android_ = std::make_unique<AndroidBridge>();
  return *android_;
}

}  // namespace eng
