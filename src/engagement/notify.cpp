/*
 * Rebuilds the set of return reminders at each pause: everything pending is cancelled first, then
 * four new ones are scheduled, so repeated pauses do not pile them up. These and the custom
 * reminder are filled in by Request, which draws the id. Start has to run before either, because
 * it supplies the title.
 */
#include "engagement/notify.h"

#include "platform/engine/app.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/services/notifications.h"

namespace {

constexpr double kHour = 3600.0;
constexpr int kMaxId = 2147483647;  // ids are drawn from 0..2147483646
const eng::Color kLeaveIconColor{0.0f, 0.6f, 1.0f, 1.0f};
const eng::Color kCustomIconColor{0.0f, 0.5f, 0.0f, 1.0f};

eng::NotificationRequest Request(const std::string& title, double delaySeconds, const std::string& body,
                                 const std::string& ticker, eng::NotificationIcon icon, eng::Color color) {
  eng::NotificationRequest r;
  r.id = eng::Random::Range(0, kMaxId);
  r.delaySeconds = delaySeconds;
  r.title = title;
  r.message = body;
  r.ticker = ticker;
  r.sound = r.vibrate = r.light = true;
  r.smallIcon = icon;
  r.smallIconColor = color;
  r.largeIcon = "app_icon";
  return r;
}

}  // namespace

void Notify::Start() { title = eng::App::ProductName(); }

void Notify::OnApplicationPause(bool paused) {
  // Stands before the early return so that coming back to the app clears the reminders too.
  eng::LocalNotifications::CancelAll();
  if (!paused) return;
  eng::Log::Info("setNotificationSuccess");
  // The body is held by reference. Strings made here from literals live as long as the array,
  // because brace initialisation of an aggregate extends their lifetime.
  const struct {
    double hours;
    const std::string& body;
    eng::NotificationIcon icon;
  } reminders[] = {
      {3, pauseNotificationContent, eng::NotificationIcon::Heart},
      {12, "Tap to play", eng::NotificationIcon::Bell},
      {24, "Your rewards are waiting for you.", eng::NotificationIcon::Clock},
      {48, pauseNotificationContent, eng::NotificationIcon::Star},
  };
  // Hours become seconds here: 3 gives 10800 and 48 gives 172800. The body also serves as the
  // ticker.
  for (auto& r : reminders)
    eng::LocalNotifications::Schedule(Request(title, r.hours * kHour, r.body, r.body, r.icon, kLeaveIconColor));
}

// The upper bound of Range is exclusive, so three texts give an index from 0 to 2; the empty list
// is handled before the draw.
void Notify::ScheduleCustom() {
  eng::Log::Info("Show NotificationSuccess111");
  // Any of the scene's texts will do; without one the leave reminder's text stands in.
  std::string body = content.empty() ? pauseNotificationContent
                                     : content[size_t(eng::Random::Range(0, int(content.size())))];
  eng::LocalNotifications::Schedule(
      Request(title, 5 * 60.0, body, "Ticker", eng::NotificationIcon::Heart, kCustomIconColor));
  eng::Log::Info("Show NotificationSuccess2222");
}

ENG_REGISTER_COMPONENT(Notify, [](eng::ClassBuilder<Notify>& c) {
  c.Field("content", &Notify::content)
      .Field("pauseNotificationContent", &Notify::pauseNotificationContent)
      .Method("ScheduleCustom", &Notify::ScheduleCustom);
})
