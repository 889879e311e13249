#pragma once
// Notifications of a run: pending requests kept in notifications.db (so that they outlive
// the run), due times on the wall clock. While the game runs, one that comes due is shown
// with notify-send when the desktop has it, and logged in any case.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/notifications.h"

namespace eng {

class SqliteDb;

class SqliteNotificationService : public NotificationService {
 public:
  /// Seconds since the epoch; the wall clock unless a test gives its own.
  using Clock = std::function<double()>;

  /// showProgram: the program that puts a notification on the desktop (found in PATH), or
  /// empty to only log.
  SqliteNotificationService(std::string dbPath, std::string showProgram, Clock clock = {});
  ~SqliteNotificationService() override;

  /// Loads what earlier runs left pending; false (error line) when only memory is used.
  bool Open();

  int Schedule(const NotificationRequest& request) override;
  void CancelAll() override;
  std::vector<NotificationRequest> Pending() const override;
  void BeginFrame() override;

  /// "notify-send" when it is in PATH, else "".
  static std::string FindDesktopNotifier();

 private:
  struct Entry {
    NotificationRequest request;
    double dueEpoch;
  };
  void Show(const NotificationRequest& r);
  void Store(const Entry& e);
  void Remove(int id, double dueEpoch);

  std::string dbPath_, showProgram_;
  Clock clock_;
  std::unique_ptr<SqliteDb> db_;
  std::vector<Entry> pending_;  // soonest first
};

}  // namespace eng
