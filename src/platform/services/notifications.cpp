/*
 * Passes the static calls on to the current engine's notification service, and supplies the
 * recorder that keeps requests in memory. The recorder holds two lists: one in call order that is
 * never trimmed here, and one sorted by delay that CancelAll empties.
 */
#include "platform/services/notifications.h"

#include <algorithm>

#include "platform/services/services.h"

namespace eng {

const char* NotificationIconName(NotificationIcon icon) {
  switch (icon) {
    case NotificationIcon::Bell: return "bell";
    case NotificationIcon::Clock: return "clock";
    case NotificationIcon::Event: return "event";
    case NotificationIcon::Heart: return "heart";
    case NotificationIcon::Message: return "message";
    case NotificationIcon::Star: return "star";
  }
  return "bell";
}

int LocalNotifications::Schedule(const NotificationRequest& request) {
  return Services::Get().Notifications().Schedule(request);
}

void LocalNotifications::CancelAll() { Services::Get().Notifications().CancelAll(); }

std::vector<NotificationRequest> LocalNotifications::Pending() {
  return Services::Get().Notifications().Pending();
}

int RecordingNotifications::Schedule(const NotificationRequest& request) {
  scheduled_.push_back(request);
  // Searching for the upper bound keeps equal delays in call order: with 5 and 10 pending, another
  // 5 goes between them.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), request,
                             [](const auto& a, const auto& b) { return a.delaySeconds < b.delaySeconds; });
  pending_.insert(at, request);
  return request.id;
}

void RecordingNotifications::CancelAll() {
  pending_.clear();
  ++cancels_;
}

}  // namespace eng
