#pragma once
// Local notifications: requests scheduled with a delay, shown when due, cancelled together.

#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace eng {

enum class NotificationIcon { Bell, Clock, Event, Heart, Message, Star };

const char* NotificationIconName(NotificationIcon icon);

struct NotificationRequest {
  int id = 0;
  double delaySeconds = 0;  // from the moment it is scheduled
  std::string title;
  std::string message;
  std::string ticker;       // status-bar text
  bool sound = true;
  bool vibrate = true;
  bool light = true;
  NotificationIcon smallIcon = NotificationIcon::Bell;
  Color smallIconColor{};
  std::string largeIcon;    // resource name, e.g. "app_icon"
};

class LocalNotifications {
 public:
  /// Schedules a request; returns its id.
  static int Schedule(const NotificationRequest& request);
  /// Cancels every pending notification this app scheduled.
  static void CancelAll();
  /// Pending requests, soonest first.
  static std::vector<NotificationRequest> Pending();
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual int Schedule(const NotificationRequest& request) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<NotificationRequest> Pending() const = 0;
  /// Main thread, once a frame: shows what came due.
  virtual void BeginFrame() {}
};

/// The tests' recorder: keeps requests and counts cancels; shows nothing.
class RecordingNotifications : public NotificationService {
 public:
  int Schedule(const NotificationRequest& request) override;
  void CancelAll() override;
  std::vector<NotificationRequest> Pending() const override { return pending_; }
  /// Every request ever scheduled, in order.
  const std::vector<NotificationRequest>& Scheduled() const { return scheduled_; }
  int CancelCount() const { return cancels_; }

 private:
  std::vector<NotificationRequest> pending_, scheduled_;
  int cancels_ = 0;
};

}  // namespace eng
